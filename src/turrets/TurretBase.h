#pragma once

#include "core/EventSubscription.h"
#include "turrets/TurretData.h"
#include "turrets/TurretEnums.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class ParticleEmitter;
class SceneObject;
class SphereCollider;
} // namespace engine

namespace bulwark {

class Mob;
class TargetDetector;
class TraceWriter;
class TurretInfo;

/// A turret on a slot: looks for a zombie in range every SEARCH_INTERVAL, turns toward it and fires
/// at it through its entry's fire model until the zombie is dead, gone or out of the firing sector.
/// The subclasses differ only in how they fire (`FireRoutine`).
///
/// Its object holds an AudioSource; its children the model (built by the slot, see TurretModel),
/// the muzzle with its flash and the detector (TargetDetector with a trigger SphereCollider). The
/// object stays inactive until a slot places an entry on it; activation starts the search,
/// deactivation stops every routine and clears the target.
class TurretBase : public engine::Component {
public:
    /// Game-time seconds between two searches for a target.
    static constexpr float SEARCH_INTERVAL = 0.3f;
    /// The turn ends once the forward direction and the direction to the target have at least this
    /// dot product (about 11.5 degrees apart).
    static constexpr float AIMED_DOT = 0.98f;

    // ---- designer data --------------------------------------------------------------------

    engine::Handle<TargetDetector> m_Detector;
    /// Where shots start.
    engine::Handle<engine::SceneObject> m_MuzzleTransform;
    engine::Handle<engine::ParticleEmitter> m_MuzzleFlash;
    /// Volume after a resume.
    float m_DefaultVolume = 0.075f;
    /// Largest turn per frame, radians.
    float m_RotationSpeed = 0.1f;
    /// Full width of the horizontal firing sector, degrees.
    float m_SweepingAreaAngle = 180.0f;
    /// A turret set up by hand with `test` configures itself from `info` in `Init()`.
    bool test = false;
    const TurretInfo* info = nullptr;

    // ---- operations -----------------------------------------------------------------------

    /// Prepares the turret once, before its first frame: the sector's pivot is the current forward
    /// direction; finds the model, the audio source and the detector's sphere; listens to the
    /// pause and resume events.
    void Init();
    /// Configures the turret for a placed entry (called while its object is inactive): model,
    /// muzzle, position, detector radius, shots per cycle, pause between cycles and fire clips.
    void Init(TurretData data);

    /// The placed entry; a turret that was never configured has none (`HasData`) and this throws
    /// `std::logic_error` naming the turret.
    [[nodiscard]] const TurretData& Data() const;
    [[nodiscard]] bool HasData() const noexcept { return m_Data.has_value(); }
    /// The fire type this turret object serves (its index on the slot).
    [[nodiscard]] virtual FireType GetFireType() const noexcept = 0;

    void OnGamePaused();
    void OnGameResumed();

    /// Whether `target` lies in the horizontal firing sector around the pivot.
    [[nodiscard]] bool IsEligibile(const engine::Vec3& target) const;
    /// Takes `zombie` as target and starts the attack, unless the turret already has a target or
    /// is not active.
    void TargetInRange(Mob& zombie);

    /// The current target, or nullptr.
    [[nodiscard]] Mob* Target() const noexcept;
    [[nodiscard]] const engine::Vec3& SweepingAreaPivot() const noexcept { return m_SweepingAreaPivot; }
    [[nodiscard]] std::int32_t BulletCountPerFire() const noexcept { return m_BulletCountPerFire; }
    /// Seconds between two fire cycles: 1 / attackSpeed.
    [[nodiscard]] float WaitInterval() const noexcept { return m_WaitInterval; }
    [[nodiscard]] engine::AudioSource* GetAudioSource() const noexcept;
    [[nodiscard]] engine::SphereCollider* DetectorCollider() const noexcept;
    /// The child holding the turret model, or nullptr before `Init()`.
    [[nodiscard]] engine::SceneObject* Model() const noexcept;

protected:
    virtual void PreFire() {}
    virtual void PostFire() {}
    /// Fires at the target until it is no longer valid.
    virtual engine::Routine FireRoutine() = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Turns toward `target` a step per frame until aimed; clears the target and ends when `target`
    /// is gone or leaves the sector.
    engine::Routine TurnRoutine(engine::Handle<engine::SceneObject> target);
    /// Turns toward the target's aim centre.
    engine::Routine TurnToTarget();
    /// The target exists, its object is active and it is alive.
    [[nodiscard]] bool TargetIsValid() const;
    /// One shot of the fire model at the target (nothing without a fire model or target).
    void Shoot();
    void ClearTarget() noexcept;

    engine::Handle<engine::AudioSource> m_AudioSource;
    /// The entry's fire clips, found at placement.
    std::vector<engine::AudioClipPtr> m_FireClips;
    /// The pause between two fire cycles (WaitInterval).
    engine::WaitForSeconds m_CycleWait{1.0f};

private:
    engine::Routine SearchRoutine();
    engine::Routine AttackRoutine();

    std::optional<TurretData> m_Data;
    engine::Handle<Mob> m_Target;
    std::int32_t m_BulletCountPerFire = 1;
    float m_WaitInterval = 1.0f;
    engine::Handle<engine::SceneObject> m_Model;
    engine::Handle<engine::SphereCollider> m_DetectorCollider;
    engine::Vec3 m_SweepingAreaPivot{0.0f, 0.0f, 1.0f};
    engine::WaitForSeconds m_SearchWait{SEARCH_INTERVAL};
    EventSubscriptions<6> m_Listeners;
};

/// Trace form: {"Turret": slot id} (-1 before a placement).
void WriteTraceValue(TraceWriter& writer, const TurretBase& turret);

} // namespace bulwark
