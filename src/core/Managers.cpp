#include "core/Managers.h"

#include "core/CommandManager.h"
#include "save/DataManager.h"
#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/ObjectManager.h"
#include "core/PreferencesManager.h"
#include "core/SceneController.h"
#include "core/events/LoadingEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"

#include "audio/AudioManager.h"
#include "player/Character.h"
#include "effects/HitEffectOptimized.h"
#include "effects/HitEffectsManager.h"
#include "player/InputManager.h"
#include "player/UnconstraintedDragManager.h"
#include "weapons/WeaponInfo.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "enemies/BonusZombieSpawnerController.h"
#include "enemies/SpawnManager.h"
#include "mission/CameraTransitionController.h"
#include "mission/CinematicManager.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StatisticsManager.h"
#include "progression/AchievementManager.h"
#include "progression/DailyTaskManager.h"
#include "ui/UIManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace bulwark {

std::unique_ptr<bulwark::LocalizationManager> Managers::LocalizationManager;

namespace {

constexpr float POLL_INTERVAL_SECONDS = 0.1f;
constexpr int TARGET_FRAME_RATE = 60;

template <typename T>
engine::Handle<T> OnObject(const engine::SceneObject& object) {
    return engine::Handle<T>(object.GetComponent<T>());
}

template <typename T>
engine::Handle<T> InChildren(const engine::SceneObject& object) {
    return engine::Handle<T>(object.GetComponentInChildren<T>(true));
}

template <typename T>
void Append(std::vector<engine::Handle<ManagerBase>>& list, const engine::Handle<T>& manager) {
    list.emplace_back(manager.Get());
}

} // namespace

Managers::~Managers() = default;

void Managers::OnCreate() {
    // A second bootstrap neither replaces the first nor goes away.
    if (s_Instance.Get() == nullptr) {
        s_Instance = engine::Handle<Managers>(this);
    }
    s_GameInit = false;
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    LocalizationManager = std::make_unique<bulwark::LocalizationManager>();
    PrepareCatalogues();
    m_ResetSubscription = EventManager::Subscribe(SaveEvents::GAME_RESET, this, &Managers::GameReset);

    FindManagers();

    m_Managers.clear();
    Append(m_Managers, MissionManager);
    Append(m_Managers, ObjectManager);
    Append(m_Managers, InventoryManager);
    Append(m_Managers, SceneController);
    Append(m_Managers, CommandManager);
    Append(m_Managers, AudioManager);
    Append(m_Managers, UIManager);
    Append(m_Managers, EconomyManager);
    Append(m_Managers, AchievementManager);
    Append(m_Managers, DailyTaskManager);
    Append(m_Managers, CinematicManager);
    Append(m_Managers, SpawnManager);
    Append(m_Managers, StatisticsManager);
    // The save manager is last: the start-up relies on that position.
    Append(m_Managers, DataManager);

    StartRoutine(StartUp());
}

void Managers::FindManagers() {
    const engine::SceneObject& self = GetSceneObject();

    MissionManager = OnObject<bulwark::MissionManager>(self);
    DataManager = OnObject<bulwark::DataManager>(self);
    ObjectManager = OnObject<bulwark::ObjectManager>(self);
    SceneController = OnObject<bulwark::SceneController>(self);
    HitEffectsManager = OnObject<bulwark::HitEffectsManager>(self);
    InventoryManager = OnObject<bulwark::InventoryManager>(self);
    CommandManager = OnObject<bulwark::CommandManager>(self);
    EconomyManager = OnObject<bulwark::EconomyManager>(self);

    InputManager = InChildren<bulwark::InputManager>(self);
    UnconstraintedDragManager = InChildren<bulwark::UnconstraintedDragManager>(self);
    AudioManager = InChildren<bulwark::AudioManager>(self);
    SpawnManager = InChildren<bulwark::SpawnManager>(self);
    UIManager = InChildren<bulwark::UIManager>(self);
    AchievementManager = InChildren<bulwark::AchievementManager>(self);
    DailyTaskManager = InChildren<bulwark::DailyTaskManager>(self);
    StageController = InChildren<bulwark::StageController>(self);
    CinematicManager = InChildren<bulwark::CinematicManager>(self);
    CameraTransitionController = InChildren<bulwark::CameraTransitionController>(self);
    StatisticsManager = InChildren<bulwark::StatisticsManager>(self);

    BonusZombieSpawnerController =
        engine::Handle<bulwark::BonusZombieSpawnerController>(
            engine::Engine::Get().FindObjectOfType<bulwark::BonusZombieSpawnerController>());
}

