/*
 * Sets up a daily-task manager on a small engine with fake screens and slots, so that tests can
 * drive it by events and by frames. SetUp resets the shared static services, fixes the clock,
 * loads the task catalogue and lets the manager's Init finish before a test begins. Tests then
 * load a record, raise events or step frames, and read the outcome from the tasks, the fake screen
 * or the record the manager would save. TearDown undoes the static settings, because they outlive
 * the fixture.
 */
#pragma once

#include "core/EventManager.h"
#include "core/EventSubscription.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskCountdown.h"
#include "progression/DailyTaskManager.h"
#include "progression/IAchievementSlot.h"
#include "progression/IDailyTaskScreen.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::test {

/// A list slot that remembers what its entry last showed.
class FakeTaskSlot final : public IAchievementSlot {
public:
    static constexpr int PRIZE_SLOTS = 3;

    [[nodiscard]] int PrizeSlotCount() const override { return PRIZE_SLOTS; }
    void FillPrizeSlot(int index, const PrizeLook& look) override {
        // An index outside 0 to 2 is ignored, which keeps the arrays in bounds.
        if (index >= 0 && index < PRIZE_SLOTS) {
            prizes[static_cast<std::size_t>(index)] = look;
            prizeShown[static_cast<std::size_t>(index)] = true;
        }
    }
    // Hiding clears the flag but leaves the last look in place, so check prizeShown before
    // trusting prizes.
    void HidePrizeSlot(int index) override {
        if (index >= 0 && index < PRIZE_SLOTS) {
            prizeShown[static_cast<std::size_t>(index)] = false;
        }
    }
    void SetIcon(std::string_view picture) override { icon = picture; }
    void SetNameText(std::string_view text) override { name = text; }
    void SetDescriptionText(std::string_view text) override { description = text; }
    void SetProgressText(std::string_view text) override { progressText = text; }
    // Stores a fraction, for example 2 of 3 as about 0.67. A max of zero or less gives 0 instead
    // of a division by zero. The starting value of -1 tells a slot not yet filled from one at no
    // progress.
    void SetProgress(float current, float max) override { progress = max > 0.0f ? current / max : 0.0f; }
    void SetFinishTextEnabled(bool enabled) override { finishShown = enabled; }
    void SetClaimButtonShown(bool shown) override { claimShown = shown; }
    void SetClaimButtonInteractable(bool interactable) override { claimInteractable = interactable; }
    void StartBounce() override { bouncing = true; }
    void StopBounce() override { bouncing = false; }

    std::string icon, name, description, progressText;
    float progress = -1.0f;
    bool finishShown = false;
    bool claimShown = false;
    bool claimInteractable = false;
    bool bouncing = false;
    std::array<PrizeLook, PRIZE_SLOTS> prizes{};
    std::array<bool, PRIZE_SLOTS> prizeShown{};
};

/// A daily-task screen that writes its countdown with the game's countdown texts and remembers
/// what the manager asked of it.
class FakeTaskScreen final : public IDailyTaskScreen {
public:
    explicit FakeTaskScreen(bool forCurrentDevice = true) : forCurrentDevice(forCurrentDevice) {}

    [[nodiscard]] bool IsForCurrentDevice() const override { return forCurrentDevice; }
    [[nodiscard]] bool IsOpen() const override { return open; }
    void RefillSlots() override { ++refills; }
    void UpdateProgressBar(float fraction) override { bar = fraction; }
    void UpdateClock(int hour, int minute, int second) override {
        // The arguments are the time of day, and At turns them into the time left until midnight:
        // 13:07:42 becomes 10, 52 and 18.
        const DailyTaskCountdown countdown = DailyTaskCountdown::At(hour, minute, second);
        hours = countdown.hours;
        minutes = countdown.minutes;
        seconds = countdown.seconds;
        ++clockUpdates;
    }
    // Keeps the time without touching the countdown texts, so a test can tell this call from
    // UpdateClock.
    void UpdateClockValues(int hour, int minute) override {
        rememberedHour = hour;
        rememberedMinute = minute;
        ++clockValueUpdates;
    }
    // Starts a new day on the screen, which includes dropping the claim on the bar prize.
    void ResetProgress() override {
        ++progressResets;
        claimed = false;
    }
    [[nodiscard]] bool HasClaimed() const override { return claimed; }
    void SetHasClaimed(bool hasClaimed) override { claimed = hasClaimed; }

