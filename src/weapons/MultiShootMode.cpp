/*
 * Fires several rays for one shot. Shoot picks the spread once, from whether the weapon is aiming,
 * then sends each ray through the aim point moved by the virtual Offset, so a subclass can change
 * the pattern alone.
 */
#include "weapons/MultiShootMode.h"

#include "weapons/Weapon.h"

#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace bulwark {

// A count of zero or less in the data becomes 1, so a shot has at least one ray.
MultiShootMode::MultiShootMode(const ShootModeData& data)
    : ShootModeBase(data), m_BulletCount(std::max(1, data.m_BulletCount)), m_DistortAmount(data.m_DistortAmount),
      m_DistortAmountAimed(data.m_DistortAmountAimed) {}

HitInfo MultiShootMode::Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                              engine::Vec3 muzzlePosition) {
    const ShotScope scope(*this);
    const float distortion = weapon.Aiming() ? m_DistortAmountAimed : m_DistortAmount;
    for (int index = 0; index < m_BulletCount; ++index) {
        ShootThrough(camera, weapon, shootPointInScreenCoordinates + Offset(index, distortion), muzzlePosition);
    }
    // The hits of the single rays are not passed back; the caller gets an empty HitInfo.
    return {};
}

engine::Vec3 MultiShootMode::Offset(int index, float distortion) const {
    (void)index;
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const float longest = std::max(width, height);
    const float a = engine::Random::Range(0.0f, distortion);
    const float b = engine::Random::Range(0.0f, distortion);
    // The size and the sign of each axis are drawn separately.
    const float x = engine::Random::Range(0.0f, 1.0f) > 0.5f ? -0.5f * a * width : 0.5f * a * width;
    const float y = engine::Random::Range(0.0f, 1.0f) > 0.5f ? -0.5f * b * height : 0.5f * b * height;
    engine::Vec3 offset{x, y, 0.0f};
    // At 1920 x 1080 and distortion 0.1 the box reaches (96, 54) and the limit is 96. That corner
    // is 110.1 long, so it is scaled to about (83.7, 47.1).
    const float limit = 0.5f * longest * distortion;
    const float length = glm::length(offset);
    if (length > limit && length > 0.0f) {
        offset *= limit / length;
    }
    return offset;
}

} // namespace bulwark
