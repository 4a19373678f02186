#pragma once

#include "core/EventManager.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StatisticsManager.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bulwark::test {

/// One raised event as the fixture's recorder saw it.
struct Raised {
    std::string name;
    int value = 0;        ///< int payload (or float seconds rounded down)
    double gameTime = 0.0;
};

/// An engine with the mission's managers on one object and a small stage table: stages of 3, 4 and
/// 5 waves of `zombiesPerWave` weakest zombies, each wave run by its own fresh default game mode.
class MissionFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    /// Replaces the table: one entry per stage, its wave count; zombies per wave; rewards 100, 200, ...
    void MakeTable(const std::vector<int>& waveCounts, int zombiesPerWave = 2);
    /// Steps whole frames for `seconds` of real time.
    void Run(float seconds);
    /// Starts the stage routine of the mission on its component.
    void StartStage();
    /// Kills (through the wave's game mode) every zombie of the current wave.
    void ClearCurrentWave();
    /// Records every raise of `name` (int, float or no payload).
    void RecordInt(const std::string& name);
    void RecordFloat(const std::string& name);
    void Record(const std::string& name);
    [[nodiscard]] std::vector<Raised> Of(const std::string& name) const;
    [[nodiscard]] std::size_t Count(const std::string& name) const { return Of(name).size(); }

    std::unique_ptr<engine::Engine> m_Engine;
    MissionManager* m_Mission = nullptr;
    StageController* m_Stages = nullptr;
    StatisticsManager* m_Statistics = nullptr;
    std::vector<Raised> m_Raised;

private:
    int m_NextHandler = 1;
};

} // namespace bulwark::test
