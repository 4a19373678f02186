/*
 * Fills a zombie's record from its type: full health, a walk drawn from the fast or the slow group
 * by speed, and an attack variant drawn without regard to speed.
 */
#include "enemies/ZombieData.h"

#include "engine/platform/Random.h"

namespace bulwark {

namespace {
// A type faster than this walks with one of the fast walks.
constexpr std::int32_t FAST_MOVE_SPEED = 2;
constexpr int FIRST_FAST_WALK = static_cast<int>(WalkType::WALKING5);
constexpr int WALK_COUNT = static_cast<int>(WalkType::COUNT);
constexpr int ATTACK_COUNT = static_cast<int>(AttackType::COUNT);
} // namespace

ZombieData::ZombieData(const ZombieInfo& info) : MobData(info) { ResetData(); }

void ZombieData::ResetData() {
    Health = data.maxHealth;
    // Speed 3 draws from 4 up to WALK_COUNT; speed 2 still draws a slow walk.
    WalkAnimationIndex = data.moveSpeed > FAST_MOVE_SPEED ? engine::Random::Range(FIRST_FAST_WALK, WALK_COUNT)
                                                          : engine::Random::Range(0, FIRST_FAST_WALK);
    AttackAnimationIndex = engine::Random::Range(0, ATTACK_COUNT);
}

} // namespace bulwark
