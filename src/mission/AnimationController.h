#pragma once

#include "mission/AnimationType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>

namespace engine {
class SceneObject;
}

namespace bulwark {

class CustomAnimation;

/// Hands out the boss entrance cinematics by type. The first one created serves the game.
class AnimationController final : public engine::Component {
public:
    /// Name of the object CreateDefault makes.
    static constexpr const char* DEFAULT_OBJECT_NAME = "BossEntrances";

    /// The first controller created that still exists, or nullptr.
    [[nodiscard]] static AnimationController* Instance() noexcept { return s_Instance.Get(); }

    /// The entrance of `type`, or nullptr when the scene has none for it.
    [[nodiscard]] CustomAnimation* GetCustomAnimation(AnimationType type) const;
    /// Designer wiring: the entrance played for `type`.
    void SetCustomAnimation(AnimationType type, CustomAnimation& animation);

    /// Builds a controller under `parent` with both entrances, each with its own camera (off until
    /// an entrance runs) framed from the boss's end point, and the synthesised roar and landing
    /// thud ("boss_roar", "stone_thud"). For scenes that place no entrances.
    static AnimationController& CreateDefault(engine::SceneObject& parent);

protected:
    void OnCreate() override;

private:
    std::map<AnimationType, engine::Handle<CustomAnimation>> animationMap;
    static inline engine::Handle<AnimationController> s_Instance;
};

} // namespace bulwark
