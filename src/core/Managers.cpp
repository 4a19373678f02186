/*
 * Drives the start-up as a coroutine that polls instead of blocking. OnCreate runs the CREATED
 * steps, which fill m_Managers, and starts StartUp. That routine starts the managers before the
 * last one in order, without waiting between them, polls until they are ready, then starts the
 * last one alone; registered steps run between these phases. Setting s_GameInit lets OnFrame
 * announce the end of loading once, and m_IsGameSceneLoaded then makes later runs, started by
 * GameReset, announce it themselves.
 */
#include "core/Managers.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/PreferencesManager.h"
#include "core/SceneController.h"
#include "core/events/LoadingEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Log.h"
#include "engine/platform/TypeName.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"

#include <typeinfo>

namespace bulwark {

// Defined here because deleting through a unique_ptr needs the complete class, which the header
// only forward-declares. The bulwark:: prefix picks the class over the member of the same name.
std::unique_ptr<bulwark::LocalizationManager> Managers::LocalizationManager;

namespace {

constexpr float POLL_INTERVAL_SECONDS = 0.1f;
constexpr int TARGET_FRAME_RATE = 60;

} // namespace

Managers::~Managers() = default;

void Managers::OnCreate() {
    // A second bootstrap neither replaces the first nor goes away.
    if (s_Instance.Get() == nullptr) {
        s_Instance = engine::Handle<Managers>(this);
    }
    s_GameInit = false;
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Created before the CREATED steps run, so they can already use it.
    LocalizationManager = std::make_unique<bulwark::LocalizationManager>();
    m_ResetSubscription = EventManager::Subscribe(SaveEvents::GAME_RESET, this, &Managers::GameReset);

    // The steps of this stage fill the registry and the loading order.
    RunStartUpSteps(StartUpStage::CREATED);

    StartRoutine(StartUp());
}

void Managers::AddToLoading(ManagerBase* manager) { m_Managers.emplace_back(manager); }

void Managers::AddStartUpStep(StartUpStage stage, std::function<void()> step) {
    m_StartUpSteps.push_back({stage, std::move(step)});
}

void Managers::RunStartUpSteps(StartUpStage stage) {
    // By index and on a copy: a step may add steps.
    for (std::size_t i = 0; i < m_StartUpSteps.size(); ++i) {
        if (m_StartUpSteps[i].stage == stage) {
            // A step that adds steps can reallocate the vector, which would destroy the function
            // while it runs. The size is read again on each pass, so a step added for the current
            // stage still runs in this call.
            const std::function<void()> run = m_StartUpSteps[i].run;
            run();
        }
    }
}

engine::Routine Managers::StartUp() {
    // Muted while loading; the volume comes back only after the MAP_LOADED steps.
    engine::AudioListener::SetVolume(0.0f);
    co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);

    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    if (m_Managers.empty()) {
        engine::Log::ErrorWithStack(
            "Managers: the loading protocol has no managers; the scene builder adds them");
        co_return;
    }
    // The save manager sits at index count - 1, so the loops below stop short of it. The empty
    // check above keeps this unsigned subtraction from wrapping; with a single manager both loops
    // are skipped and it starts at once.
    const std::size_t count = m_Managers.size();
    // Cleared on each run, so a reset can warn about the same manager again.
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
        // Progress is sent only when the number rises, not on each poll: with 5 managers, the
        // second one getting ready sends (2, 5).
        if (ready > readyCount) {
            EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, static_cast<int>(ready),
                                                static_cast<int>(count));
            readyCount = ready;
        }
        WarnAboutStuckManagers(0, count - 1);
        co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);
    }

    RunStartUpSteps(StartUpStage::MANAGERS_READY);

    ManagerBase* const saveManager = m_Managers.back().Get();
    if (saveManager != nullptr) {
        // Restarts the clock, so the save manager gets its own 10 seconds rather than what the
        // others left over.
        m_WaitStartedRealTime = engine::Time::RealTime();
        StartRoutine(saveManager->Init());
    } else {
        engine::Log::ErrorWithStack("Managers: the save manager is missing");
    }
    while (saveManager == nullptr || !saveManager->IsReady()) {
        WarnAboutStuckManagers(count - 1, count);
        co_await engine::WaitForSeconds(POLL_INTERVAL_SECONDS);
    }

    RunStartUpSteps(StartUpStage::SAVE_LOADED);
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED,
                                   engine::Prefs::GetInt(PreferencesManager::LANGUAGE_KEY, 0));
    RunStartUpSteps(StartUpStage::LANGUAGE_SET);
    if (auto* scenes = SceneController.Get()) {
        co_await scenes->FindAndLoadScene("StagedMap", false);
    }
    RunStartUpSteps(StartUpStage::MAP_LOADED);
    // Only a stored -1 keeps the game muted; a missing key reads as 1 and turns the sound on.
    if (engine::Prefs::GetInt(PreferencesManager::MAIN_SOUND_ENABLED_KEY, 1) != -1) {
        engine::AudioListener::SetVolume(1.0f);
    }
    // Opens the gate in OnFrame, so it must follow the MAP_LOADED steps.
    s_GameInit = true;
    // The frame hook announces the end of the first start-up only; a reset's start-up raised
    // "LOADING_STARTED" too, so it says here that its loading is over.
    if (m_IsGameSceneLoaded) {
        EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 1, 1);
        EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    }
}

void Managers::WarnAboutStuckManagers(std::size_t first, std::size_t last) {
    // The protocol has no time-out by design; a manager that never gets ready holds the start-up,
    // so say which one it is.
    if (engine::Time::RealTime() - m_WaitStartedRealTime < STUCK_MANAGER_WARNING_SECONDS) {
        return;
    }
    // The range is half-open: (0, count - 1) covers the managers before the save manager, (count -
    // 1, count) the save manager alone.
    for (std::size_t i = first; i < last && i < m_Managers.size(); ++i) {
        ManagerBase* manager = m_Managers[i].Get();
        if (manager == nullptr || manager->IsReady() || m_WarnedStuck[i]) {
            continue;
        }
        m_WarnedStuck[i] = true;
        engine::Log::Warning("Managers: {} (manager {} of the start-up) is still loading after {} s; the start-up waits for it",
                             engine::ReadableTypeName(typeid(*manager)), i, STUCK_MANAGER_WARNING_SECONDS);
    }
}

void Managers::OnFrame() {
    // Passes once, between the end of the first start-up and the flag set below.
    if (!s_GameInit || m_IsGameSceneLoaded) {
        return;
    }
    RunStartUpSteps(StartUpStage::FIRST_FRAME);
    EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 1, 1);
    EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    m_IsGameSceneLoaded = true;
}

void Managers::OnDestroy() { m_ResetSubscription.Reset(); }

void Managers::GameReset() { StartRoutine(StartUp()); }

} // namespace bulwark
