#include "economy/EconomyManager.h"

#include "combat/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <limits>

// Kill, head-shot and turret payloads belong to the enemy and turret subsystems; each listener joins
// as soon as its payload type exists.
#if __has_include("enemies/Zombie.h")
#include "enemies/Zombie.h"
#define BULWARK_ECONOMY_HAS_ZOMBIE 1
#endif
#if __has_include("enemies/Boss.h")
#include "enemies/Boss.h"
#define BULWARK_ECONOMY_HAS_BOSS 1
#endif
#if __has_include("turrets/TurretInfo.h")
#include "turrets/TurretInfo.h"
#define BULWARK_ECONOMY_HAS_TURRET_INFO 1
#endif
#if __has_include("turrets/TurretBase.h")
#include "turrets/TurretBase.h"
#define BULWARK_ECONOMY_HAS_TURRET_BASE 1
#endif

namespace bulwark {

namespace {

// Handler ids of the listeners on payload types from other subsystems.
constexpr HandlerId ZOMBIE_KILLED_HANDLER{1};
constexpr HandlerId BOSS_KILLED_HANDLER{2};
constexpr HandlerId ZOMBIE_HIT_HANDLER{3};
constexpr HandlerId TURRET_PURCHASED_HANDLER{4};
constexpr HandlerId TURRET_SOLD_HANDLER{5};
constexpr HandlerId TURRET_UPGRADED_HANDLER{6};

// The payload types spell their read-only properties as accessors or as fields; both are read.
template <typename T>
const auto& Deref(const T& value) {
    if constexpr (requires { *value; }) {
        return *value;
    } else {
        return value;
    }
}
template <typename T>
int KillRewardOf(const T& mob) {
    if constexpr (requires { mob.KillReward(); }) {
        return static_cast<int>(mob.KillReward());
    } else {
        return static_cast<int>(mob.KillReward);
    }
}
template <typename T>
int CostOf(const T& entry) {
    if constexpr (requires { entry.Cost(); }) {
        return static_cast<int>(entry.Cost());
    } else {
        return static_cast<int>(entry.cost);
    }
}
template <typename T>
const auto& TurretDataOf(const T& turret) {
    if constexpr (requires { turret.Data(); }) {
        return Deref(turret.Data());
    } else {
        return Deref(turret.Data);
    }
}
template <typename T>
int SellPriceOf(const T& data) {
    if constexpr (requires { data.SellPrice(); }) {
        return static_cast<int>(data.SellPrice());
    } else {
        return static_cast<int>(data.SellPrice);
    }
}
template <typename T>
const auto& UpgradeInfoOf(const T& data) {
    if constexpr (requires { data.UpgradeTurretInfo(); }) {
        return Deref(data.UpgradeTurretInfo());
    } else {
        return Deref(data.UpgradeTurretInfo);
    }
}
template <typename T>
bool IsPlayerHeadShot(const T& hit) {
    return hit.isChar && static_cast<int>(hit.bodyPart) == 0; // body part 0 is the head
}

} // namespace

void EconomyManager::OnCreate() {
    // Registered before any manager's Init runs, in the order of the money table.
    AddEnemyAndTurretListeners();
    EventManager::AddListener(GunEvents::GUN_PURCHASED, this, &EconomyManager::OnGunPurchased);
    EventManager::AddListener(MissionEvents::REPAIR_BASE, this, &EconomyManager::OnRepairBase);
    EventManager::AddListener(EconomyEvents::CLAIM_REWARD, this, &EconomyManager::OnClaimReward);
    EventManager::AddListener(TEST_MONEY_INCREASE, this, &EconomyManager::OnTestMoneyIncrease);
    m_Listening = true;
}

void EconomyManager::OnDestroy() {
    if (!m_Listening) {
        return;
    }
    RemoveEnemyAndTurretListeners();
    EventManager::RemoveListener(GunEvents::GUN_PURCHASED, this, &EconomyManager::OnGunPurchased);
    EventManager::RemoveListener(MissionEvents::REPAIR_BASE, this, &EconomyManager::OnRepairBase);
    EventManager::RemoveListener(EconomyEvents::CLAIM_REWARD, this, &EconomyManager::OnClaimReward);
    EventManager::RemoveListener(TEST_MONEY_INCREASE, this, &EconomyManager::OnTestMoneyIncrease);
    m_Listening = false;
}

void EconomyManager::AddEnemyAndTurretListeners() {
#ifdef BULWARK_ECONOMY_HAS_TURRET_INFO
    EventManager::AddListener<TurretInfo&>(TurretEvents::TURRET_PURCHASED, this, TURRET_PURCHASED_HANDLER,
                                           [this](TurretInfo& info) { AddAmount(-CostOf(info)); });
#endif
#ifdef BULWARK_ECONOMY_HAS_TURRET_BASE
    EventManager::AddListener<TurretBase&>(TurretEvents::TURRET_SOLD, this, TURRET_SOLD_HANDLER,
                                           [this](TurretBase& turret) { AddAmount(SellPriceOf(TurretDataOf(turret))); });
    // The price of the level being bought, not of the current one.
    EventManager::AddListener<TurretBase&>(
        TurretEvents::TURRET_UPGRADED, this, TURRET_UPGRADED_HANDLER,
        [this](TurretBase& turret) { AddAmount(-CostOf(UpgradeInfoOf(TurretDataOf(turret)))); });
#endif
#ifdef BULWARK_ECONOMY_HAS_ZOMBIE
    EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, ZOMBIE_KILLED_HANDLER,
                                       [this](Zombie& zombie) { AddAmount(KillRewardOf(zombie)); });
#endif
#ifdef BULWARK_ECONOMY_HAS_BOSS
    EventManager::AddListener<Boss&>(ZombieEvents::BOSS_KILLED, this, BOSS_KILLED_HANDLER,
                                     [this](Boss& boss) { AddAmount(KillRewardOf(boss)); });
#endif
#ifdef BULWARK_ECONOMY_HAS_ZOMBIE
    EventManager::AddListener<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, ZOMBIE_HIT_HANDLER,
                                                     [this](const Zombie::ZombieHitInfo& hit) {
                                                         if (IsPlayerHeadShot(hit)) {
                                                             AddAmount(MOB_HS_REWARD);
                                                         }
                                                     });
