/*
 * Plays the state machine of a controller on the parts of a model. Parameters, the current state
 * and the fade are kept here per animator, while the compiled controller is only read. Each Update
 * advances the normalised time, queues the events passed, takes at most one transition, writes the
 * pose and calls the event callbacks last. Bind resolves the part paths on the first Update or
 * play and records the rest poses that stand in for missing keys. m_Parameters and m_Bindings are
 * addressed by the controller's indices, so a new controller resets both.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// CurrentStateName returns a reference, so the answer for no state needs a string that outlives
// the call.
const std::string NO_STATE;

const char* TypeName(AnimatorParameterType type) noexcept {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "integer";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() {
    if (m_Registered) {
        // Current() rather than Get(), which would ask for a new system during engine teardown.
        if (AnimationSystem* system = AnimationSystem::Current()) {
            system->Remove(*this);
        }
    }
}

// Null without a controller. The helpers called from Update dereference it untested, because
// Update returns early in that case.
const AnimatorController::Compiled* Animator::Machine() const noexcept {
    return m_Controller ? &m_Controller->Compile() : nullptr;
}

std::string Animator::OwnerName() const { return GetSceneObject().Name(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // The bindings follow the old controller's part list; clearing m_Bound makes the next Update
    // or play resolve the new one.
    m_Bindings.clear();
    m_Bound = false;
    ResetToDefaults();
}

// Speed, registered callbacks, reported warnings and bindings are left alone; only the progress of
// the state machine starts over.
void Animator::ResetToDefaults() {
    const auto* machine = Machine();
    m_Parameters.clear();
    m_State = -1;
    m_NormalizedTime = 0.0f;
    m_FadeDuration = 0.0f;
    m_FadeElapsed = 0.0f;
    m_PendingEvents.clear();
    if (!machine) {
        return;
    }
    // One value per parameter in the controller's order, so parameterIndex also addresses
    // m_Parameters.
    for (const AnimatorParameter& parameter : machine->parameters) {
        ParameterValue value;
        value.floatValue = parameter.defaultFloat;
        value.intValue = parameter.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        value.boolValue = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        m_Parameters.push_back(value);
    }
    m_State = machine->defaultState;
    // The default state does not pass through EnterState, so the flag for an event at time 0 is
    // set here.
    m_JustEntered = true;
}

void Animator::OnEnable() {
    // The flag keeps the system from listing this animator twice.
    if (!m_Registered) {
        AnimationSystem::Get().Add(*this);
        m_Registered = true;
    }
    // A pooled model starts over; parts keep their binding.
    const bool bound = m_Bound;
    ResetToDefaults();
    m_Bound = bound;
}

void Animator::OnDisable() {
    if (m_Registered) {
        if (AnimationSystem* system = AnimationSystem::Current()) {
            system->Remove(*this);
        }
        m_Registered = false;
    }
}

// ---- Parameters ----

Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                  const char* action) {
    // Lookup for the setters: the name must exist with exactly the given type, otherwise the call
    // is ignored and reported.
    const auto* machine = Machine();
    if (!machine) {
        return nullptr;
    }
    const auto found = machine->parameterIndex.find(name);
    const bool exists = found != machine->parameterIndex.end();
    const bool matches = exists && machine->parameters[static_cast<std::size_t>(found->second)].type == type;
    if (!matches) {
        // The key joins action and name, as in "SetFloat:Speed", so a call repeated each frame
        // logs once while another setter on the same name still logs.
        const std::string key = std::string(action) + ":" + std::string(name);
        if (m_Reported.insert(key).second) {
            if (exists) {
                Log::Warning("Animator on '{}': parameter '{}' of controller '{}' is a {}, not a {}; {} ignored",
                             OwnerName(), name, m_Controller->Name(),
                             TypeName(machine->parameters[static_cast<std::size_t>(found->second)].type),
                             TypeName(type), action);
            } else {
                Log::Warning("Animator on '{}': controller '{}' has no parameter '{}'; {} ignored", OwnerName(),
                             m_Controller->Name(), name, action);
            }
        }
        return nullptr;
    }
    return &m_Parameters[static_cast<std::size_t>(found->second)];
}

// Lookup for the getters: a miss gives null without a warning, which lets GetBool try two types in
// turn.
const Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    const auto* machine = Machine();
    if (!machine) {
        return nullptr;
    }
    const auto found = machine->parameterIndex.find(name);
    if (found == machine->parameterIndex.end() ||
        machine->parameters[static_cast<std::size_t>(found->second)].type != type) {
        return nullptr;
    }
    return &m_Parameters[static_cast<std::size_t>(found->second)];
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Float, "SetFloat")) {
        parameter->floatValue = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Int, "SetInteger")) {
        parameter->intValue = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Bool, "SetBool")) {
        parameter->boolValue = value;
    }
}

// The flag stays set until a transition that tests it is taken, ResetTrigger clears it or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        parameter->boolValue = false;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Float);
    return parameter ? parameter->floatValue : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Int);
    return parameter ? parameter->intValue : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, AnimatorParameterType::Bool);
    if (!parameter) {
        // A trigger reads as true while it is still waiting to be used.
        parameter = FindParameter(name, AnimatorParameterType::Trigger);
    }
    return parameter && parameter->boolValue;
}

bool Animator::HasParameter(std::string_view name) const {
    const auto* machine = Machine();
    return machine && machine->parameterIndex.count(name) != 0;
}

// ---- States ----

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = FindState(stateName);
    if (state >= 0) {
        // The time has no upper limit: a looping state wraps it, so 1.25 shows phase 0.25, and
        // other states hold their end. NaN, infinite and negative values become 0.
        EnterState(state, 0.0f, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
    }
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    const int state = FindState(stateName);
    if (state >= 0) {
        EnterState(state, std::isfinite(duration) ? duration : 0.0f, 0.0f);
    }
}

int Animator::FindState(std::string_view stateName) {
    const auto* machine = Machine();
    if (!machine) {
        return -1;
    }
    const auto found = machine->stateIndex.find(stateName);
    if (found == machine->stateIndex.end()) {
        if (m_Reported.insert("state:" + std::string(stateName)).second) {
            Log::Warning("Animator on '{}': controller '{}' has no state '{}'; play ignored", OwnerName(),
                         m_Controller->Name(), stateName);
        }
        return -1;
    }
    return found->second;
}

// During a fade this is already the name of the state being faded to.
const std::string& Animator::CurrentStateName() const noexcept {
    const auto* machine = Machine();
    if (!machine || m_State < 0) {
        return NO_STATE;
    }
    return machine->states[static_cast<std::size_t>(m_State)].description->name;
}

// The index test keeps an animator without a state from matching NO_STATE.
bool Animator::IsInState(std::string_view stateName) const noexcept { return m_State >= 0 && CurrentStateName() == stateName; }

// Negative, NaN and infinite speeds become 0, which stops play and fades, while Update still tests
// the transitions.
void Animator::SetSpeed(float speed) { m_Speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

void Animator::RegisterEvent(std::string eventName, std::function<void()> callback) {
    // A second callback for the same name replaces the first.
    m_EventCallbacks[std::move(eventName)] = std::move(callback);
}

void Animator::UnregisterEvent(std::string_view eventName) {
    const auto found = m_EventCallbacks.find(eventName);
    if (found != m_EventCallbacks.end()) {
        m_EventCallbacks.erase(found);
    }
}

// Must run before the controller's first pose is written, since the transforms are read here as
// the rest pose.
void Animator::Bind() {
    m_Bound = true;
    const auto* machine = Machine();
    // Same length and order as partPaths, because the compiled tracks address bindings by index; a
    // part that is not found keeps its empty entry.
    m_Bindings.assign(machine ? machine->partPaths.size() : 0, Binding{});
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        const std::string& path = machine->partPaths[i];
        SceneObject* part = path.empty() ? &GetSceneObject() : GetSceneObject().Find(path);
        if (!part) {
            Log::Warning("Animator on '{}': controller '{}' poses part '{}', which does not exist; it is skipped",
                         OwnerName(), m_Controller->Name(), path);
            continue;
        }
        Binding& binding = m_Bindings[i];
        binding.part = part;
        binding.transform = &part->GetTransform();
        binding.restPosition = binding.transform->LocalPosition();
        binding.restRotation = binding.transform->LocalRotation();
        binding.restScale = binding.transform->LocalScale();
    }
    m_FadeFrom.assign(m_Bindings.size(), Pose{});
    m_Target.assign(m_Bindings.size(), Pose{});
}

// Shared by Play, CrossFade and TakeTransition. Entering the current state again restarts it.
void Animator::EnterState(int state, float fadeDuration, float normalizedTime) {
    if (!m_Bound) {
        Bind();
    }
    m_State = state;
    m_NormalizedTime = normalizedTime;
    m_JustEntered = true;
    m_FadeElapsed = 0.0f;
    // Negative and NaN durations become exactly 0, which the equality test below depends on.
    m_FadeDuration = fadeDuration > 0.0f ? fadeDuration : 0.0f;
    // The blend starts from the pose the parts have now, wherever it came from.
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        if (const Transform* transform = m_Bindings[i].part ? m_Bindings[i].transform : nullptr) {
            m_FadeFrom[i] = {transform->LocalPosition(), transform->LocalRotation(), transform->LocalScale()};
        }
    }
    if (m_FadeDuration == 0.0f) {
        // Parts the new state does not pose go back to their rest pose at once.
        for (Binding& binding : m_Bindings) {
            if (binding.part) {
                binding.transform->SetLocalPosition(binding.restPosition);
                binding.transform->SetLocalRotation(binding.restRotation);
                binding.transform->SetLocalScale(binding.restScale);
            }
        }
    }
}

// ---- The frame ----

bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    // All conditions must hold; a transition without conditions passes at once.
    const auto& parameters = Machine()->parameters;
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameter);
        const ParameterValue& value = m_Parameters[index];
        const AnimatorParameterType type = parameters[index].type;
        // Greater and Less compare integers as floats, so an integer 3 is above a threshold of
        // 2.5.
        const float number = type == AnimatorParameterType::Float ? value.floatValue : static_cast<float>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Integers compare with the truncated threshold, so 2 equals a threshold of 2.7.
            // Floats need exact equality.
            holds = type == AnimatorParameterType::Float ? value.floatValue == condition.threshold
                                                         : value.intValue == static_cast<int>(condition.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = type == AnimatorParameterType::Float ? value.floatValue != condition.threshold
                                                         : value.intValue != static_cast<int>(condition.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& transition, float previous,
                               float current) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const auto& state = Machine()->states[static_cast<std::size_t>(m_State)];
    if (!state.description->loop) {
        // Stays true once reached, so conditions that come to hold later can still trigger the
        // transition.
        return current >= transition.exitTime;
    }
    // A looping state passes its exit time once per loop: was exitTime + k crossed this frame?
    const float before = previous - transition.exitTime;
    // With exitTime 0.75, a step from 0.5 to 0.8 gives -0.25 and 0.05 and counts. From 0.8 to 0.9
    // both floors are 0, so it does not. From 1.7 to 1.8 gives 0.95 and 1.05, so the floor rises
    // and it counts again.
    const float after = current - transition.exitTime;
    return after >= 0.0f && (before < 0.0f || std::floor(after) > std::floor(before));
}

void Animator::TakeTransition(const AnimatorController::Transition& transition) {
    // Triggers are used up by the transition that tests them.
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameter);
        if (Machine()->parameters[index].type == AnimatorParameterType::Trigger) {
            m_Parameters[index].boolValue = false;
        }
    }
    // The new state starts at time 0; time played beyond the exit time is not carried over.
    EnterState(transition.to, transition.duration, 0.0f);
}

// Only queues; FireEvents calls the callbacks after the pose is written. Each entry carries
// m_State, since a transition may change it before then.
void Animator::CollectEvents(float previous, float current) {
    const auto& state = Machine()->states[static_cast<std::size_t>(m_State)];
    const AnimationClip* clip = state.description->clip.get();
    // Events fire in (previous, current]; the first update of a state also takes its very start.
    const bool fromStart = m_JustEntered;
    m_JustEntered = false;
    if (!clip || current <= previous) {
        return;
    }
    auto passed = [&](float time) { return (time > previous || (fromStart && time >= previous)) && time <= current; };
    for (const AnimationEvent& event : clip->Events()) {
        if (!state.description->loop) {
            if (passed(event.normalizedTime)) {
                m_PendingEvents.push_back({&event.name, m_State});
            }
            continue;
        }
        // Every repetition k of the event that play passed: loops fire it each time round.
        for (float k = std::max(0.0f, std::floor(previous - event.normalizedTime)); event.normalizedTime + k <= current;
             k += 1.0f) {
            // For an event at 0.25 and a step from 1.2 to 2.3, k starts at floor(0.95) = 0: 0.25
            // is rejected, 1.25 and 2.25 are queued, and 3.25 ends the loop.
            if (passed(event.normalizedTime + k)) {
                m_PendingEvents.push_back({&event.name, m_State});
            }
        }
    }
}

void Animator::Update(float dt) {
    const auto* machine = Machine();
    if (!machine || m_State < 0) {
        return;
    }
    if (!m_Bound) {
        Bind();
    }
    const float step = dt * m_Speed;
    const auto& state = machine->states[static_cast<std::size_t>(m_State)];
    // Without a clip, one unit of normalised time is one second at state speed 1.
    const float length = state.description->clip ? state.description->clip->Length() : 1.0f;
    const float previous = m_NormalizedTime;
    // A step of 0.5 s at state speed 1 in a 2 s clip adds 0.25. The value keeps growing past 1;
    // WritePose wraps or clamps it.
    m_NormalizedTime += step * state.description->speed / length;
    // Comes before the transitions, so events at the end of a state are queued even when the state
    // is left in this same update.
    CollectEvents(previous, m_NormalizedTime);
    if (m_FadeDuration > 0.0f) {
        // Fades follow the animator's speed but not the state's.
        m_FadeElapsed += step;
    }

    const AnimatorController::Transition* taken = nullptr;
    // Any-state transitions come first and ignore exit times; in both lists the first match wins.
    for (const int index : machine->anyStateTransitions) {
        const auto& transition = machine->transitions[static_cast<std::size_t>(index)];
        // Without the test against m_State, a bool that stays true would restart the target state
        // every update.
        if ((transition.to != m_State || transition.canTransitionToSelf) && ConditionsHold(transition)) {
            taken = &transition;
            break;
        }
    }
    if (!taken) {
        for (const int index : state.transitions) {
            const auto& transition = machine->transitions[static_cast<std::size_t>(index)];
            if (ExitTimeReached(transition, previous, m_NormalizedTime) && ConditionsHold(transition)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken) {
        TakeTransition(*taken);
    }
    // Follows the transition, so a switch without a fade shows the new state in this update and
    // not the rest pose EnterState left.
    WritePose();
    // Comes last, because a callback may change the state, the controller or the parameters, and
    // nothing after it in Update depends on them.
    FireEvents();
}

void Animator::WritePose() {
    const auto& state = Machine()->states[static_cast<std::size_t>(m_State)];
    const AnimationClip* clip = state.description->clip.get();
    const bool fading = m_FadeDuration > 0.0f;
    if (!clip && !fading) {
        return;
    }
    float clipTime = 0.0f;
    if (clip) {
        // At 2.3 a looping state shows phase 0.3; any other state stays at 1, the clip's end.
        const float phase = state.description->loop ? m_NormalizedTime - std::floor(m_NormalizedTime)
                                                    : std::min(m_NormalizedTime, 1.0f);
        clipTime = phase * clip->Length();
    }
    // Rest is the target for parts the state has no track for; the loop over the tracks overwrites
    // the others.
    if (fading) {
        for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
            const Binding& binding = m_Bindings[i];
            m_Target[i] = {binding.restPosition, binding.restRotation, binding.restScale};
        }
    }
    for (const AnimatorController::BoundTrack& bound : state.tracks) {
        const Binding& binding = m_Bindings[static_cast<std::size_t>(bound.binding)];
        if (!binding.part) {
            continue;
        }
        const AnimationTrack& track = *bound.track;
        // Starting from rest, not from the current pose, keeps values of an earlier state out of
        // channels without keys.
        Pose pose{binding.restPosition, binding.restRotation, binding.restScale};
        if (!track.positionKeys.empty()) {
            pose.position = AnimationClip::Sample(track.positionKeys, clipTime, track.interpolation);
        }
        if (!track.rotationKeys.empty()) {
            pose.rotation = AnimationClip::Sample(track.rotationKeys, clipTime, track.interpolation);
        }
        if (!track.scaleKeys.empty()) {
            pose.scale = AnimationClip::Sample(track.scaleKeys, clipTime, track.interpolation);
        }
        if (fading) {
            m_Target[static_cast<std::size_t>(bound.binding)] = pose;
        } else {
            binding.transform->SetLocalPosition(pose.position);
            binding.transform->SetLocalRotation(pose.rotation);
            binding.transform->SetLocalScale(pose.scale);
        }
    }
    if (!fading) {
        return;
    }
    // When a transition has just started the fade, m_FadeElapsed is 0 and the parts hold
    // m_FadeFrom; 0.1 s of a 0.4 s fade gives weight 0.25.
    const float weight = std::min(1.0f, m_FadeElapsed / m_FadeDuration);
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        const Binding& binding = m_Bindings[i];
        if (!binding.part) {
            continue;
        }
        binding.transform->SetLocalPosition(glm::mix(m_FadeFrom[i].position, m_Target[i].position, weight));
        binding.transform->SetLocalRotation(glm::slerp(m_FadeFrom[i].rotation, m_Target[i].rotation, weight));
        binding.transform->SetLocalScale(glm::mix(m_FadeFrom[i].scale, m_Target[i].scale, weight));
    }
    // The bound parts now stand at their targets, rest poses included, so later updates can write
    // the tracks directly.
    if (weight >= 1.0f) {
        m_FadeDuration = 0.0f;
        m_FadeElapsed = 0.0f;
    }
}

void Animator::FireEvents() {
    if (m_PendingEvents.empty()) {
        return;
    }
    // Callbacks may play states or set parameters, which can queue more events for the next frame.
    m_FiringEvents.swap(m_PendingEvents);
    // Held for the loop: a callback may even change the controller, whose names the events point at.
    const std::shared_ptr<const AnimatorController> controller = m_Controller;
    const auto* machine = &controller->Compile();
    for (const PendingEvent& event : m_FiringEvents) {
        // Looked up for each event, so a callback that registers or removes others affects the
        // events still to come.
        const auto callback = m_EventCallbacks.find(*event.name);
        if (callback != m_EventCallbacks.end() && callback->second) {
            callback->second();
            continue;
        }
        if (m_Reported.insert("event:" + *event.name).second) {
            Log::Warning("Animator on '{}': no callback for animation event '{}' in state '{}'", OwnerName(),
                         *event.name, machine->states[static_cast<std::size_t>(event.state)].description->name);
        }
    }
    // The list must be empty before the next swap, which hands it to CollectEvents for new
    // entries.
    m_FiringEvents.clear();
}

} // namespace engine
