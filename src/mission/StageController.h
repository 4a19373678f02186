#pragma once

#include "core/EventSubscription.h"
#include "enemies/WaveData.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
class SceneObject;
} // namespace engine

namespace bulwark {

class BaseFeature;
class GameMode;

/// The stage table and every question about it. Waves are numbered globally: the wave lists of the
/// stages, in stage order, form one sequence. Also places the statues of cleared stages on the map
/// and switches the HUD and the player's options for bonus stages.
///
/// The table comes from the designer assets in "Stages/" (one file per stage, in file-name order,
/// bonus stages in "Stages/Bonus/") and the stage map layout (stage centres, statues, boss points);
/// both are read when the component is created.
class StageController final : public engine::Component {
public:
    /// One ordinary stage (StageController.StageData).
    struct StageData {
        std::vector<WaveData> waveDatas;
        /// Place on the map; also the stage's identity (centres are at least 0.1 apart).
        glm::vec3 stageCenter{0.0f};
        /// Name of the statue shown once the stage is cleared, and the object once found.
        std::string statueName;
        engine::Handle<engine::SceneObject> statue;
        std::shared_ptr<BaseFeature> feature;
        /// Where a boss of this stage stands.
        glm::vec3 bossLocation{0.0f};
        /// Money paid when the stage is cleared for the first time.
        int stageReward = 0;

        /// Same stage: centres less than 0.1 apart.
        [[nodiscard]] bool Equals(const StageData& other) const noexcept;
        /// Reads the gameplay part of a stage asset (waves, reward, feature).
        static StageData FromJson(const engine::JsonReader& reader);
    };

    /// One bonus stage (StageController.BonusStageData).
    struct BonusStageData {
        struct BonusStageOptions {
            bool movementEnabled = false;
            bool rotationEnabled = true;
        };
        int index = 0;
        glm::vec3 stageCenter{0.0f};
        glm::vec3 characterStartLocation{0.0f};
        float characterStartRotationY = 0.0f;
        std::shared_ptr<BaseFeature> feature;
        WaveData waveData;
        BonusStageOptions options;
        glm::vec2 rotationConstraintX{0.0f};
        glm::vec2 rotationConstraintY{0.0f};

        static BonusStageData FromJson(const engine::JsonReader& reader);
    };

    /// Input of the authoring operation `AssignWaveDatas` (StageController.StageAssignData).
    struct StageAssignData {
        std::vector<SpawnDirection> spawnDirections; ///< blocked in every wave of the stage
        std::shared_ptr<GameMode> gameMode;
        int stageIndex = 0;
        /// How many zombies of the types WEAKEST .. HARD_ARMOR_RUNNING the stage holds in total.
        int zombieD1Count = 0;
        int zombieD2Count = 0;
        int zombieD3Count = 0;
        int zombieD4Count = 0;
        int zombieD5Count = 0;
        int zombieD6Count = 0;
        int zombieD7Count = 0;
        int waveCount = 1;      ///< [Limit: >= 1]
        int minZombieCount = 0; ///< the least zombies a wave may have

        static StageAssignData FromJson(const engine::JsonReader& reader);
    };

    /// A stage and the position of a wave in it (the answer of `GetStageData`).
    struct StagePosition {
        const StageData* stage = nullptr;
        int stageIndex = 0;
        int position = 0;
    };

    /// Height above its stage centre at which a statue waits until the stage is cleared.
    static constexpr float STATUE_GROUND_OFFSET = 78.0f;
    /// Offset from a stage centre at which the map camera looks at the stage.
    static constexpr glm::vec3 CameraLookupOffset{-8.0f, 110.0f, 63.0f};

    /// Names of HUD elements hidden during bonus stages, and of those shown only then.
    std::vector<std::string> redundantBonusUIElementNames;
    std::vector<std::string> bonusUIElementNames;

    /// Replaces the stage table (tests and authoring tools). Stage centres must be 0.1 apart.
    void SetStageDatas(std::vector<StageData> stages, std::vector<BonusStageData> bonusStages = {});
    [[nodiscard]] const std::vector<StageData>& StageDatas() const noexcept { return m_StageDatas; }

    [[nodiscard]] int StageCount() const noexcept { return static_cast<int>(m_StageDatas.size()); }
    [[nodiscard]] int BonusStageCount() const noexcept { return static_cast<int>(m_BonusStageDatas.size()); }
    /// Waves of all stages together.
    [[nodiscard]] int TotalWaveCount() const noexcept;

    /// The stage that holds `waveIndex` and the wave's position in it. Past the last wave: the last
    /// stage at min(its wave count, the remainder). Asserts a table with at least one stage.
    [[nodiscard]] StagePosition GetStageData(int waveIndex) const;
    /// The stage of the mission's current wave.
    [[nodiscard]] StagePosition CurrentStageData() const;
    /// The stage of the furthest wave reached.
    [[nodiscard]] StagePosition FinalPlayedStageData() const;
    /// The stage before the current one; for the first stage, the last.
    [[nodiscard]] const StageData& PreviousStageData() const;
    [[nodiscard]] const StageData& GetStageDataFromIndex(int stageIndex) const;
    [[nodiscard]] const BonusStageData& GetBonusStageDataFromIndex(int bonusStageIndex) const;
    /// Index of the first stage equal to `stage`, or -1.
    [[nodiscard]] int GetStageIndex(const StageData& stage) const;
    /// The wave data of a global wave index. Asserts a real wave (not past the last one).
    [[nodiscard]] const WaveData& RetrieveWave(int waveIndex) const;
    [[nodiscard]] const WaveData& RetrieveBonusStageWave(int bonusStageIndex) const;
    /// Global index of the first wave of a stage: the waves of all stages before it.
    [[nodiscard]] int RetrieveFirstWaveOfStage(int stageIndex) const;
    [[nodiscard]] int GetStageIndexOfWave(int wave) const;
    /// The current wave is the last of its stage.
    [[nodiscard]] bool IsLastWave() const;
    /// Clears the current wave (developer entry point).
    void EndWave();

    /// Finds the bonus-stage HUD elements and the movement joystick; called once at start-up.
    void CacheUIElements();
    void SetStatuePositions();
    void SetCurrentStatueVisibility(bool visible);
    void SetPreviousStatueVisibility(bool visible);
    void UpdateUIForBonusStage();
    void UpdateUIForDefault();
    void ApplyOptions(const BonusStageData::BonusStageOptions& options);
    void RevertOptions(const BonusStageData::BonusStageOptions& options);

    /// Authoring: fills the waves of stage `assign.stageIndex` from the zombie counts (random
    /// draws from the shared generator). Not used during play.
    void AssignWaveDatas(const StageAssignData& assign);
    /// The waves `AssignWaveDatas` makes, without touching any table.
    [[nodiscard]] static std::vector<WaveData> BuildWaveDatas(const StageAssignData& assign);

    /// Reads the designer's stage table and the stage map layout (throws a ResourceError on bad data).
    void LoadStageTable();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void HideAllStatues();
    void OnStageConstructed();
    void OnAbortGame();
    [[nodiscard]] engine::SceneObject* Statue(StageData& stage);
    void SetStatueActive(StageData& stage, bool active);

    std::vector<StageData> m_StageDatas;
    std::vector<BonusStageData> m_BonusStageDatas;
    std::vector<engine::Handle<engine::SceneObject>> redundantBonusUIElements;
    std::vector<engine::Handle<engine::SceneObject>> bonusUIElements;
    engine::Handle<engine::SceneObject> movementJoystick;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