#endif
}

void EconomyManager::RemoveEnemyAndTurretListeners() {
#ifdef BULWARK_ECONOMY_HAS_TURRET_INFO
    EventManager::RemoveListener<TurretInfo&>(TurretEvents::TURRET_PURCHASED, this, TURRET_PURCHASED_HANDLER);
#endif
#ifdef BULWARK_ECONOMY_HAS_TURRET_BASE
    EventManager::RemoveListener<TurretBase&>(TurretEvents::TURRET_SOLD, this, TURRET_SOLD_HANDLER);
    EventManager::RemoveListener<TurretBase&>(TurretEvents::TURRET_UPGRADED, this, TURRET_UPGRADED_HANDLER);
#endif
#ifdef BULWARK_ECONOMY_HAS_ZOMBIE
    EventManager::RemoveListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, ZOMBIE_KILLED_HANDLER);
    EventManager::RemoveListener<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, ZOMBIE_HIT_HANDLER);
#endif
#ifdef BULWARK_ECONOMY_HAS_BOSS
    EventManager::RemoveListener<Boss&>(ZombieEvents::BOSS_KILLED, this, BOSS_KILLED_HANDLER);
#endif
}

void EconomyManager::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
        EventManager::NotifyEvent<int>(TEST_MONEY_INCREASE, TEST_MONEY_AMOUNT);
    }
}

engine::Routine EconomyManager::Init() {
    m_Status = ManagerStatus::LOADING;
    if (const Managers* managers = Managers::Instance()) {
        isTest = managers->isTest;
    }
    engine::Log::Info("Economy Manager Started");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

std::any EconomyManager::GetData() { return m_CurrentMoney; }

engine::Routine EconomyManager::UpdateData(std::any data) {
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

void EconomyManager::AddAmount(int amount) {
    if (amount == 0) {
        return;
    }
    // Saturate instead of wrapping: a sum past the 32-bit limits would otherwise flip its sign.
    const std::int64_t sum = static_cast<std::int64_t>(m_CurrentMoney) + amount;
    const auto total = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t applied = total - m_CurrentMoney;
    if (applied == 0) {
        return;
    }
    m_CurrentMoney = total;
    EventManager::NotifyEvent<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, m_CurrentMoney, applied);
}

void EconomyManager::OnGunPurchased(WeaponInfo& info, bool isGift) {
    if (!isGift) {
        AddAmount(-info.Cost());
    }
}

void EconomyManager::OnRepairBase() { AddAmount(-BASE_REPAIR_COST); }

void EconomyManager::OnClaimReward(int amount) { AddAmount(amount); }

void EconomyManager::OnTestMoneyIncrease(int amount) { AddAmount(amount); }

} // namespace bulwark
