#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Slider;
}

namespace bulwark {

/// A slider setting bound two ways to a bus event (a float): it shows every value the event
/// carries, and the player's drag raises the event with the new value.
class UISlider final : public engine::Component {
public:
    /// The bus event it is bound to ("UI_MOUSE_SENSITIVITY_CHANGED").
    std::string m_UIEventCode;
    int m_ChoiceIndex = 0;
    engine::Handle<engine::Slider> m_Slider;

    /// The player moved the slider to `value`: raises the event with it.
    void OnValueChanged(float value);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(float value);

    EventSubscription m_Subscription;
};

} // namespace bulwark
