#pragma once

#include "weapons/RecoilPatternBase.h"

namespace bulwark {

/// The crosshair sees the sideways and backward recoil, not the climb.
class XDistortedPattern final : public RecoilPatternBase {
public:
    using RecoilPatternBase::RecoilPatternBase;
    void ApplyPattern(Gun* gun, engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos,
                      engine::Quat cameraRot, bool aiming, int firedBulletCount, const Rotate& rotateX,
                      const Rotate& rotateY, float dt) override;
};

} // namespace bulwark
