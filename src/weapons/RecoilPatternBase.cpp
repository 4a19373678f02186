/*
 * Creates the recoil pattern that the data names and holds the camera motion the patterns share.
 * MoveCamera eases the camera towards a displaced position, then sends pitch and heading changes
 * through callbacks.
 */
#include "weapons/RecoilPatternBase.h"

#include "weapons/XDistortedPattern.h"
#include "weapons/XYDistortedPattern.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace bulwark {

std::unique_ptr<RecoilPatternBase> RecoilPatternBase::Create(const RecoilPatternData& data) {
    switch (data.type) {
    case RecoilPatternType::X_DISTORTED: return std::make_unique<XDistortedPattern>(data);
    case RecoilPatternType::XY_DISTORTED: return std::make_unique<XYDistortedPattern>(data);
    case RecoilPatternType::XY_DISTORTED_CROSS: return std::make_unique<XYDistortedCrossPattern>(data);
    case RecoilPatternType::XY_DISTORTED_RECTANGLE: return std::make_unique<XYDistortedRectanglePattern>(data);
    case RecoilPatternType::XY_DISTORTED_TRIANGLE: return std::make_unique<XYDistortedTrianglePattern>(data);
    }
    // Reached when the type holds a value outside the enumerators.
    return std::make_unique<XYDistortedPattern>(data);
}

void RecoilPatternBase::MoveCamera(engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos, bool aiming,
                                   const Rotate& rotateX, const Rotate& rotateY, float dt) const {
    const engine::Vec3 p = camera.LocalPosition();
    // At speed 10 a frame of 0.016 s covers 0.16 of the remaining way. The clamp stops a long
    // frame from overshooting the target.
    const float f = std::clamp(m_Data.m_ArmMoveSpeed * dt, 0.0f, 1.0f);
    // Measured from the default placement, not the current one, so the camera eases back to rest
    // as recoil falls to zero. Aiming drops the x and y shift, which keeps the sights centred.
    const engine::Vec3 target =
        aiming ? engine::Vec3(cameraPos.x, cameraPos.y, cameraPos.z - recoil.z)
               : engine::Vec3(cameraPos.x + recoil.x * m_Data.m_WeaponXMoveSpeed,
                              cameraPos.y - recoil.y * m_Data.m_WeaponYMoveSpeed, cameraPos.z - recoil.z);
    camera.SetLocalPosition(p + (target - p) * f);
    // Calling an empty std::function throws, so either rotation may be left out.
    if (rotateX) {
        // A y recoil of 0.1 over 0.02 s gives -1.4 degrees from the hip and -0.014 while aiming.
        rotateX((aiming ? -7.0f : -700.0f) * recoil.y * dt);
    }
    if (rotateY) {
        rotateY((aiming ? 7.0f : 400.0f) * recoil.x * dt);
    }
}

} // namespace bulwark
