#pragma once

#include "core/ManagerBase.h"

#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

/// The stage cinematics: the stage start (fade, platform into place, cameras to play) and the two
/// stage endings (back to the map, the cleared stage's statue). Takes part in the loading protocol.
class CinematicManager final : public ManagerBase {
public:
    /// Seconds the screen fader takes to cover or uncover the screen.
    static constexpr float FADE_DURATION = 1.0f;
    static constexpr float GAME_PLATFORM_MOVEMENT_DURATION = 3.0f;
    static constexpr float GAME_PLATFORM_MOVEMENT_OFFSET = 3.0f;
    static constexpr float CAMERA_MOVE_TO_STAGE_DURATION = 0.5f;
    /// Where the platform waits while a bonus stage is played.
    static constexpr glm::vec3 GAMEPLATFORM_OFFMAP_POSITION{500.0f, 500.0f, 500.0f};

    /// A stage cinematic is running.
    static inline bool IsCinematicActive = false;
    /// The new-stage ending is running.
    static inline bool IsNewStageCinematicActive = false;

    /// Fades, puts the platform at the stage (off the map for a bonus stage) and hands over to play.
    engine::Routine AnimateStageStart();
    /// The ending of a stage cleared for the first time (the counters already point past it).
    engine::Routine AnimateNewStageEnd();
    /// The ending of a stage played again.
    engine::Routine AnimateOldStageEnd();

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine StageEndPreamble();
    engine::Routine StageEndPostamble();
    void OnMainSceneLoaded();
    void OnBonusStageStarted();
    void OnStageSelected(int stageIndex);
    void OnBonusStageSelected(int bonusStageIndex);
    void OnAbortGame();
    void OnBonusStageLeft();
    void FindSceneObjects();
    void PutPlatform(const glm::vec3& position);
    void MoveMenuCameraTo(const glm::vec3& position);
    [[nodiscard]] glm::vec3 FurthestStageCenter() const;
    [[nodiscard]] glm::vec3 CurrentStageCenter() const;

    engine::Handle<engine::SceneObject> gamePlatform;
    engine::Handle<engine::SceneObject> skyDome;
    engine::Handle<engine::SceneObject> m_MenuCamera;
    bool m_Listening = false;
};

} // namespace bulwark
