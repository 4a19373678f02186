/*
 * Hands the unscaled recoil to the base's MoveCamera, then raises the gun recoil event with a
 * scaled copy.
 */
#include "weapons/XDistortedPattern.h"

#include "core/EventManager.h"

namespace bulwark {

void XDistortedPattern::ApplyPattern(Gun* gun, engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos,
                                     engine::Quat cameraRot, bool aiming, int firedBulletCount, const Rotate& rotateX,
                                     const Rotate& rotateY, float dt) {
    (void)gun;
    (void)cameraRot;
    (void)firedBulletCount;
    MoveCamera(camera, recoil, cameraPos, aiming, rotateX, rotateY, dt);
    const float k = m_Data.m_DistortionChangepeed;
    // With a factor of 0.5, a recoil of (2, 3, -4) is sent as (1, 0, -2).
    EventManager::NotifyGunRecoilEvent(glm::vec3(recoil.x * k, 0.0f, recoil.z * k));
}

} // namespace bulwark
