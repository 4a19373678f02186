#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "mission/CinematicSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The stage cinematics: the stage start (fade, platform into place, cameras to play) and the two
/// stage endings back to the map (a first clear drops the stage's statue and flies the camera to the
/// next stage). Also keeps the platform and the map camera on the right stage between cinematics.
/// Takes part in the loading protocol.
///
/// Fades wait in real time, like the fader they wait for; the motion in the world (platform,
/// statue, camera flights) runs in game time like the rest of play. A cinematic whose routine is
/// stopped (its owner deactivated or destroyed, or StopRoutine) leaves its tweens at their ends and
/// clears IsCinematicActive / IsNewStageCinematicActive.
class CinematicManager final : public ManagerBase {
public:
    /// Seconds the screen fader takes to cover or uncover the screen.
    static constexpr float FADE_DURATION = cinematic::FADE_DURATION;
    /// Seconds and units of the platform's sinking and rising in the new-stage ending.
    static constexpr float GAME_PLATFORM_MOVEMENT_DURATION = 3.0f;
    static constexpr float GAME_PLATFORM_MOVEMENT_OFFSET = 3.0f;
    /// Seconds of the map camera's flight to a stage chosen on the map.
    static constexpr float CAMERA_MOVE_TO_STAGE_DURATION = 0.5f;
    /// Where the platform waits while a bonus stage is played.
    static constexpr glm::vec3 GAMEPLATFORM_OFFMAP_POSITION{500.0f, 500.0f, 500.0f};
    /// Timings of the new-stage ending, in seconds of game time.
    static constexpr float STATUE_FALL_DURATION = 0.75f;
    static constexpr float STATUE_LANDING_WAIT = 0.2f;
    static constexpr float STATUE_SOUND_WAIT = 0.5f;
    static constexpr float CAMERA_SHAKE_DURATION = 1.0f;
    static constexpr float CAMERA_SHAKE_STRENGTH = 8.0f;
    static constexpr int CAMERA_SHAKE_VIBRATO = 10;
    static constexpr float CAMERA_SHAKE_RANDOMNESS = 90.0f;
    static constexpr float CAMERA_MOVE_TO_NEXT_STAGE_DURATION = 3.0f;
    /// Depth below the cleared stage's centre at which the statue's dust bursts.
    static constexpr float DUST_EFFECT_DEPTH = 8.5f;
    /// Units the built-in map panning may go past the outermost stages' camera positions.
    static constexpr float MAP_CAMERA_MARGIN = 15.0f;
    /// Id of every tween a stage cinematic starts (a stopped cinematic completes them).
    static constexpr std::string_view TWEEN_ID = "CinematicManager";

    /// A stage cinematic is running.
    static inline bool IsCinematicActive = false;
    /// The new-stage ending is running.
    static inline bool IsNewStageCinematicActive = false;

    /// Designer wiring: the source and clip of the falling statue's sound (optional).
    engine::Handle<engine::AudioSource> cinematicAudioSource;
    engine::AudioClipPtr statueAudioClip;

    /// Fades, puts the platform at the stage (off the map for a bonus stage) and hands over to play.
    /// Run and awaited by the mission's stage starts.
    engine::Routine AnimateStageStart();
    /// The ending of a stage cleared for the first time (the mission's counters already point past it).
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
    void EnsureBossEntrances();
    void EnsureMapCameraMovement();
    void PutPlatform(const glm::vec3& position);
    void PutMenuCamera(const glm::vec3& position);
    void MoveMenuCameraTo(const glm::vec3& position);
    void PlayStatueSound();
    void PlayDustEffect(const glm::vec3& position);
    [[nodiscard]] bool HasStages() const;
    [[nodiscard]] glm::vec3 FurthestStageCenter() const;
    [[nodiscard]] glm::vec3 CurrentStageCenter() const;
    /// The stage whose last wave was just cleared: the stage of the wave before the current one
    /// (after the last stage of all the current stage is still the last one, so "the current stage
    /// minus one" would name the wrong stage).
    [[nodiscard]] int ClearedStageIndex() const;
    [[nodiscard]] static glm::vec3 CameraPositionOf(const glm::vec3& stageCenter);

    engine::Handle<engine::SceneObject> gamePlatform;
    engine::Handle<engine::SceneObject> skyDome;
    engine::Handle<engine::SceneObject> m_MenuCamera;
    cinematic::MissingLog m_Missing{"CinematicManager"};
    EventSubscriptions<7> m_Subscriptions;
};

} // namespace bulwark
