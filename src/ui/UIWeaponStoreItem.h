#pragma once

#include "core/EventSubscription.h"
#include "ui/UIStoreItemBase.h"

#include "engine/math/Math.h"

namespace bulwark {

class WeaponInfo;

/// A weapon of a store list. A click opens the purchase window for it ("UI_TRIGGER_PURCHASE"): an
/// owned weapon with "Equip", pressable, behind which the weapon is equipped; any other with its
/// price, pressable when the money covers it, behind which the purchase is announced. The
/// background follows the weapon's state whenever a weapon is equipped, bought or changes an
/// attachment: green equipped, light owned, grey otherwise.
class UIWeaponStoreItem final : public UIStoreItemBase {
public:
    /// Caption of an owned weapon's purchase request.
    static constexpr const char* EQUIP_TEXT = "Equip";

    /// Keeps the weapon entry and paints the background; any other entry is logged and leaves the
    /// item empty.
    void Init(StoreInfo& info) override;
    /// Logs "Querying weapon with <id>" and raises "UI_TRIGGER_PURCHASE" for the item's weapon;
    /// nothing before Init.
    void OnItemClicked();
    /// Paints the background after the weapon's state.
    void Repaint();

    [[nodiscard]] WeaponInfo* Info() const noexcept { return m_Info; }
    /// The background colour of `info`'s state.
    [[nodiscard]] static engine::Vec4 StateColor(const WeaponInfo& info);

protected:
    /// Binds the click of the item's Button, labelled "UI_TRIGGER_PURCHASE", and listens to the
    /// weapon events that change a state.
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A catalogue entry, which lives as long as the program.
    WeaponInfo* m_Info = nullptr;
    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
