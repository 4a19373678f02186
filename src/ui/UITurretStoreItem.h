#pragma once

#include "ui/UIStoreItemBase.h"

namespace bulwark {

class TurretInfo;

/// A turret of the store list. A click opens the purchase window for it ("UI_TRIGGER_PURCHASE"):
/// its cost as the purchase button's caption, pressable when the money covers it, and the
/// turret's purchase request (confirm, then buy) behind it.
class UITurretStoreItem final : public UIStoreItemBase {
public:
    /// Keeps the turret entry; any other entry is logged and leaves the item empty.
    void Init(StoreInfo& info) override;
    /// Raises "UI_TRIGGER_PURCHASE" for the item's turret; nothing before Init.
    void OnItemClicked();

    [[nodiscard]] TurretInfo* Info() const noexcept { return m_Info; }

protected:
    /// Binds the click of the item's Button, labelled "UI_TRIGGER_PURCHASE".
    void OnCreate() override;

private:
    /// A catalogue entry, which lives as long as the program.
    TurretInfo* m_Info = nullptr;
};

} // namespace bulwark
