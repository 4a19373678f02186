#pragma once

#include "core/EventManager.h"
#include "core/Managers.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementTrack.h"
#include "progression/IAchievementSlot.h"
#include "weapons/WeaponInfo.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/resources/JsonReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::test {

/// Records the prize slot calls of a screen part: the looks shown and the slots hidden.
template <typename Display>
class FakePrizeSlots : public Display {
public:
    explicit FakePrizeSlots(int slots = 3) : m_Looks(static_cast<std::size_t>(slots)) {}

    [[nodiscard]] int PrizeSlotCount() const override { return static_cast<int>(m_Looks.size()); }
    void FillPrizeSlot(int index, const PrizeLook& look) override {
        if (index >= 0 && index < PrizeSlotCount()) {
            m_Looks[static_cast<std::size_t>(index)] = look;
        }
    }
    void HidePrizeSlot(int index) override {
        if (index >= 0 && index < PrizeSlotCount()) {
            m_Looks[static_cast<std::size_t>(index)].reset();
        }
    }

    /// The look of each slot; empty when hidden.
    std::vector<std::optional<PrizeLook>> m_Looks;
};

using FakePrizeDisplay = FakePrizeSlots<IPrizeDisplay>;

/// A list slot that remembers what its entry last wrote.
class FakeAchievementSlot final : public FakePrizeSlots<IAchievementSlot> {
public:
    void SetIcon(std::string_view picture) override { icon = picture; }
    void SetNameText(std::string_view text) override { name = text; }
    void SetDescriptionText(std::string_view text) override { description = text; }
    void SetProgressText(std::string_view text) override { progress = text; }
    void SetProgress(float current, float max) override {
        barCurrent = current;
        barMax = max;
    }
    void SetFinishTextEnabled(bool enabled) override { finishShown = enabled; }
    void SetClaimButtonShown(bool shown) override { claimShown = shown; }
    void SetClaimButtonInteractable(bool interactable) override { claimInteractable = interactable; }
    void StartBounce() override { bouncing = true; }
    void StopBounce() override { bouncing = false; }

    std::string icon, name, description, progress;
    float barCurrent = -1.0f, barMax = -1.0f;
    bool finishShown = false, claimShown = false, claimInteractable = false, bouncing = false;
};

/// The in-game tracker, remembering what its track wrote.
class FakeTracker final : public FakePrizeSlots<IAchievementTracker> {
public:
    void SetDescriptionText(std::string_view text) override { description = text; }
    void SetProgressText(std::string_view text) override { progress = text; }
    void SetProgress(float current, float max, const engine::Vec4& barColor) override {
        barCurrent = current;
        barMax = max;
        color = barColor;
    }

    std::string description, progress;
    float barCurrent = -1.0f, barMax = -1.0f;
    engine::Vec4 color{0.0f};
};

/// The achievement manager on a root scene, published in the registry and initialised over real
/// frames, with the game's weapons (item prizes name them).
class AchievementFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        WeaponInfo::ClearCacheForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            m_Manager = &scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
        });
        Managers::AchievementManager = engine::Handle<AchievementManager>(m_Manager);
        m_Manager->StartRoutine(m_Manager->Init());
        for (int i = 0; i < 3 && !m_Manager->IsReady(); ++i) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_Manager->IsReady());
    }
    void TearDown() override {
        m_Engine.reset();
        Managers::AchievementManager = {};
        EventManager::ResetForTesting();
        WeaponInfo::ClearCacheForTesting();
    }

    /// A track built from its JSON text, initialised against the fixture's manager.
    static std::shared_ptr<AchievementTrack> MakeTrack(const std::string& json, const std::string& name = "Test") {
        const nlohmann::json document = nlohmann::json::parse(json);
        engine::JsonContext context(name + ".json", name, true);
        auto track = AchievementTrack::Create(engine::JsonReader(document, context, ""), name);
        context.CheckUnknownFields();
        return track;
    }

    /// Sets one counter of the manager, as a restored save would.
    void SetCounter(std::int32_t AchievementSaveData::*counter, std::int32_t value) {
        auto data = std::any_cast<AchievementSaveData>(m_Manager->GetData());
        data.*counter = value;
        m_Manager->StartRoutine(m_Manager->UpdateData(data));
    }
    void SetLevel(AchievementIdentifier identifier, int level) { m_Manager->UpdateAchievementTrackLevel(identifier, level); }
    /// `count` more kills, announced as the manager announces them (before the store).
    void AddKills(int count) {
        const int old = m_Manager->GetKillCount();
        EventManager::NotifyEvent<int, int>(AchievementEvents::ON_MAX_KILL_COUNT_INCREASE, old, old + count);
        SetCounter(&AchievementSaveData::killCount, old + count);
    }

    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    AchievementManager* m_Manager = nullptr;
};

} // namespace bulwark::test
