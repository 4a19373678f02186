#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {
class Image;
class Toggle;
} // namespace engine

namespace bulwark {

/// An on/off setting bound two ways to a bus event (a bool): it shows every value the event
/// carries, and the player's click raises the event with the new value. Without an event code it
/// is an option of a UIToggleGroup, which sets it.
class UIToggleButton final : public engine::Component {
public:
    /// The bus event it is bound to ("UI_TOGGLE_MUSIC"); empty for an option of a group.
    std::string m_UIEventCode;
    int m_ChoiceIndex = 0;
    /// The engine toggle the player clicks.
    engine::Handle<engine::Toggle> m_Toggle;
    /// Shows `m_ToggleOnSprite` or `m_ToggleOffSprite`.
    engine::Handle<engine::Image> m_ToggleImage;
    /// Enabled while on; none where the sprites show the state.
    engine::Handle<engine::Image> m_Checkmark;
    engine::Sprite m_ToggleOnSprite;
    engine::Sprite m_ToggleOffSprite;

    [[nodiscard]] bool IsOn() const noexcept { return m_IsOn; }
    /// Flips the value and raises the event with it.
    void OnToggle();
    /// Shows `on` without raising anything.
    void SetIsOn(bool on);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show();

    bool m_IsOn = false;
    EventSubscription m_Subscription;
};

} // namespace bulwark
