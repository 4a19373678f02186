#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept { return m_Owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    if (!m_Owner->ActiveInHierarchy() || m_PendingDestroy) {
        return;
    }
    Engine& engine = Engine::Get();
    if (enabled) {
        engine.CreateAndEnable(*this);
    } else {
        engine.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_Owner->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object \"{}\" is inactive", m_Owner->Name());
        return {};
    }
    RoutineScheduler& scheduler = Engine::Get().Routines();
    // Forget handles of routines that have ended so the list stays short on long-lived components;
    // pruning only when the list has doubled keeps starting a routine O(1) amortised.
    if (m_Routines.size() >= m_RoutinePruneSize) {
        std::erase_if(m_Routines, [&](const RoutineHandle& handle) { return !scheduler.IsRunning(handle); });
        m_RoutinePruneSize = std::max<std::size_t>(16, m_Routines.size() * 2);
    }
    // Known before the routine first runs, so that it can stop itself through its owner.
    const RoutineHandle handle = scheduler.Create(std::move(routine), Handle<Component>(this));
    m_Routines.push_back(handle);
    scheduler.Run(handle);
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    if (std::find(m_Routines.begin(), m_Routines.end(), handle) != m_Routines.end()) {
        Engine::Get().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    RoutineScheduler& scheduler = Engine::Get().Routines();
    const std::vector<RoutineHandle> routines = std::move(m_Routines);
    m_Routines.clear();
    for (const RoutineHandle& handle : routines) {
        scheduler.Stop(handle);
    }
}

} // namespace engine
