/*
 * Builds a running mission around a test: an engine whose "Managers" object carries the mission
 * and statistics components, with the stage controller on a child object. A test drives it by
 * stepping fixed frames, raising events and killing waves through their game modes, then reads
 * back what the recorders gathered in m_Raised. Listeners, manager pointers, caches and the time
 * scale outlive a single engine, so set-up and teardown put them back to a known state.
 */
#include "MissionFixture.h"

#include "core/Managers.h"
#include "mission/DefaultGameMode.h"
#include "mission/StageMapLayout.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace bulwark::test {

void MissionFixture::SetUp() {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Resources::SetStrict(true);
    EventManager::ResetForTesting();
    engine::Random::SetSeed(7);
    m_Engine = std::make_unique<engine::Engine>();
    engine::SceneObject& root = m_Engine->CreateObject("Managers");
    m_Stages = &root.CreateChild("StageController").AddComponent<StageController>();
    Managers::StageController = m_Stages;
    m_Mission = &root.AddComponent<MissionManager>();
    Managers::MissionManager = m_Mission;
    m_Statistics = &root.AddComponent<StatisticsManager>();
    Managers::StatisticsManager = m_Statistics;
    // Writes through m_Stages, so it has to follow the AddComponent above; the table is filled
    // before the routines below start.
    MakeTable({3, 4, 5});
    m_Mission->StartRoutine(m_Mission->Init());
    m_Statistics->StartRoutine(m_Statistics->Init());
    m_Mission->StartRoutine(m_Mission->UpdateData({}));
    m_Engine->Step(FRAME);
    m_Engine->Step(FRAME);
    // A fatal failure skips the test body but returns from this function alone, so a derived SetUp
    // still goes on with its own lines.
    ASSERT_TRUE(m_Mission->IsReady());
}

void MissionFixture::TearDown() {
    // The components go first; m_Mission, m_Stages and m_Statistics dangle from here on.
    m_Engine.reset();
    Managers::StageController.Reset();
    Managers::MissionManager.Reset();
    Managers::StatisticsManager.Reset();
    engine::Resources::ClearCache();
    StageMapLayout::ClearCache();
    EventManager::ResetForTesting();
    // Pausing tests can end with the global scale at 0, which would freeze the next test's
    // countdown.
    engine::Time::SetTimeScale(1.0f);
}

void MissionFixture::MakeTable(const std::vector<int>& waveCounts, int zombiesPerWave) {
    std::vector<StageController::StageData> stages;
    for (std::size_t i = 0; i < waveCounts.size(); ++i) {
        StageController::StageData stage;
        // For {3, 4, 5} the centres lie at x = 0, 10 and 20.
        stage.stageCenter = glm::vec3(static_cast<float>(i) * 10.0f, 0.0f, 0.0f);
        stage.stageReward = 100 * static_cast<int>(i + 1);
        for (int w = 0; w < waveCounts[i]; ++w) {
            WaveData wave;
            wave.waveZombieType.assign(static_cast<std::size_t>(zombiesPerWave), ZombieType::WEAKEST);
            wave.gameMode = std::make_shared<DefaultGameMode>();
            stage.waveDatas.push_back(std::move(wave));
        }
        stages.push_back(std::move(stage));
    }
    m_Stages->SetStageDatas(std::move(stages));
}

void MissionFixture::Run(float seconds) {
    // Rounds to the nearest frame because FRAME is inexact in binary: 0.1 s has to give 6 frames
    // even when the quotient lands just below 6.
    const int frames = static_cast<int>(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) {
        m_Engine->Step(FRAME);
    }
}

void MissionFixture::StartStage() { m_Mission->StartRoutine(m_Mission->StartGame()); }

void MissionFixture::ClearCurrentWave() {
    // Looked up once before the loop, because the last kill moves CurrentPlayedWave on to the next
    // wave.
    const WaveData& wave = m_Stages->RetrieveWave(m_Mission->CurrentPlayedWave());
    GameMode& mode = *wave.gameMode;
    for (std::size_t i = 0; i < wave.waveZombieType.size(); ++i) {
        mode.OnZombieSpawned(nullptr);
        mode.OnZombieKilled(nullptr);
    }
}

void MissionFixture::RecordInt(const std::string& name) {
    EventManager::AddListener<int>(name, this, HandlerId{static_cast<std::uint32_t>(m_NextHandler++)},
                                   [this, name](int value) {
                                       m_Raised.push_back({name, value, engine::Time::GameTime()});
                                   });
}

void MissionFixture::RecordFloat(const std::string& name) {
    EventManager::AddListener<float>(name, this, HandlerId{static_cast<std::uint32_t>(m_NextHandler++)},
                                     [this, name](float value) {
                                         m_Raised.push_back({name, static_cast<int>(value), engine::Time::GameTime()});
                                     });
}

void MissionFixture::Record(const std::string& name) {
    EventManager::AddListener(name, this, HandlerId{static_cast<std::uint32_t>(m_NextHandler++)},
                              [this, name] { m_Raised.push_back({name, 0, engine::Time::GameTime()}); });
}

std::vector<Raised> MissionFixture::Of(const std::string& name) const {
    std::vector<Raised> found;
    for (const Raised& raised : m_Raised) {
        if (raised.name == name) {
            found.push_back(raised);
        }
    }
    return found;
}

} // namespace bulwark::test
