#pragma once

#include "core/EventSubscription.h"
#include "ui/UIDefaultWindow.h"

#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class ScrollRect;
class Text;
} // namespace engine

namespace bulwark {

class TurretBase;
class TurretInfo;
class TurretSlot;
class UIStore;
class UIObjectActionOptions;
class UIStorePlacableTurretSlider;

/// The window "TURRET_PLACEMENT_WINDOW": the store of turrets, the slider of the bought ones, and
/// the upgrade and sell buttons for the turret slot the player tapped. At most one slot is
/// selected; the selection is cleared when the window opens or closes, when a drag starts and
/// after a sale.
class UITurretPlacementWindow final : public UIDefaultWindow {
public:
    /// The store of each device class; only this device's takes part.
    std::vector<engine::Handle<UIStore>> m_UIStores;
    engine::Handle<engine::Button> m_UpgradeButton;
    engine::Handle<engine::Image> m_UpgradeImage;
    engine::Handle<engine::Button> m_SellButton;
    /// The bought turrets: their canvas, scroll view and slider.
    engine::Handle<engine::Canvas> m_SliderCanvas;
    engine::Handle<engine::ScrollRect> m_SliderScrollRect;
    engine::Handle<UIStorePlacableTurretSlider> m_TurretSlider;
    /// The selected slot's own small menu of the same two actions, opened beside it in the paused
    /// view.
    engine::Handle<UIObjectActionOptions> m_SlotOptions;

    /// Both buttons off, no slot selected, the store and the bought turrets refreshed, the slider
    /// enabled; then shown.
    void Open() override;
    /// Hidden, the slot's selection revoked, the slider disabled.
    void Close() override;

    /// Upgrade of the selected slot's turret through the upgrade window and its confirmation.
    void OnUpgradeButtonClicked();
    /// Sale of the selected slot's turret after a confirmation ("prompt.sell").
    void OnSellButtonClicked();

    /// The selected slot, or nullptr.
    [[nodiscard]] TurretSlot* SelectedTurret() const { return m_SelectedTurret.Get(); }

protected:
    /// Takes the upgrade button's text, binds the two buttons and listens to the selection, the
    /// drags and the upgrades.
    void OnStart() override;
    void OnDestroy() override;

private:
    /// A tap on a slot: the selected one again clears the selection; another becomes the selection.
    void OnTurretSelected(TurretSlot& slot);
    /// The buttons follow the selected slot's options; without a selection both are off.
    void UpdateOptions();
    /// Both buttons off and the selection cleared; the slot keeps its look.
    void DeactivateOptions();
    void OnDragBegin(TurretInfo& info);
    /// A turret was upgraded (still holding its old level): the button follows whether the new
    /// level has a next one.
    void OnTurretUpgraded(TurretBase& turret);
    void RepaintUpgradeButton(bool upgradeable);
    void SetSellable(bool sellable);
    void RevokeSelection();
    void SetSliderEnabled(bool enabled);
    /// The selected slot when it holds a turret, else nullptr.
    [[nodiscard]] TurretBase* SelectedPlacedTurret() const;

    engine::Handle<TurretSlot> m_SelectedTurret;
    /// Opens the slot's menu beside the selected slot, with its options' states, when the slot holds
    /// a turret; hides it otherwise.
    void RefreshSlotOptions();

    engine::Handle<engine::Text> m_UpgradeText;
    std::string m_TextBuilder;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
