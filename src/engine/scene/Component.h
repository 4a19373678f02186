#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {

class Collider;
class Engine;
class SceneObject;
class Transform;

/// Behaviour attached to a SceneObject. Every hook is optional and named after when it runs:
/// - OnCreate: once, when the component first belongs to an active object (at once when added to an
///   active object; after the whole scene is built when it comes from a scene builder).
/// - OnEnable / OnDisable: the object became active / inactive in the hierarchy, or the component was
///   enabled / disabled while its object is active. They always alternate, starting with OnEnable.
/// - OnStart: once, before the component's first OnFrame.
/// - OnFrame: each frame; OnLateFrame: each frame after all OnFrame calls, routines, tweens,
///   animation and navigation; OnPhysicsStep: each fixed physics step (1/50 s of game time).
/// - OnTriggerEnter: a collider entered a trigger collider of this object.
/// - OnAppPause(paused), OnAppQuit: app notifications; OnDestroy: before the component goes away.
/// Per-frame hooks run only while the component is enabled and its object active.
class Component : public Lifetime {
public:
    Component() = default;
    virtual ~Component();

    [[nodiscard]] SceneObject& GetSceneObject() const noexcept { return *m_Owner; }
    [[nodiscard]] Transform& GetTransform() const noexcept;

    [[nodiscard]] bool Enabled() const noexcept { return m_Enabled; }
    /// Enables or disables the component; calls OnEnable/OnDisable when its object is active.
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable: enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return m_IsEnabledNow; }

    /// Runs `routine` at once up to its first wait; the routine belongs to this component and stops
    /// when the component's object is deactivated or destroyed. Returns an empty handle (and warns)
    /// when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine started by this component; an ended or empty handle is ignored.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this component started.
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The default per-frame hooks mark the component as not needing the phase, so components that
    // do not override them cost nothing per frame after their first one.
    virtual void OnFrame() { m_WantsFrame = false; }
    virtual void OnLateFrame() { m_WantsLateFrame = false; }
    virtual void OnPhysicsStep() { m_WantsPhysicsStep = false; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_IsEnabledNow = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_PendingDestroy = false;
    bool m_WantsFrame = true;
    bool m_WantsLateFrame = true;
    bool m_WantsPhysicsStep = true;
    std::vector<RoutineHandle> m_Routines;
    std::size_t m_RoutinePruneSize = 16;
};

} // namespace engine
