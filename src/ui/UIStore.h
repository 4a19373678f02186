#pragma once

#include "core/EventSubscription.h"
#include "ui/IUIWindowComponent.h"
#include "ui/UIStoreItemType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstddef>

namespace engine {
class Canvas;
}

namespace bulwark {

class UIStoreSliderBase;
class UIWindowOption;

/// The store inside a window: one tab per item kind (`UIStoreItemType`), each an option button
/// and a slider on a nested canvas of its own; the open tab's canvas alone is enabled. A kind
/// without a tab has empty handles. Opens its default tab when the window refreshes and when the
/// pause ("UI_INVENTORY_OPEN") comes up.
class UIStore final : public engine::Component, public IUIWindowComponent {
public:
    static constexpr std::size_t TAB_COUNT = 2;

    /// Indexed by UIStoreItemType.
    std::array<engine::Handle<UIWindowOption>, TAB_COUNT> m_AvailableOptions;
    std::array<engine::Handle<UIStoreSliderBase>, TAB_COUNT> m_AvailableSliders;
    engine::Handle<UIWindowOption> m_DefaultOption;

    [[nodiscard]] UIStoreItemType ActiveIndex() const noexcept { return m_ActiveIndex; }

    /// Opens the default tab (clicks its option).
    void Refresh() override;
    /// Takes each slider's canvas and initialises the slider; the turret tab is the open one; the
    /// options report their clicks to the store; then the default option is clicked.
    engine::Routine Init() override;
    /// The store keeps its tab across closings: nothing to put away.
    void Close() override {}

    /// Switches to the tab of `type`: nothing when it is open already; otherwise the open tab's
    /// option is un-clicked and its canvas disabled, the new slider refreshed and its canvas enabled.
    void OnOptionSelected(UIStoreItemType type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetTabShown(UIStoreItemType type, bool shown);

    std::array<engine::Handle<engine::Canvas>, TAB_COUNT> m_AvailableCanvases;
    UIStoreItemType m_ActiveIndex = UIStoreItemType::TURRET;
    EventSubscription m_InventoryOpen;
};

} // namespace bulwark
