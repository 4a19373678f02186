/*
 * Shoots, waits one cycle and turns to the target, until it is no longer valid.
 */
#include "turrets/CompoundFiringTurret.h"

namespace bulwark {

engine::Routine CompoundFiringTurret::FireRoutine() {
    while (TargetIsValid()) {
        Shoot();
        co_await m_CycleWait;
        co_await TurnToTarget();
    }
}

} // namespace bulwark
