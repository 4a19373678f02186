#pragma once

#include "core/ButtonTriggerType.h"

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace bulwark {

/// A HUD input button: raises its button event (`m_InputEventCode`, e.g. "FIRE_COMMAND") with the
/// action it stands for (`m_ActionEventCode`, e.g. "FIRE_COMMAND_CONCRETE") and a trigger type; the
/// command manager turns that into the action.
class UIBaseInputButton : public engine::Component {
public:
    /// Sets the button event to `code` and the action to `code` + "_CONCRETE".
    void UpdateEventCode(std::string_view code);
    /// Raises the button event with the action and `triggerType`.
    void Raise(ButtonTriggerType triggerType) const;

    std::string m_InputEventCode;
    std::string m_ActionEventCode;
    int eventChoiceIndex = 0; ///< authoring only
};

} // namespace bulwark
