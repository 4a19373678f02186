/*
 * Packs a hit on one collider into a ZombieHitInfo and passes it to the owner, whose TakeDamage
 * result goes back to the shooter unchanged.
 */
#include "enemies/ZombiePart.h"

#include "enemies/Boss.h"
#include "enemies/Zombie.h"

namespace bulwark {

std::pair<bool, std::int32_t> ZombiePart::PropagateDamage(std::int32_t damage, const engine::Vec3& hitPoint,
                                                          bool isChar) {
    const ZombieHitInfo hitInfo(damage, m_BodyPart, hitPoint, isChar);
    if (Boss* boss = m_OwnerBoss.Get()) {
        return boss->TakeDamage(hitInfo);
    }
    if (Zombie* zombie = m_Owner.Get()) {
        return zombie->TakeDamage(hitInfo);
    }
    return {false, 0};
}

} // namespace bulwark
