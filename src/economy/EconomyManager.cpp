#include "economy/EconomyManager.h"

#include "weapons/WeaponInfo.h"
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

#include "enemies/Boss.h"
#include "enemies/Zombie.h"

namespace bulwark {

namespace {

// Handler ids of the listeners on payload types from other subsystems.
constexpr HandlerId ZOMBIE_KILLED_HANDLER{1};
constexpr HandlerId BOSS_KILLED_HANDLER{2};
constexpr HandlerId ZOMBIE_HIT_HANDLER{3};

bool IsPlayerHeadShot(const Zombie::ZombieHitInfo& hit) { return hit.isChar && hit.bodyPart == BodyPart::HEAD; }

} // namespace

void EconomyManager::OnCreate() {
    Managers::Wallet = this;
    // Registered before any manager's Init runs, in the order of the money table.
    AddEnemyListeners();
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
    RemoveEnemyListeners();
    EventManager::RemoveListener(GunEvents::GUN_PURCHASED, this, &EconomyManager::OnGunPurchased);
    EventManager::RemoveListener(MissionEvents::REPAIR_BASE, this, &EconomyManager::OnRepairBase);
    EventManager::RemoveListener(EconomyEvents::CLAIM_REWARD, this, &EconomyManager::OnClaimReward);
    EventManager::RemoveListener(TEST_MONEY_INCREASE, this, &EconomyManager::OnTestMoneyIncrease);
    m_Listening = false;
}

// The turret listeners (purchase, sale, upgrade) join with the turret classes.
void EconomyManager::AddEnemyListeners() {
    EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, ZOMBIE_KILLED_HANDLER,
                                       [this](Zombie& zombie) { AddAmount(zombie.KillReward()); });
    EventManager::AddListener<Boss&>(ZombieEvents::BOSS_KILLED, this, BOSS_KILLED_HANDLER,
                                     [this](Boss& boss) { AddAmount(boss.KillReward()); });
    EventManager::AddListener<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, ZOMBIE_HIT_HANDLER,
                                                     [this](const Zombie::ZombieHitInfo& hit) {
                                                         if (IsPlayerHeadShot(hit)) {
                                                             AddAmount(MOB_HS_REWARD);
                                                         }
                                                     });
}

void EconomyManager::RemoveEnemyListeners() {
    EventManager::RemoveListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, ZOMBIE_KILLED_HANDLER);
    EventManager::RemoveListener<Boss&>(ZombieEvents::BOSS_KILLED, this, BOSS_KILLED_HANDLER);
    EventManager::RemoveListener<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, ZOMBIE_HIT_HANDLER);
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
