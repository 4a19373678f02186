/*
 * Gives a health bar to an enemy when it is damaged. BarOf finds out whether the enemy already has
 * one; if not, TakeBar picks a bar and Initialize attaches it.
 */
#include "ui/ZombieHealthBarController.h"

#include "ui/UIZombieHealthBar.h"

#include "enemies/Mob.h"

#include "core/EventManager.h"
#include "core/events/ZombieEvents.h"

namespace bulwark {

void ZombieHealthBarController::OnCreate() {
    m_Subscription = EventManager::Subscribe(ZombieEvents::ZOMBIE_DAMAGED, this, &ZombieHealthBarController::OnZombieDamaged);
}

void ZombieHealthBarController::OnDestroy() { m_Subscription.Reset(); }

UIZombieHealthBar* ZombieHealthBarController::BarOf(const Mob& zombie) const {
    for (const auto& handle : zombieHealthbars) {
        if (UIZombieHealthBar* const bar = handle.Get(); bar != nullptr && bar->AttachedZombie() == &zombie) {
            return bar;
        }
    }
    return nullptr;
}

void ZombieHealthBarController::OnZombieDamaged(Mob& zombie) {
    // A bar already attached follows further hits through its own subscription; initialising it
    // again would set it back to full.
    if (BarOf(zombie) != nullptr) {
        return;
    }
    if (UIZombieHealthBar* const bar = TakeBar()) {
        bar->Initialize(zombie);
    }
}

// With all bars used and timers of 1.2, 4.0 and 4.0, the second is taken over. The result is
// nullptr only when no handle resolves to a bar.
UIZombieHealthBar* ZombieHealthBarController::TakeBar() const {
    UIZombieHealthBar* idlest = nullptr;
    for (const auto& handle : zombieHealthbars) {
        UIZombieHealthBar* const bar = handle.Get();
        if (bar == nullptr) {
            continue;
        }
        if (!bar->IsUsed()) {
            return bar;
        }
        if (idlest == nullptr || bar->Timer() > idlest->Timer()) {
            idlest = bar;
        }
    }
    return idlest;
}

} // namespace bulwark
