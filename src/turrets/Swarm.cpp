/*
 * Launches a group of guided missiles one after another from a point ahead of the swarm. Create
 * builds the members once, and they are reused by each attack. AttackRoutine switches off
 * leftovers, launches members at intervals, then waits until none is active before it deactivates
 * the swarm itself. Members report back only through their active state, so each has to deactivate
 * at the end of its flight or the swarm never returns to its pool.
 */
#include "turrets/Swarm.h"

#include "turrets/SwarmGuidedMissile.h"

#include "enemies/Mob.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace bulwark {

Swarm& Swarm::Create(engine::SceneObject* container, int memberCount) {
    engine::SceneObject& object =
        container != nullptr ? container->CreateChild("Swarm") : engine::Engine::Get().CreateObject("Swarm");
    auto& swarm = object.AddComponent<Swarm>();
    swarm.m_AudioSource = &object.AddComponent<engine::AudioSource>();
    swarm.m_SpawnCenter = &object.CreateChild("SpawnCenter");
    for (int i = 0; i < memberCount; ++i) {
        swarm.m_SwarmMembers.emplace_back(&SwarmGuidedMissile::Create(swarm, i));
    }
    return swarm;
}

SwarmGuidedMissile* Swarm::Member(int index) const {
    // An index out of range throws, while a member that has been destroyed gives nullptr, so
    // callers check the result.
    return m_SwarmMembers.at(static_cast<std::size_t>(index)).Get();
}

int Swarm::ActiveMemberCount() const {
    return static_cast<int>(std::count_if(m_SwarmMembers.begin(), m_SwarmMembers.end(), [](const auto& member) {
        const SwarmGuidedMissile* missile = member.Get();
        return missile != nullptr && missile->GetSceneObject().ActiveSelf();
    }));
}

engine::Routine Swarm::AttackRoutine(engine::Handle<Mob> attackTarget) {
    // A stage change deactivates the swarm in mid-flight and leaves its members switched on below it.
    for (const auto& member : m_SwarmMembers) {
        // A leftover member would also be counted by ActiveMemberCount and hold up the wait at the
        // end of this attack.
        if (SwarmGuidedMissile* missile = member.Get()) {
            missile->GetSceneObject().SetActive(false);
        }
    }
    engine::SceneObject* spawnCenter = m_SpawnCenter.Get();
    // Worked out once, before the first launch, so the later missiles start around the same point.
    const engine::Vec3 center = GetTransform().Position() + GetTransform().Forward() * SPAWN_DISTANCE;
    if (spawnCenter != nullptr) {
        spawnCenter->GetTransform().SetPosition(center);
    }

    // Keeps the launch count within the members that exist: a MaxIndex of 12 with 8 members
    // launches 8, and a negative one launches none.
    const int launches = std::clamp(MaxIndex, 0, MemberCount());
    for (int i = 0; i < launches; ++i) {
        SwarmGuidedMissile* missile = Member(i);
        // Looked up before each launch, since the target may be destroyed during the interval.
        // That ends the launching, but the missiles already in the air fly on.
        Mob* mob = attackTarget.Get();
        if (missile == nullptr || mob == nullptr || swarmProjectileModel == nullptr) {
            break;
        }
        // Each missile starts at a random offset of up to 1 unit, so they don't leave from a
        // single spot. Position, index and damage are set before Init, which starts the flight.
        missile->GetTransform().SetPosition(center + RandomInsideUnitSphere());
        missile->index = i;
        missile->GetSceneObject().SetActive(true);
        missile->damage = damage;
        missile->Init(*swarmProjectileModel, *mob);
        if (engine::AudioSource* source = m_AudioSource.Get(); source != nullptr && !m_FireClips.empty()) {
            source->PlayOneShot(
                m_FireClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_FireClips.size())))]);
        }
        co_await engine::WaitForSeconds(LAUNCH_INTERVAL);
    }

    // Passes at once when nothing was launched, as all members were switched off at the start. The
    // swarm must stay active until then, because its members sit below it and would go dark with
    // it.
    co_await engine::WaitWhile([this] { return ActiveMemberCount() > 0; });
    co_await engine::WaitForSeconds(RELEASE_DELAY);
    Deactivate();
}

} // namespace bulwark
