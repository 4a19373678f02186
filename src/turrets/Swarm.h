#pragma once

#include "turrets/ProjectileBase.h"

#include "engine/audio/AudioClip.h"

#include <span>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

namespace bulwark {

class SwarmGuidedMissile;

/// A launcher of small missiles: it releases `MaxIndex` of its members one by one from a point in
/// front of the muzzle, each aimed at the ground around the target, and goes back to its pool once
/// the last of them has exploded. Its members are its children; they fly in world space while the
/// swarm stays where it was launched.
class Swarm final : public ProjectileBase {
public:
    /// Members of each pooled swarm (designer data of the pool).
    static constexpr int DEFAULT_MEMBER_COUNT = 8;
    /// How far in front of the swarm the members start, world units.
    static constexpr float SPAWN_DISTANCE = 2.5f;
    /// Game time between two launches, seconds.
    static constexpr float LAUNCH_INTERVAL = 0.01f;
    /// Game time from the last member's end to the swarm's deactivation, seconds.
    static constexpr float RELEASE_DELAY = 0.5f;

    /// The flight data of the members (set by the fire model).
    const ProjectileModel* swarmProjectileModel = nullptr;
    /// One of them plays at each launch, at random (set by the fire model; may be empty).
    std::span<const engine::AudioClipPtr> m_FireClips;
    /// How many members the current shot launches [Limit: 0..MemberCount()].
    int MaxIndex = 0;

    /// A pool member under `container` (nullptr: a root object) with `memberCount` inactive
    /// members, active as created.
    static Swarm& Create(engine::SceneObject* container, int memberCount = DEFAULT_MEMBER_COUNT);

    [[nodiscard]] int MemberCount() const noexcept { return static_cast<int>(m_SwarmMembers.size()); }
    /// Member `index` (0..MemberCount() - 1), or nullptr once destroyed.
    [[nodiscard]] SwarmGuidedMissile* Member(int index) const;
    /// Members whose objects are active (in flight or just exploded).
    [[nodiscard]] int ActiveMemberCount() const;

protected:
    engine::Routine AttackRoutine(engine::Handle<Mob> attackTarget) override;

private:
    std::vector<engine::Handle<SwarmGuidedMissile>> m_SwarmMembers;
    engine::Handle<engine::SceneObject> m_SpawnCenter;
    engine::Handle<engine::AudioSource> m_AudioSource;
};

} // namespace bulwark
