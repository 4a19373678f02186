/*
 * Runs a turret's cycle of searching, turning and firing. While the turret is enabled,
 * SearchRoutine polls the detector and passes a find to TargetInRange, which stores it in m_Target
 * and starts AttackRoutine; that turns the turret, runs the subclass's FireRoutine and clears the
 * target so that the search can pick again. m_Target links these routines: while it is set, no new
 * attack starts. Init() has to run before Init(TurretData), which uses the detector sphere found
 * there.
 */
#include "turrets/TurretBase.h"

#include "audio/GameSounds.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/Layers.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "enemies/Mob.h"
#include "turrets/FireModel.h"
#include "turrets/TargetDetector.h"
#include "turrets/TurretModel.h"
#include "turrets/TurretStyle.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/EnumNames.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bulwark {
namespace {

std::string Describe(const TurretData& data) {
    return fmt::format("{} (id {}, level {}, {}, slot {})", data.TurretName(), data.Data().turretID,
                       engine::EnumName(data.GetTurretLevel()), engine::EnumName(data.GetFireType()),
                       data.SaveData().locationIndex);
}

/// `from` turned toward `to` (both unit length) by at most `maxRadians`.
engine::Vec3 RotateTowards(const engine::Vec3& from, const engine::Vec3& to, float maxRadians) {
    // Rounding can push the dot product of unit vectors slightly past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // The second test keeps the division below away from a zero angle when maxRadians is tiny or
    // negative.
    if (angle <= maxRadians || angle <= 1e-6f) {
        return to;
    }
    const engine::Quat full = glm::rotation(from, to);
    // With 0.5 radians to go and a limit of 0.1, slerp covers 0.1 / 0.5 = 0.2 of the full
    // rotation.
    return glm::normalize(glm::slerp(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), full, maxRadians / angle) * from);
}

} // namespace

void TurretBase::Init() {
    // Taken once, before the turret has turned toward anything, so the sector stays fixed while
    // the forward direction follows targets.
    m_SweepingAreaPivot = GetTransform().Forward();
    m_Model = GetSceneObject().Find(TurretModel::MODEL_OBJECT);
    m_AudioSource = GetSceneObject().GetComponent<engine::AudioSource>();
    m_DetectorCollider =
        m_Detector ? m_Detector->GetSceneObject().GetComponent<engine::SphereCollider>() : nullptr;
    // Game over mutes the turret just as a pause does, so a new stage, a restarted wave and a
    // second chance must bring the sound back as well as a resume.
    m_Listeners = {
        EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &TurretBase::OnGamePaused),
        EventManager::Subscribe(MissionEvents::GAME_OVER, this, &TurretBase::OnGamePaused),
        EventManager::Subscribe(MissionEvents::RESUME_GAME, this, &TurretBase::OnGameResumed),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &TurretBase::OnGameResumed),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &TurretBase::OnGameResumed),
        EventManager::Subscribe(MissionEvents::CONTINUE_SECOND_CHANCE, this, &TurretBase::OnGameResumed),
    };
    if (test && info) {
        Init(TurretData(*info));
    }
}

