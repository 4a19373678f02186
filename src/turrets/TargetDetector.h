#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstddef>

namespace engine {
class Collider;
}

namespace bulwark {

class Mob;
class TurretBase;

/// Finds the zombie its turret may shoot now. On the turret's detector child, next to a trigger
/// SphereCollider whose radius the turret sets to its range.
class TargetDetector : public engine::Component {
public:
    /// At most this many candidates of one range query are looked at.
    static constexpr std::size_t MAX_CANDIDATES = 20;

    /// The first living zombie on "ZombieCharacter" within the turret's range whose aim centre lies
    /// in the turret's sector, in the order the range query returns them (not the nearest); nullptr
    /// when there is none. Bosses are on another layer and never found. Allocates nothing.
    [[nodiscard]] Mob* ClosestTargetInRange();

    [[nodiscard]] TurretBase* Owner() const noexcept;

protected:
    void OnCreate() override;

private:
    engine::Handle<TurretBase> m_Owner;
    std::array<engine::Collider*, MAX_CANDIDATES> m_PossibleEnemies{};
};

} // namespace bulwark
