#pragma once

#include "enemies/ZombieHitInfo.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace bulwark {

class TraceWriter;

/// The base of every enemy (Zombie, Boss): what shooters, turrets and health bars see of it.
class Mob : public engine::Component {
public:
    /// The point turrets and guided missiles aim at (designer reference into the model).
    engine::Handle<engine::SceneObject> m_ZombieAimCenter;
    /// Hits at or below its world height are leg hits; above it, upper-body hits.
    engine::Handle<engine::SceneObject> m_ZombieLegChestConvergencePoint;
    /// The frame in which a hit point decides lower body, upper body or an arm.
    engine::Handle<engine::SceneObject> m_ZombieUpperBody;

    /// The aim transform, or nullptr when the model has none.
    [[nodiscard]] engine::Transform* ZombieAimTransform() const;
    /// World position of the aim point (the enemy's own position without one).
    [[nodiscard]] engine::Vec3 ZombieAimCenter() const;

    [[nodiscard]] virtual std::int32_t MaxHealth() const = 0;
    [[nodiscard]] virtual bulwark::HealthBarColor HealthBarColor() const = 0;
    [[nodiscard]] virtual bool IsAlive() const = 0;
    [[nodiscard]] virtual float ZombieHeight() const = 0;
    /// Applies a hit. Returns (true only for the hit that ended the enemy's life, damage dealt after
    /// every reduction; 0 when the hit was ignored).
    virtual std::pair<bool, std::int32_t> TakeDamage(ZombieHitInfo hitInfo) = 0;
    /// Health / maximum health: 1 unhurt, 0 dead, below 0 after overkill (not clamped).
    [[nodiscard]] virtual float RemainingHealthPercentage() const = 0;

    /// Trace form of this enemy: {"Zombie": id} or {"Boss": id}.
    virtual void WriteTrace(TraceWriter& writer) const = 0;
};

void WriteTraceValue(TraceWriter& writer, const Mob& mob);

} // namespace bulwark