void TurretBase::Init(TurretData data) {
    engine::Log::DebugWithStack("Stack trace for init: ");
    m_Data = std::move(data);
    // The argument has been moved from; from here on the stored entry is read.
    const TurretData& placed = *m_Data;
    const std::string described = Describe(placed);
    engine::Log::Debug("TurretBase.Init: data1 = {}", described);

    StyleTurretObject(GetSceneObject(), placed.TurretMesh(), placed.TurretMaterial(), placed.TurretName());
    // Looked up again after the styling, so that the rotation and scale below reach the model
    // child present now.
    m_Model = GetSceneObject().Find(TurretModel::MODEL_OBJECT);
    engine::Log::Debug("TurretBase.Init: data2 = {}", described);
    engine::Log::Debug("TurretBase.Init: data3 = {}", described);

    if (m_MuzzleTransform) {
        m_MuzzleTransform->GetTransform().SetLocalPosition(placed.MuzzlePosition());
    }
    if (m_MuzzleFlash) {
        m_MuzzleFlash->GetTransform().SetLocalPosition(placed.MuzzlePosition());
    }
    engine::Log::Debug("TurretBase.Init: data4 = {}", described);

    m_BulletCountPerFire = placed.BulletPerFire();
    engine::Log::Debug("TurretBase.Init: data5 = {}", described);

    GetTransform().SetLocalPosition(placed.TurretPosition());
    engine::Log::Debug("TurretBase.Init: data6 = {}", described);
    if (m_Model) {
        m_Model->GetTransform().SetLocalEulerAngles(placed.TurretRotationAngles());
    }
    engine::Log::Debug("TurretBase.Init: data7 = {}", described);
    if (m_Model) {
        m_Model->GetTransform().SetLocalScale(placed.TurretScale());
    }
    engine::Log::Debug("TurretBase.Init: data8 = {}", described);

    if (m_DetectorCollider) {
        m_DetectorCollider->SetRadius(placed.AttackRange());
    }
    engine::Log::Debug("TurretBase.Init: data9 = {}", described);

    // An attack speed of 2.5 gives a pause of 0.4 seconds; the speed must be above zero.
    m_WaitInterval = 1.0f / placed.AttackSpeed();
    m_CycleWait.seconds = m_WaitInterval;
    engine::Log::Debug("TurretBase.Init: data10 = {}", described);

    // Emptied first, because a turret object placed a second time would otherwise keep the clips
    // of its former entry. Names for which the library returns no clip are left out, so the list
    // can be shorter than the entry's.
    m_FireClips.clear();
    for (const std::string& clip : placed.FireClips()) {
        if (engine::AudioClipPtr found = GameSounds::Library().Get(clip)) {
            m_FireClips.push_back(std::move(found));
        }
    }
}

const TurretData& TurretBase::Data() const {
    if (!m_Data) {
        throw std::logic_error("TurretBase::Data: turret '" + GetSceneObject().Path() +
                               "' has no placed entry");
    }
    return *m_Data;
}

// Just the volume changes here; the routines and the target are left as they are.
void TurretBase::OnGamePaused() {
    if (m_AudioSource) {
        m_AudioSource->SetVolume(0.0f);
    }
}

void TurretBase::OnGameResumed() {
    if (m_AudioSource) {
        m_AudioSource->SetVolume(m_DefaultVolume);
    }
}

