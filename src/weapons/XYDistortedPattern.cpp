/*
 * Passes the unscaled recoil to MoveCamera, then sends its scaled x and y through the virtual
 * ApplyDistortion to the recoil event and the gun.
 */
#include "weapons/XYDistortedPattern.h"

#include "weapons/Gun.h"
#include "core/EventManager.h"

namespace bulwark {

void XYDistortedPattern::ApplyPattern(Gun* gun, engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos,
                                      engine::Quat cameraRot, bool aiming, int firedBulletCount, const Rotate& rotateX,
                                      const Rotate& rotateY, float dt) {
    (void)cameraRot;
    (void)firedBulletCount;
    MoveCamera(camera, recoil, cameraPos, aiming, rotateX, rotateY, dt);
    const float k = m_Data.m_DistortionChangepeed;
    ApplyDistortion(gun, engine::Vec2(recoil.x * k, recoil.y * k));
}

void XYDistortedPattern::ApplyDistortion(Gun* gun, engine::Vec2 distortion) {
    EventManager::NotifyGunRecoilEvent(glm::vec3(distortion.x, distortion.y, 0.0f));
    // A null gun still raises the event. At the default amplifiers of 2/3, a distortion of (3, 6)
    // reaches the gun as (2, 4).
    if (gun != nullptr) {
        gun->DistortAimPosition(engine::Vec3(distortion.x * XAmplifier, distortion.y * YAmplifier, 0.0f));
    }
}

} // namespace bulwark
