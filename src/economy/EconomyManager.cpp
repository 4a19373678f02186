/*
 * Turns game events into changes of the player's money. OnCreate subscribes the handlers, each
 * handler works out a signed amount, and AddAmount applies it and announces the result. Loading is
 * the exception: UpdateData sets the total directly and raises SET_MONEY instead.
 */
#include "economy/EconomyManager.h"

#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/ZombieEvents.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"


#include "enemies/Boss.h"
#include "enemies/Zombie.h"

namespace bulwark {

namespace {

// Both conditions matter: a head hit that does not come from the character earns nothing.
bool IsPlayerHeadShot(const Zombie::ZombieHitInfo& hit) { return hit.isChar && hit.bodyPart == BodyPart::HEAD; }

} // namespace

// The list must fit EventSubscriptions<10>, and all ten places are taken, so another subscription
// needs a larger count in the header.
void EconomyManager::OnCreate() {
    Managers::Wallet = this;
    // Registered before any manager's Init runs, in the order of the money table.
    m_Subscriptions = {
        EventManager::Subscribe(TurretEvents::TURRET_PURCHASED, this, &EconomyManager::OnTurretPurchased),
        EventManager::Subscribe(TurretEvents::TURRET_SOLD, this, &EconomyManager::OnTurretSold),
        EventManager::Subscribe(TurretEvents::TURRET_UPGRADED, this, &EconomyManager::OnTurretUpgraded),
        EventManager::Subscribe<Zombie&>(ZombieEvents::ZOMBIE_KILLED,
                                         [this](Zombie& zombie) { AddAmount(zombie.KillReward()); }),
        EventManager::Subscribe<Boss&>(ZombieEvents::BOSS_KILLED, [this](Boss& boss) { AddAmount(boss.KillReward()); }),
        EventManager::Subscribe<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, [this](const Zombie::ZombieHitInfo& hit) {
            if (IsPlayerHeadShot(hit)) {
                AddAmount(MOB_HS_REWARD);
            }
        }),
        EventManager::Subscribe(GunEvents::GUN_PURCHASED, this, &EconomyManager::OnGunPurchased),
        EventManager::Subscribe(MissionEvents::REPAIR_BASE, this, &EconomyManager::OnRepairBase),
        EventManager::Subscribe(EconomyEvents::CLAIM_REWARD, this, &EconomyManager::OnClaimReward),
        EventManager::Subscribe(TEST_MONEY_INCREASE, this, &EconomyManager::OnTestMoneyIncrease),
    };
}

// The handlers capture this object, so they are released before it goes away.
void EconomyManager::OnDestroy() { m_Subscriptions.Reset(); }

void EconomyManager::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
        EventManager::NotifyEvent<int>(TEST_MONEY_INCREASE, TEST_MONEY_AMOUNT);
    }
}

engine::Routine EconomyManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // Copied before STARTED is reported because UpdateData reads it; without a registry it stays
    // false.
    if (const Managers* managers = Managers::Instance()) {
        isTest = managers->isTest;
    }
    engine::Log::Info("Economy Manager Started");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

// The box holds exactly std::int32_t, the type UpdateData asks for; any_cast does not convert
// between integer types.
std::any EconomyManager::GetData() { return m_CurrentMoney; }

engine::Routine EconomyManager::UpdateData(std::any data) {
    // The pointer form of any_cast gives null for an empty box and for a wrong type, so the
    // branches below tell the two apart.
    if (const std::int32_t* money = std::any_cast<std::int32_t>(&data)) {
        m_CurrentMoney = *money;
        EventManager::NotifyEvent<int>(EconomyEvents::SET_MONEY, m_CurrentMoney);
    } else if (data.has_value()) {
        engine::Log::Error("Economy record is not a 32-bit integer ({}); the money stays {}", data.type().name(),
                           m_CurrentMoney);
    } else if (isTest) {
        AddAmount(TEST_START_MONEY);
    }
    co_return;
}

// Costs arrive as negative amounts. Near the limit the change is cut: 2147483600 plus 100 gives
// 2147483647, and listeners are told 47, not 100.
void EconomyManager::AddAmount(int amount) {
    if (amount == 0) {
        return;
    }
    const std::int32_t total = MathUtils::SaturatingAdd(m_CurrentMoney, amount);
    const std::int32_t applied = total - m_CurrentMoney;
    if (applied == 0) {
        return;
    }
    // Stored before the event goes out, so a listener that calls CurrentMoney sees the new total.
    m_CurrentMoney = total;
    EventManager::NotifyEvent<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, m_CurrentMoney, applied);
}

void EconomyManager::OnTurretPurchased(TurretInfo& info) { AddAmount(-info.cost); }

void EconomyManager::OnTurretSold(TurretBase& turret) { AddAmount(turret.Data().SellPrice()); }

void EconomyManager::OnTurretUpgraded(TurretBase& turret) {
    // The turret still holds the level it leaves; the price is the next level's.
    if (const TurretInfo* next = turret.Data().UpgradeTurretInfo()) {
        AddAmount(-next->cost);
    }
}

// InventoryManager handles the same event and adds the weapon whether or not it is a gift; only
// the charge is skipped here.
void EconomyManager::OnGunPurchased(WeaponInfo& info, bool isGift) {
    if (!isGift) {
        AddAmount(-info.Cost());
    }
}

void EconomyManager::OnRepairBase() { AddAmount(-BASE_REPAIR_COST); }

void EconomyManager::OnClaimReward(int amount) { AddAmount(amount); }

void EconomyManager::OnTestMoneyIncrease(int amount) { AddAmount(amount); }

} // namespace bulwark
