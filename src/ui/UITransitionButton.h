#pragma once

#include "audio/SoundType.h"
#include "ui/ButtonTransitionType.h"
#include "ui/UIButtonBase.h"

#include "engine/ui/Button.h"

#include <string>

namespace bulwark {

/// A button that asks for a scene, canvas or window transition on the bus. Its click listener on
/// the engine Button is labelled with the event and its payload ("UI_CANVAS_TRANSITION SETTINGS_CANVAS").
class UITransitionButton : public UIButtonBase {
public:
    SoundType m_SoundType = SoundType::PLASTIC;
    ButtonTransitionType m_TransitionButtonType = ButtonTransitionType::NONE;
    /// "UI_SCENE_TRANSITION", "UI_CANVAS_TRANSITION" or "UI_WINDOW_TRANSITION".
    std::string m_TransitionEventName;
    /// The scene name or signature raised with the event.
    std::string m_TransitionTargetSignature;
    /// Designer aid for choosing the target; not read at run time.
    int m_TransitionTargetChoiceIndex = 0;
    /// Empties the transition stack after the transition, so nothing leads back from its target.
    bool m_ShouldFlushTransitionStack = false;

    /// Sets what a click raises; the click listener's label follows.
    void SetTransition(ButtonTransitionType type, std::string eventName, std::string targetSignature);

    /// The click: sound, transition event, additional action, then the flush.
    void Click();

protected:
    void OnCreate() override;

private:
    void BindToButton();

    engine::Handle<engine::Button> m_BoundButton;
    engine::Button::ButtonClickedEvent::ListenerId m_ClickListener = 0;
};

} // namespace bulwark