engine::Routine Managers::StartUp() {
    engine::AudioListener::SetVolume(0.0f);
    co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);

    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    const std::size_t count = m_Managers.size();
    m_WarnedStuck.assign(count, false);
    m_WaitStartedRealTime = engine::Time::RealTime();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // A missing manager is a scene-setup fault; the loading would wait for it forever.
        if (ManagerBase* manager = m_Managers[i].Get()) {
            StartRoutine(manager->Init());
        } else {
            engine::Log::ErrorWithStack("Managers: manager {} of the loading protocol is missing", i);
        }
    }
    std::size_t readyCount = 0;
    const auto countReady = [this] {
        std::size_t ready = 0;
        for (const auto& manager : m_Managers) {
            if (manager.Get() != nullptr && manager->IsReady()) {
                ++ready;
            }
        }
        return ready;
    };
    while (readyCount < count - 1) {
        const std::size_t ready = countReady();
        if (ready > readyCount) {
            EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, static_cast<int>(ready),
                                                static_cast<int>(count));
            readyCount = ready;
        }
        WarnAboutStuckManagers(0, count - 1);
        co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);
    }

    HideCharacterParts();

    ManagerBase* const saveManager = m_Managers.back().Get();
    if (saveManager != nullptr) {
        m_WaitStartedRealTime = engine::Time::RealTime();
        StartRoutine(saveManager->Init());
    } else {
        engine::Log::ErrorWithStack("Managers: the save manager is missing");
    }
    while (saveManager == nullptr || !saveManager->IsReady()) {
        WarnAboutStuckManagers(count - 1, count);
        co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);
    }

    InitAchievementTracks();
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED,
                                   engine::Prefs::GetInt(PreferencesManager::LANGUAGE_KEY, 0));
    WarmUpHitEffects();
    if (auto* input = InputManager.Get()) {
        input->AssignJoystick();
    }
    if (auto* stage = StageController.Get()) {
        stage->CacheUIElements();
    }
    if (auto* scenes = SceneController.Get()) {
        co_await scenes->FindAndLoadScene("StagedMap", false);
    }
    if (auto* mission = MissionManager.Get()) {
        mission->SetupTurrets();
    }
    if (engine::Prefs::GetInt(PreferencesManager::MAIN_SOUND_ENABLED_KEY, 1) != -1) {
        engine::AudioListener::SetVolume(1.0f);
    }
    s_GameInit = true;
}

void Managers::WarnAboutStuckManagers(std::size_t first, std::size_t last) {
    // The protocol has no time-out by design; a manager that never gets ready holds the start-up,
    // so say which one it is.
    if (engine::Time::RealTime() - m_WaitStartedRealTime < STUCK_MANAGER_WARNING_SECONDS) {
        return;
    }
    for (std::size_t i = first; i < last && i < m_Managers.size(); ++i) {
        ManagerBase* manager = m_Managers[i].Get();
        if (manager == nullptr || manager->IsReady() || m_WarnedStuck[i]) {
            continue;
        }
        m_WarnedStuck[i] = true;
        int status = 0;
        char* const readable = abi::__cxa_demangle(typeid(*manager).name(), nullptr, nullptr, &status);
        const std::string name = status == 0 && readable != nullptr ? readable : typeid(*manager).name();
        std::free(readable);
        engine::Log::Warning("Managers: {} (manager {} of the start-up) is still loading after {} s; the start-up waits for it",
                             name, i, STUCK_MANAGER_WARNING_SECONDS);
    }
}

void Managers::OnFrame() {
    if (!s_GameInit || m_IsGameSceneLoaded) {
        return;
    }
    if (auto* cameras = CameraTransitionController.Get()) {
        cameras->Initialize();
    }
    EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 1, 1);
    EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    m_IsGameSceneLoaded = true;
}

void Managers::OnDestroy() { m_ResetSubscription.Reset(); }

void Managers::GameReset() { StartRoutine(StartUp()); }

void Managers::PrepareCatalogues() {
    // Weapon catalogue maxima, unlock marks and display data. The turret catalogue joins here once it exists.
    WeaponInfo::PrepareCatalogue();
}

void Managers::HideCharacterParts() {
    if (Character* main = Character::Main()) {
        main->HideParts();
    }
}

void Managers::InitAchievementTracks() {
    // Every achievement track of the catalogue is initialised here once achievements exist.
}

void Managers::WarmUpHitEffects() {
    // Two pooled effects play once at the origin, so their first real use costs nothing extra.
    if (bulwark::ObjectManager* objects = ObjectManager.Get()) {
        for (const ParticleSystem kind : {ParticleSystem::DUST_EXPLOSION, ParticleSystem::SMALL_DUST_EXPLOSION}) {
            HitEffectOptimized& effect = objects->AvailableHitEffect();
            effect.Activate(engine::Vec3(0.0f));
            effect.PlayOne(static_cast<int>(kind));
        }
    }
}

} // namespace bulwark
