#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on (tabs, a choice of language). With AllowSwitchOff false
/// the on toggle cannot be clicked off, so one stays on once any was; with it true, clicking the
/// on toggle leaves none on.
class ToggleGroup : public Component {
public:
    [[nodiscard]] bool AllowSwitchOff() const noexcept { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) noexcept { m_AllowSwitchOff = allow; }

    /// The first toggle of the group that is on, or nullptr.
    [[nodiscard]] Toggle* ActiveToggle() const;
    [[nodiscard]] bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    /// Turns every toggle off, calling the listeners of those that were on.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns every other member off, with or without their listeners.
    void TurnOthersOff(const Toggle& on, bool notify);

    bool m_AllowSwitchOff = false;
    std::vector<Handle<Toggle>> m_Toggles;
};

} // namespace engine
