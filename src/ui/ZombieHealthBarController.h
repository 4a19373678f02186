#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace bulwark {

class Mob;
class UIZombieHealthBar;

/// Hands out a fixed set of health bars to hurt enemies: an enemy keeps its bar while it has one; a
/// newly hurt enemy takes the first free bar or, with none free, the one idle longest.
class ZombieHealthBarController final : public engine::Component {
public:
    /// The bars (designer data; at least one).
    std::vector<engine::Handle<UIZombieHealthBar>> zombieHealthbars;

    /// The bar attached to `zombie`, or nullptr.
    [[nodiscard]] UIZombieHealthBar* BarOf(const Mob& zombie) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnZombieDamaged(Mob& zombie);
    // The first unused bar; else the used one with the largest timer (the first of equals).
    [[nodiscard]] UIZombieHealthBar* TakeBar() const;

    EventSubscription m_Subscription;
};

} // namespace bulwark
