#pragma once

#include "core/EventSubscription.h"
#include "ui/IUIWindowComponent.h"
#include "ui/UIStoreItemType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstddef>

namespace bulwark {

class UIStoreSliderBase;
class UIWindowOption;

/// The store inside a window: one tab per item kind (`UIStoreItemType`), each an option button
/// and a slider of its own; the open tab's slider alone is shown. A kind without a tab has empty
/// handles. How a tab is shown and what re-selecting the open tab does is the derived store's.
/// A screen may carry one store per device class (`m_IsForTablet`): only the store of this
/// device's class takes part; the other is switched off when created and never fills its lists.
/// The one taking part opens its default tab when the window refreshes and when the pause
/// ("UI_INVENTORY_OPEN") comes up.
class UIStore : public engine::Component, public IUIWindowComponent {
public:
    static constexpr std::size_t TAB_COUNT = 2;

    /// Indexed by UIStoreItemType.
    std::array<engine::Handle<UIWindowOption>, TAB_COUNT> m_AvailableOptions;
    std::array<engine::Handle<UIStoreSliderBase>, TAB_COUNT> m_AvailableSliders;
    engine::Handle<UIWindowOption> m_DefaultOption;
    /// The device class whose screens show this store.
    bool m_IsForTablet = false;

    [[nodiscard]] UIStoreItemType ActiveIndex() const noexcept { return m_ActiveIndex; }
    /// This store is of the device's class (the other class's store does nothing).
    [[nodiscard]] bool TakesPart() const;

    /// Opens the default tab (clicks its option).
    void Refresh() override;
    /// Initialises each slider; the turret tab is the open one and the others are hidden; the
    /// options report their clicks to the store; then the default option is clicked.
    engine::Routine Init() override;
    /// The store keeps its tab across closings: nothing to put away.
    void Close() override {}

    /// A tab's option was clicked: switches to the tab of `type`.
    virtual void OnOptionSelected(UIStoreItemType type) = 0;

protected:
    UIStore() = default;

    void OnCreate() override;
    void OnDestroy() override;

    /// Shows or hides the slider of `type`'s tab.
    virtual void SetTabShown(UIStoreItemType type, bool shown) = 0;
    /// The open tab's slider is hidden (and its option un-clicked when another tab is chosen),
    /// then `type`'s slider is refreshed and shown.
    void SwitchTab(UIStoreItemType type);
    [[nodiscard]] UIStoreSliderBase* Slider(UIStoreItemType type) const;

private:
    UIStoreItemType m_ActiveIndex = UIStoreItemType::TURRET;
    EventSubscription m_InventoryOpen;
};

} // namespace bulwark
