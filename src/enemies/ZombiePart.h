#pragma once

#include "enemies/ZombieEnums.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <utility>

namespace bulwark {

class Boss;
class Zombie;

/// Sits on each hit collider of an enemy's model and forwards hits to its owner: the one entry point
/// of every shooter (the player's weapon, turrets, projectiles).
class ZombiePart final : public engine::Component {
public:
    ZombiePart() = default;
    ZombiePart(engine::Handle<Zombie> owner, BodyPart bodyPart) : m_Owner(std::move(owner)), m_BodyPart(bodyPart) {}

    /// The zombie this collider belongs to (designer data).
    engine::Handle<Zombie> m_Owner;
    /// Set on boss models only; takes precedence over m_Owner.
    engine::Handle<Boss> m_OwnerBoss;
    BodyPart m_BodyPart = BodyPart::UPPER_BODY;

    [[nodiscard]] Zombie* Owner() const noexcept { return m_Owner.Get(); }

    /// Builds the hit record from `damage`, this part, `hitPoint` and `isChar` and hands it to the
    /// boss (when set) or the zombie; returns their (killed, damage dealt). (false, 0) without owner.
    std::pair<bool, std::int32_t> PropagateDamage(std::int32_t damage, const engine::Vec3& hitPoint, bool isChar);
};

} // namespace bulwark
