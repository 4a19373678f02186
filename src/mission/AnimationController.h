#pragma once

#include "mission/AnimationType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>

namespace bulwark {

class CustomAnimation;

/// Hands out the boss entrance cinematics by type. The first one created serves the game.
class AnimationController final : public engine::Component {
public:
    /// The first controller created, or nullptr.
    [[nodiscard]] static AnimationController* Instance() noexcept { return s_Instance.Get(); }

    /// The entrance of `type`, or nullptr when the scene has none for it.
    [[nodiscard]] CustomAnimation* GetCustomAnimation(AnimationType type) const;
    /// Designer wiring: the entrance played for `type`.
    void SetCustomAnimation(AnimationType type, CustomAnimation& animation);

protected:
    void OnCreate() override;

private:
    std::map<AnimationType, engine::Handle<CustomAnimation>> animationMap;
    static inline engine::Handle<AnimationController> s_Instance;
};

} // namespace bulwark
