#include "mission/AnimationController.h"

#include "mission/CustomAnimation.h"

namespace bulwark {

CustomAnimation* AnimationController::GetCustomAnimation(AnimationType type) const {
    const auto found = animationMap.find(type);
    return found == animationMap.end() ? nullptr : found->second.Get();
}

void AnimationController::SetCustomAnimation(AnimationType type, CustomAnimation& animation) {
    animationMap[type] = engine::Handle<CustomAnimation>(&animation);
}

void AnimationController::OnCreate() {
    if (s_Instance.Get() == nullptr) {
        s_Instance = engine::Handle<AnimationController>(this);
    }
}

} // namespace bulwark
