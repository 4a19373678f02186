#pragma once

#include "turrets/TurretSaveData.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <span>
#include <vector>

namespace bulwark {

class TurretInfo;
class TurretSlot;

/// The base's slots addressed by id, and the turrets of a save put back on them.
class TurretPlacer : public engine::Component {
public:
    /// Entry i is the slot whose id is i.
    std::vector<engine::Handle<TurretSlot>> m_TurretSlots;

    /// Places `turretToPlace` on slot `slotId`; an unknown slot id is logged and ignored.
    void FillSlot(int slotId, const TurretInfo& turretToPlace);
    /// Sells the turret of slot `slotId`; an unknown slot id is logged and ignored.
    void SellSlot(int slotId);
    /// Places each saved turret in order on its slot (a slot already taken keeps the first). A
    /// record with an id the catalogue lacks, or a slot that does not exist, is logged and skipped.
    void RestoreTurrets(std::span<const TurretSaveData> saveDatas);

    /// Slot `slotId`, or nullptr.
    [[nodiscard]] TurretSlot* Slot(int slotId) const noexcept;
};

} // namespace bulwark
