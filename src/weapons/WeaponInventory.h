#pragma once

#include "core/WeaponEnums.h"
#include "weapons/AttachmentData.h"

namespace bulwark {

class WeaponInfo;

/// The player's weapons as the catalogue's store views read and change them: which weapons are
/// owned, what each attachment slot offers, and buying and mounting attachments. The inventory
/// implements it and publishes it as `Managers::WeaponInventory`; without one nothing is owned and
/// nothing can be bought.
class WeaponInventory {
public:
    virtual ~WeaponInventory() = default;

    [[nodiscard]] virtual bool HasWeapon(int id) const = 0;
    /// The attachment type of slot `index`; an empty entry outside the table.
    [[nodiscard]] virtual AttachmentData GetAttachmentData(int index) const = 0;
    /// Marks the slot bought and mounts the attachment.
    virtual void BuyAttachmentForWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                        int weaponAttachmentID) = 0;
    /// Mounts (or with -1 takes off) an attachment.
    virtual void ChangeAttachmentOfWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                          int weaponAttachmentID) = 0;
};

} // namespace bulwark
