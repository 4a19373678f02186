#pragma once

#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class ScrollRect;
class SceneObject;
} // namespace engine

namespace bulwark {

class TurretInfo;
class UISelectableTurretItemSlot;

/// The armory's turret tab, a nested canvas of the armory (no signature: the UI manager leaves it
/// to the armory). Its slots show the store's turrets in order; the selected one is framed.
class UITurretArmoryEventMediator final : public UICanvasBase {
public:
    /// Slots the tab makes, one per turret kind of the store.
    static constexpr int TURRET_CLASS_COUNT = 4;
    /// The turret selected when the tab is first made.
    static constexpr int INITIAL_TURRET_ID = 2;

    /// Makes the slot of place `index` under the parent (the slot template).
    using SlotTemplate = std::function<UISelectableTurretItemSlot&(engine::SceneObject& parent, int index)>;

    SlotTemplate m_TurretSlotTemplate;
    engine::Handle<engine::SceneObject> m_TurretSlotParent;
    engine::Handle<engine::ScrollRect> turretList;

    /// The canvas's own initialisation, then one slot per store turret (at most
    /// TURRET_CLASS_COUNT), and INITIAL_TURRET_ID selected.
    engine::Routine Init() override;
    /// Enables the list and shows the tab; the selection stays what it was.
    void Open() override;
    /// Hides the tab and disables the list.
    void Close() override;

    /// Remembers `info`'s id and frames its slot.
    void SelectTurret(TurretInfo& info);

    /// The selected turret's id; -1 before Init.
    [[nodiscard]] std::int32_t CurrentSelectedTurretID() const noexcept { return m_CurrentSelectedTurretID; }
    /// The selected turret's entry, or nullptr.
    [[nodiscard]] TurretInfo* CurrentSelectedTurret() const;
    /// The slots, in store order.
    [[nodiscard]] std::vector<UISelectableTurretItemSlot*> ActualTurretList() const;

private:
    void MakeSlots();
    void RefreshSlots();
    void EnableList(bool enabled);

    std::int32_t m_CurrentSelectedTurretID = -1;
    std::vector<engine::Handle<UISelectableTurretItemSlot>> m_ActualTurretList;
};

} // namespace bulwark
