#pragma once

#include "weapons/RecoilPatternBase.h"

namespace bulwark {

/// The crosshair sees the sideways recoil and the climb. The cross, rectangle and triangle variants
/// clamp the gun's copy of the distortion differently, which changes nothing: the shot point stays at
/// the screen centre.
class XYDistortedPattern : public RecoilPatternBase {
public:
    /// Pitch and heading factors while aiming.
    static constexpr float RECOIL_AMPLIFIER_X = -7.0f;
    static constexpr float RECOIL_AMPLIFIER_Y = 7.0f;
    /// Screen-size factors of the gun's copy of the distortion (width / 1920, height / 1080); the
    /// view camera's controller sets them from the screen before the first frame.
    static inline float XAmplifier = 1280.0f / 1920.0f;
    static inline float YAmplifier = 720.0f / 1080.0f;

    using RecoilPatternBase::RecoilPatternBase;
    void ApplyPattern(Gun* gun, engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos,
                      engine::Quat cameraRot, bool aiming, int firedBulletCount, const Rotate& rotateX,
                      const Rotate& rotateY, float dt) override;
    /// Raises "GUN_RECOIL" with (distortion, 0) and hands a screen-scaled copy to the gun.
    virtual void ApplyDistortion(Gun* gun, engine::Vec2 distortion);
};

class XYDistortedCrossPattern final : public XYDistortedPattern {
public:
    using XYDistortedPattern::XYDistortedPattern;
};
class XYDistortedRectanglePattern final : public XYDistortedPattern {
public:
    using XYDistortedPattern::XYDistortedPattern;
};
class XYDistortedTrianglePattern final : public XYDistortedPattern {
public:
    using XYDistortedPattern::XYDistortedPattern;
};

} // namespace bulwark
