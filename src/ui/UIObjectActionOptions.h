#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class UiAnimator;
} // namespace engine

namespace bulwark {

/// A small menu of actions that expands beside an object of the scene (a turret slot's upgrade
/// and sell): option i runs callback i. Activating it plays "Expand"; `Hide` plays "Shrink" and
/// deactivates it at the end.
class UIObjectActionOptions final : public engine::Component {
public:
    engine::Handle<engine::UiAnimator> m_Animator;
    std::vector<engine::Handle<engine::Button>> m_Options;
    std::vector<engine::Handle<engine::Text>> m_OptionTexts;

    /// Wires option i to `callbacks[i]` (labelled `texts[i]`), writes `texts[i]` and makes it
    /// interactable as `status[i]` says, for every given callback; the other options are
    /// deactivated. A missing text or status is empty or false.
    void Init(const std::vector<std::function<void()>>& callbacks, const std::vector<std::string>& texts,
              const std::vector<bool>& status);
    /// Only the interactable flags of the wired options.
    void UpdateStatus(const std::vector<bool>& status);
    /// Plays "Shrink" and deactivates the menu when it ends.
    void Hide();

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    std::size_t m_WiredCount = 0;
};

} // namespace bulwark
