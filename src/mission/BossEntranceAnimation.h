#pragma once

#include "core/EventSubscription.h"
#include "mission/CinematicSupport.h"
#include "mission/CustomAnimation.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {
class Animator;
class AudioSource;
class Camera;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

/// The frame shared by the boss entrances: fade to the entrance's own camera, put the boss at its
/// start, play the entrance (`Perform`, the part each kind does its own way), fade back to play.
/// Raises "WAVE_ENTRANCE_ANIMATION_STARTED", "WAVE_ENTRANCE_FINISH_FADEIN_STARTED" (with the boss's
/// transform) and "WAVE_ENTRANCE_ANIMATION_FINISHED".
///
/// The start and end points are designer transforms; where none is set, the boss points of the
/// stage being played ("BossStartPoint<i>", "BossTargetPoint<i>") are looked up by name. Fades wait
/// in real time (the fader's clock); the boss's motion runs in game time, with its animator.
///
/// "ABORT_GAME" during an entrance ends it at once (the map takes over); "RESTART_WAVE" ends it and
/// hands the picture back to play. A boss destroyed mid-entrance ends it early. One entrance runs
/// at a time per component.
class BossEntranceAnimation : public CustomAnimation {
public:
    /// Id of the tweens an entrance starts (an interrupted entrance completes them).
    static constexpr std::string_view TWEEN_ID = "BossEntrance";
    /// Rotation of the entrance camera's shake on a heavy landing, as the design sets it.
    static constexpr float CAMERA_SHAKE_DURATION = 1.0f;
    static constexpr float CAMERA_SHAKE_STRENGTH = 8.0f;
    static constexpr int CAMERA_SHAKE_VIBRATO = 10;
    static constexpr float CAMERA_SHAKE_RANDOMNESS = 90.0f;

    // Designer wiring.
    engine::Handle<engine::Camera> animationCamera;
    engine::Handle<engine::AudioSource> audioSource;
    engine::AudioClipPtr screamClip;
    /// Where the boss appears; empty: the stage's "BossStartPoint<i>".
    engine::Handle<engine::SceneObject> mobStartTransform;
    /// Seconds the boss's turn clip plays before the turn is applied. [Limit: >= 0]
    float ROTATE_DURATION = 0.3f;
    /// Seconds of the taunt. [Limit: >= 0]
    float TAUNT_DURATION = 0.3f;
    /// With true the entrance camera is placed for each entrance at `cameraOffset` in the frame of
    /// the end point, looking at the boss's chest (from high enough to look over the base's walls);
    /// with false it stays where the designer put it.
    bool frameShotFromEndPoint = false;
    engine::Vec3 cameraOffset{0.0f, 6.0f, 11.0f};
    /// Height above the end point that the framed camera looks at.
    float cameraLookHeight = 2.0f;

    /// The boss being introduced, while an entrance runs.
    engine::Handle<engine::SceneObject> bossObject;

    engine::Routine Initialize(engine::SceneObject& boss) final;
    [[nodiscard]] bool IsRunning() const noexcept final { return m_Running; }

protected:
    /// Resolved start and end poses of the current entrance (world).
    struct Pose {
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// Steps between the fade to the entrance camera and the fade back (game time).
    virtual engine::Routine Perform() = 0;
    /// Called when the boss is put at its start, before the fade back to the scene.
    virtual void PrepareBoss(engine::SceneObject& boss) { (void)boss; }
    /// The designer's end transform of this kind (empty: the stage's boss target point).
    [[nodiscard]] virtual engine::SceneObject* DesignerEndTransform() const = 0;
    /// Called when an entrance ends or is cut short.
    virtual void OnEntranceEnded() {}

    [[nodiscard]] engine::SceneObject* Boss() const noexcept { return bossObject.Get(); }
    [[nodiscard]] engine::Animator* BossAnimator() const noexcept { return m_BossAnimator.Get(); }
    [[nodiscard]] const Pose& StartPose() const noexcept { return m_Start; }
    [[nodiscard]] const Pose& EndPose() const noexcept { return m_End; }
    /// Sets a trigger of the boss's animator, if it has one.
    void SetBossTrigger(std::string_view trigger);
    /// Plays `clip` once on the audio source (a missing source or clip is reported once).
    void PlayOnce(const engine::AudioClipPtr& clip, std::string_view what);
    /// Turns the boss by `degrees` about the world up axis (positive: to its right).
    void TurnBoss(float degrees);
    void ShakeCamera();

    cinematic::MissingLog m_Missing{"BossEntranceAnimation"};

    void OnDestroy() override;

private:
    class Guard;

    void ResolvePoses(engine::SceneObject& boss);
    void FrameShot();
    void SetCameraEnabled(bool enabled);
    void AddAbortListeners();
    void OnAbortGame();
    void OnRestartWave();
    void CutShort(bool backToPlay);
    /// Puts everything the entrance touched back: camera off, tweens at their ends, listeners gone.
    void Cleanup();

    engine::Handle<engine::Animator> m_BossAnimator;
    Pose m_Start;
    Pose m_End;
    bool m_Running = false;
    EventSubscriptions<2> m_AbortSubscriptions;
    bool m_StartedRaised = false;
    bool m_ScreenDark = false;
};

} // namespace bulwark
