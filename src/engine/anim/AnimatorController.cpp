/*
 * Collects parameters, states and transitions as named descriptions, then turns them once into
 * tables linked by integer indices. The Add methods and SetDefaultState only store what they are
 * given, so names may refer to things added later. Compile resolves the names in dependency order:
 * parameters and states first, then the transitions that refer to both, then the default state.
 * Faulty entries are logged and dropped while the rest is kept.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/platform/Log.h"

#include <cassert>

namespace engine {

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    assert(!m_Compiled && "an animator controller is not changed once in use");
    m_Parameters.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string name, float value) {
    AddParameter({std::move(name), AnimatorParameterType::Float, value, 0, false});
}

void AnimatorController::AddInteger(std::string name, int value) {
    AddParameter({std::move(name), AnimatorParameterType::Int, 0.0f, value, false});
}

void AnimatorController::AddBool(std::string name, bool value) {
    AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, value});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false});
}

void AnimatorController::AddState(AnimatorState state) {
    // Compiled states hold pointers to the elements of m_States, so growing the vector after
    // Compile could reallocate it and leave them dangling. The assert catches this only in builds
    // without NDEBUG.
    assert(!m_Compiled && "an animator controller is not changed once in use");
    m_States.push_back(std::move(state));
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    assert(!m_Compiled && "an animator controller is not changed once in use");
    m_Transitions.push_back(std::move(transition));
}

void AnimatorController::SetDefaultState(std::string name) {
    assert(!m_Compiled && "an animator controller is not changed once in use");
    m_DefaultState = std::move(name);
}

// Builds into a local object and stores it in the mutable m_Compiled at the end; later calls
// return that same object, so references to it stay valid as long as the controller lives.
const AnimatorController::Compiled& AnimatorController::Compile() const {
    if (m_Compiled) {
        return *m_Compiled;
    }
    auto compiled = std::make_unique<Compiled>();
    for (const AnimatorParameter& parameter : m_Parameters) {
        if (compiled->parameterIndex.count(parameter.name) != 0) {
            Log::Warning("Animator controller '{}': parameter '{}' is declared twice; the first one counts", m_Name,
                         parameter.name);
            continue;
        }
        // The index is the size before the push, so it matches the slot filled next. Skipped
        // duplicates take no slot and leave no gap.
        compiled->parameterIndex.emplace(parameter.name, static_cast<int>(compiled->parameters.size()));
        compiled->parameters.push_back(parameter);
    }
    std::map<std::string, int, std::less<>> pathIndex;
    for (const AnimatorState& description : m_States) {
        if (compiled->stateIndex.count(description.name) != 0) {
            Log::Warning("Animator controller '{}': state '{}' is declared twice; the first one counts", m_Name,
                         description.name);
            continue;
        }
        State state;
        state.description = &description;
        if (description.clip) {
            for (const AnimationTrack& track : description.clip->Tracks()) {
                // Clips that pose the same part share one binding: if two states both animate path
                // "Arm" and it comes first, the first emplace adds it as 0 and the second finds
                // that 0, leaving partPaths with a single entry.
                auto [at, added] = pathIndex.emplace(track.path, static_cast<int>(compiled->partPaths.size()));
                if (added) {
                    compiled->partPaths.push_back(track.path);
                }
                state.tracks.push_back({at->second, &track});
            }
        }
        compiled->stateIndex.emplace(description.name, static_cast<int>(compiled->states.size()));
        compiled->states.push_back(std::move(state));
    }
    for (const AnimatorTransition& description : m_Transitions) {
        Transition transition;
        bool valid = true;
        // An empty source name leaves `from` at -1, which marks an any-state transition. An
        // unknown name also leaves -1, so `valid` must stop it from being taken for one.
        if (!description.from.empty()) {
            const auto from = compiled->stateIndex.find(description.from);
            if (from == compiled->stateIndex.end()) {
                Log::Warning("Animator controller '{}': transition from unknown state '{}' is ignored", m_Name,
                             description.from);
                valid = false;
            } else {
                transition.from = from->second;
            }
        }
        const auto to = compiled->stateIndex.find(description.to);
        if (to == compiled->stateIndex.end()) {
            Log::Warning("Animator controller '{}': transition to unknown state '{}' is ignored", m_Name, description.to);
            valid = false;
        } else {
            transition.to = to->second;
        }
        for (const AnimatorCondition& condition : description.conditions) {
            const auto parameter = compiled->parameterIndex.find(condition.parameter);
            if (parameter == compiled->parameterIndex.end()) {
                Log::Warning("Animator controller '{}': transition to '{}' tests unknown parameter '{}' and is ignored",
                             m_Name, description.to, condition.parameter);
                valid = false;
                // Goes on to the next condition, so one pass reports every unknown parameter of
                // the transition.
                continue;
            }
            transition.conditions.push_back({parameter->second, condition.mode, condition.threshold});
        }
        if (!valid) {
            continue;
        }
        transition.hasExitTime = description.hasExitTime;
        transition.exitTime = description.exitTime < 0.0f ? 0.0f : description.exitTime;
        // Negative durations become 0, and so does NaN, because the comparison is false for it.
        transition.duration = description.duration > 0.0f ? description.duration : 0.0f;
        transition.canTransitionToSelf = description.canTransitionToSelf;
        const int index = static_cast<int>(compiled->transitions.size());
        compiled->transitions.push_back(std::move(transition));
        // Reads the stored element because `transition` has been moved from. Indices are appended
        // in the order the transitions were added.
        if (compiled->transitions.back().from < 0) {
            compiled->anyStateTransitions.push_back(index);
        } else {
            compiled->states[static_cast<std::size_t>(compiled->transitions.back().from)].transitions.push_back(index);
        }
    }
    if (!compiled->states.empty()) {
        // The first description can't be a duplicate, so index 0 is m_States.front(), the name the
        // warning below prints. Without states the default stays -1.
        compiled->defaultState = 0;
        if (!m_DefaultState.empty()) {
            const auto found = compiled->stateIndex.find(m_DefaultState);
            if (found == compiled->stateIndex.end()) {
                Log::Warning("Animator controller '{}': default state '{}' does not exist; '{}' is used", m_Name,
                             m_DefaultState, m_States.front().name);
            } else {
                compiled->defaultState = found->second;
            }
        }
    }
    m_Compiled = std::move(compiled);
    return *m_Compiled;
}

} // namespace engine