// Compares directions on the ground plane and ignores range. With the pivot at (0, 0, 1), a target
// offset of (3, 5, 4) flattens to (0.6, 0, 0.8), a cosine of 0.8 or about 37 degrees, which lies
// within the 90 degrees a 180-degree sector allows on either side.
bool TurretBase::IsEligibile(const engine::Vec3& target) const {
    engine::Vec3 toTarget = target - GetTransform().Position();
    engine::Vec3 pivot = m_SweepingAreaPivot;
    toTarget.y = 0.0f;
    pivot.y = 0.0f;
    if (glm::length(toTarget) < 1e-5f || glm::length(pivot) < 1e-5f) {
        return false; // straight above or below: no horizontal direction to judge
    }
    const float cosine = std::clamp(glm::dot(glm::normalize(toTarget), glm::normalize(pivot)), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= m_SweepingAreaAngle * 0.5f;
}

void TurretBase::TargetInRange(Mob& zombie) {
    if (m_Target || !IsActiveAndEnabled()) {
        return;
    }
    // Stored before the routine starts, because TurnToTarget ends at once when there is no target.
    m_Target = zombie;
    StartRoutine(AttackRoutine());
}

Mob* TurretBase::Target() const noexcept { return m_Target.Get(); }

engine::AudioSource* TurretBase::GetAudioSource() const noexcept { return m_AudioSource.Get(); }

engine::SphereCollider* TurretBase::DetectorCollider() const noexcept { return m_DetectorCollider.Get(); }

engine::SceneObject* TurretBase::Model() const noexcept { return m_Model.Get(); }

void TurretBase::OnEnable() { StartRoutine(SearchRoutine()); }

void TurretBase::OnDisable() {
    // A target kept over a deactivation would block the search after the next activation, as the
    // attack routine that clears it is no longer running.
    ClearTarget();
    // A sale or an upgrade can end a burst sequence midway; the flash must not resume with the object.
    if (m_MuzzleFlash) {
        m_MuzzleFlash->Stop();
    }
}

engine::Routine TurretBase::SearchRoutine() {
    while (true) {
        // Waiting comes first, so a turret just activated looks for its first target after one
        // interval. The loop keeps running during an attack but skips the physics query while a
        // target is held.
        co_await m_SearchWait;
        if (!m_Target && m_Detector) {
            if (Mob* zombie = m_Detector->ClosestTargetInRange()) {
                TargetInRange(*zombie);
            }
        }
    }
}

engine::Routine TurretBase::AttackRoutine() {
    co_await TurnToTarget();
    // TurnToTarget clears the target when it is lost during the turn; then nothing is fired.
    if (m_Target) {
        co_await FireRoutine();
    }
    ClearTarget();
}

engine::Routine TurretBase::TurnToTarget() {
    Mob* target = Target();
    if (!target) {
        co_return;
    }
    // Falls back to the zombie's own object when it has no aim transform.
    engine::Transform* aim = target->ZombieAimTransform();
    co_await TurnRoutine(aim ? aim->GetSceneObject() : target->GetSceneObject());
}

engine::Routine TurretBase::TurnRoutine(engine::Handle<engine::SceneObject> target) {
    while (true) {
        co_await engine::EndOfFrame{};
        // Checked again before each step, since the target can be destroyed or walk out of the
        // sector between frames.
        if (!target || !IsEligibile(target->GetTransform().Position())) {
            ClearTarget();
            co_return;
        }
        engine::Transform& transform = GetTransform();
        const engine::Vec3 offset = target->GetTransform().Position() - transform.Position();
        if (glm::length(offset) < 1e-5f) {
            co_return; // standing on the target: nothing to turn to
        }
        const engine::Vec3 direction = glm::normalize(offset);
        const engine::Vec3 forward = transform.Forward();
        // The step is per frame and not scaled by frame time. Facing a still target a quarter turn
        // away (1.571 radians), a step of 0.1 needs 15 frames: before the last one 0.171 is left,
        // inside the 0.2 or so that AIMED_DOT allows.
        const engine::Vec3 turned = RotateTowards(forward, direction, m_RotationSpeed);
        transform.LookAt(transform.Position() + turned);
        // Tests the forward direction from before this step, so the closing step is still applied
        // and leaves the turret nearer to the target than the threshold asks.
        if (glm::dot(direction, forward) >= AIMED_DOT) {
            co_return;
        }
    }
}

bool TurretBase::TargetIsValid() const {
    const Mob* target = Target();
    // A handle that still resolves is not enough: the zombie's object may be inactive, or the
    // zombie dead while its object remains.
    return target && target->GetSceneObject().ActiveInHierarchy() && target->IsAlive();
}

void TurretBase::Shoot() {
    Mob* target = Target();
    const FireModel* fireModel = m_Data ? m_Data->GetFireModel() : nullptr;
    if (!target || !fireModel || !m_MuzzleTransform) {
        return;
    }
    // Passes the target's own object and not its aim centre, because a fire model may look for the
    // Mob component on it, as the swarm model does.
    fireModel->InitiateFire(m_MuzzleTransform->GetTransform(), Layers::BULLET_COLLISION_LAYER,
                            m_Data->Accuracy(), m_Data->BulletPerFire(), m_Data->Damage(),
                            target->GetSceneObject());
}

void TurretBase::ClearTarget() noexcept { m_Target.Reset(); }

void WriteTraceValue(TraceWriter& writer, const TurretBase& turret) {
    // Data() throws without an entry, so HasData is asked first.
    writer.Entity("Turret", turret.HasData() ? turret.Data().SaveData().locationIndex : -1);
}

} // namespace bulwark
