/*
 * Rebuilds the navmesh when its object has come to rest in a new pose. Each late frame compares
 * the pose with the previous frame's to detect rest, and with the last build's to detect a move.
 */
#include "enemies/BattlefieldNavigation.h"

#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {
namespace {

// The absolute value is needed because q and -q are the same rotation. The rotation tolerance
// corresponds to about half a degree.
[[nodiscard]] bool SamePose(const engine::Vec3& a, const engine::Quat& qa, const engine::Vec3& b, const engine::Quat& qb) {
    constexpr float POSITION_TOLERANCE = 1e-3f;
    constexpr float ROTATION_TOLERANCE = 1e-5f;
    return glm::length(a - b) < POSITION_TOLERANCE && 1.0f - std::abs(glm::dot(qa, qb)) < ROTATION_TOLERANCE;
}

} // namespace

void BattlefieldNavigation::OnStart() { (void)Rebuild(); }

bool BattlefieldNavigation::Rebuild() {
    const engine::Transform& transform = GetTransform();
    // Stored before the build and whatever its result, so a failed build is not repeated every
    // frame but waits for the next move.
    m_BuiltPosition = m_LastPosition = transform.Position();
    m_BuiltRotation = m_LastRotation = transform.Rotation();
    double milliseconds = 0.0;
    const bool built = engine::NavSystem::Get().BuildFromLoadedScenes({}, &milliseconds);
    ++m_BuildCount;
    if (built) {
        engine::Log::Info("Battlefield navmesh built in {:.1f} ms", milliseconds);
    } else {
        engine::Log::Error("Battlefield navmesh could not be built; zombies will not walk");
    }
    return built;
}

void BattlefieldNavigation::OnLateFrame() {
    const engine::Transform& transform = GetTransform();
    const engine::Vec3 position = transform.Position();
    const engine::Quat rotation = transform.Rotation();
    // Has to be compared before m_LastPosition and m_LastRotation are overwritten, or every frame
    // would count as resting.
    const bool resting = SamePose(position, rotation, m_LastPosition, m_LastRotation);
    m_LastPosition = position;
    m_LastRotation = rotation;
    // Rebuilding while the platform still moves would be wasted; wait for it to stop.
    if (resting && !SamePose(position, rotation, m_BuiltPosition, m_BuiltRotation)) {
        (void)Rebuild();
    }
}

} // namespace bulwark