    bool forCurrentDevice = true;
    bool open = false;
    bool claimed = false;
    int refills = 0;
    int clockUpdates = 0;
    int clockValueUpdates = 0;
    int progressResets = 0;
    int rememberedHour = -1;
    int rememberedMinute = -1;
    float bar = -1.0f;
    std::string hours, minutes, seconds;
};

/// The daily-task manager alone on a root scene, published in the registry, with the tasks of
/// `tests/progression/data/DailyTasks` (ids 0 kill ×3 for 30 points, 1 waves ×2 for 80, 2 advert
/// ×1 for 10) and the local clock fixed at `START` and advanced by the frames' real time.
class DailyTaskFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr std::string_view START = "2026-12-24T10:00:00";

    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        LocalizationManager::Refresh();
        // The clock takes its passing time from the engine, so stepping frames moves it on and the
        // tests don't depend on how fast they run.
        engine::Clock::SetRealTimeSource([] { return engine::Time::RealTime(); });
        ASSERT_TRUE(engine::Clock::Set(START).IsOk());
        DailyTask::LoadCatalogue(std::string(BULWARK_TEST_DATA_DIR) + "/DailyTasks");
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            m_Manager = &scene.CreateObject("DailyTaskManager").AddComponent<DailyTaskManager>();
        });
        // Published before Init starts, so code that runs during Init and looks in the registry
        // already finds the manager.
        Managers::DailyTaskManager = engine::Handle<DailyTaskManager>(m_Manager);
        m_Manager->AddTaskScreen(m_Screen);
        m_Manager->StartRoutine(m_Manager->Init());
        Steps(3);
        ASSERT_TRUE(m_Manager->IsReady());
        // Subscribed after Init, so save requests raised while starting up aren't counted.
        m_Saves = EventManager::Subscribe<>("SAVE_GAME_STATE", [this] { ++m_SaveRequests; });
    }
    void TearDown() override {
        m_Saves.Reset();
        m_Manager->RemoveTaskScreen(m_Screen);
        // The catalogue outlives the test, and a task keeps the slot it was put into. Slots are
        // locals of test bodies and gone by now, so the tasks must let go of them before another
        // event updates them.
        for (const auto& task : DailyTask::Catalogue()) {
            task->ClearSlot();
        }
        // Destroys the scene and the manager with it. m_Manager must not be used from here on,
        // which is why the screen is removed earlier.
        m_Engine.reset();
        Managers::DailyTaskManager = {};
        engine::Clock::UseSystemTime();
        engine::Clock::SetRealTimeSource(nullptr);
        engine::Resources::SetStrict(false);
        EventManager::ResetForTesting();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // Tests read the outcome straight after this call without stepping a frame. Load({}) passes an
    // empty std::any, which stands for having no save.
    void Load(std::any record) {
        m_Manager->StartRoutine(m_Manager->UpdateData(std::move(record)));
    }
    [[nodiscard]] DailyTaskManagerSaveData Saved() const {
        // The cast throws std::bad_any_cast if the manager hands out another type, so a changed
        // record type fails the test.
        return std::any_cast<DailyTaskManagerSaveData>(m_Manager->GetData());
    }
    // Looks the task up by id, not by position, and throws for an unknown one so that a mistyped
    // id can't go unnoticed.
    [[nodiscard]] static DailyTask& Task(int id) {
        for (const auto& task : DailyTask::Catalogue()) {
            if (task->TaskID() == id) {
                return *task;
            }
        }
        throw std::out_of_range("no test task " + std::to_string(id));
    }
    static void Raise(std::string_view name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            EventManager::NotifyEvent(name);
        }
    }

    // Declared before m_Engine, which uses it as a system: members are destroyed in reverse order,
    // so the input outlives the engine.
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    DailyTaskManager* m_Manager = nullptr;
    FakeTaskScreen m_Screen;
    EventSubscription m_Saves;
    int m_SaveRequests = 0;
};

} // namespace bulwark::test
