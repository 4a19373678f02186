#pragma once

#include <memory>
#include <string>

namespace engine {

class Scene;

/// Progress of one scene load or unload; shared by the engine and whoever follows it.
class SceneOperation {
public:
    struct State {
        std::string sceneName;
        float progress = 0.0f;
        bool isDone = false;
        bool failed = false;
        Scene* scene = nullptr;
    };

    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    /// 0 at the start, 1 when done.
    [[nodiscard]] float Progress() const noexcept { return m_State ? m_State->progress : 0.0f; }
    [[nodiscard]] bool IsDone() const noexcept { return !m_State || m_State->isDone; }
    /// True when the scene name has no builder (the operation is done at once).
    [[nodiscard]] bool Failed() const noexcept { return m_State && m_State->failed; }
    /// The loaded scene once done (nullptr for unloads and failures).
    [[nodiscard]] Scene* GetScene() const noexcept { return m_State ? m_State->scene : nullptr; }

private:
    std::shared_ptr<State> m_State;
};

} // namespace engine
