#pragma once

#include "core/automation/IInputScriptTarget.h"
#include "core/automation/InputScript.h"

#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace bulwark {

/// Plays an input script: at the start of each frame (the engine's input phase) it applies every
/// action of that frame, in line order. Touches, keys, clicks, mouse and damage actions go to the target;
/// with no target yet they are logged once each as not applied. Events are raised on the bus with
/// their values converted to the payload types the listeners take. Quit asks the app to stop.
/// UI trees are written at the end of their frame, once the frame's clicks have taken effect.
class InputScriptPlayer final : public engine::EngineSystem {
public:
    explicit InputScriptPlayer(InputScript script, IInputScriptTarget* target = nullptr);

    /// The input layer or UI toolkit that takes touches, keys, clicks and mouse actions.
    void SetTarget(IInputScriptTarget* target) noexcept { m_Target = target; }
    /// Called when a quit line is applied (the app ends its loop as after --frames).
    void SetQuitHandler(std::function<void()> handler) { m_QuitHandler = std::move(handler); }

    [[nodiscard]] bool QuitRequested() const noexcept { return m_QuitRequested; }
    [[nodiscard]] bool Finished() const noexcept { return m_Next >= m_Script.Actions().size(); }

    /// Applies the actions of `frame` (and any of earlier frames not yet applied).
    void ApplyFrame(std::uint64_t frame);

    void OnInput() override;
    /// Writes the UI trees of this frame's `ui_tree` lines.
    void OnFrameEnd() override;

    /// Raises `event` on the bus; values are converted to the listeners' payload types (int, float,
    /// double, bool, string, ButtonTriggerType by name or number). False, with an error in the log,
    /// when a value does not fit.
    static bool RaiseScriptEvent(const ScriptEvent& event, int line);

private:
    void Apply(const ScriptAction& action);

    InputScript m_Script;
    IInputScriptTarget* m_Target = nullptr;
    std::function<void()> m_QuitHandler;
    std::vector<const ScriptAction*> m_TreesDue; ///< `ui_tree` lines applied this frame, into m_Script
    std::size_t m_Next = 0;
    bool m_QuitRequested = false;
    bool m_WarnedNoTarget = false;
};

} // namespace bulwark
