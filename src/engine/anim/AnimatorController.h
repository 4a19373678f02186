#pragma once

#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named parameter of a controller with its value at the start.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

/// One test of a parameter; a transition is taken when all of its conditions hold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    [[nodiscard]] static AnimatorCondition IfTrue(std::string parameter) {
        return {std::move(parameter), AnimatorConditionMode::If, 0.0f};
    }
    [[nodiscard]] static AnimatorCondition IfFalse(std::string parameter) {
        return {std::move(parameter), AnimatorConditionMode::IfNot, 0.0f};
    }
    [[nodiscard]] static AnimatorCondition Trigger(std::string parameter) { return IfTrue(std::move(parameter)); }
    [[nodiscard]] static AnimatorCondition Equals(std::string parameter, int value) {
        return {std::move(parameter), AnimatorConditionMode::Equals, static_cast<float>(value)};
    }
    [[nodiscard]] static AnimatorCondition NotEqual(std::string parameter, int value) {
        return {std::move(parameter), AnimatorConditionMode::NotEqual, static_cast<float>(value)};
    }
    [[nodiscard]] static AnimatorCondition Greater(std::string parameter, float value) {
        return {std::move(parameter), AnimatorConditionMode::Greater, value};
    }
    [[nodiscard]] static AnimatorCondition Less(std::string parameter, float value) {
        return {std::move(parameter), AnimatorConditionMode::Less, value};
    }
};

/// A state of the machine: a clip played at a speed, looping or once (holding its last pose).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be empty: the state poses nothing
    float speed = 1.0f;
    bool loop = true;
};

/// A way from one state (or from any state) to another.
struct AnimatorTransition {
    /// The state it leaves; empty means any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Waits for the normalised time `exitTime` of the state it leaves (each loop again for
    /// looping states); without conditions it is taken there.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Seconds over which the pose blends from where it was into the new state. [Limit: >= 0]
    float duration = 0.0f;
    /// Any-state transitions only: may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// The description of an animation state machine: parameters, states and transitions. Describe
/// it completely, then share it between animators (std::shared_ptr<const AnimatorController>);
/// it is checked once, when an animator first uses it, and unknown names are reported then.
class AnimatorController {
public:
    explicit AnimatorController(std::string name) : m_Name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }

    void AddParameter(AnimatorParameter parameter);
    void AddFloat(std::string name, float value = 0.0f);
    void AddInteger(std::string name, int value = 0);
    void AddBool(std::string name, bool value = false);
    void AddTrigger(std::string name);
    /// Adds a state; the first state added is the default unless SetDefaultState says otherwise.
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string name);

    // The checked form the animators run on.
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct BoundTrack {
        int binding = 0; // index into `partPaths`
        const AnimationTrack* track = nullptr;
    };
    struct State {
        const AnimatorState* description = nullptr;
        std::vector<BoundTrack> tracks;
        std::vector<int> transitions; // from this state, in the order they were added
    };
    struct Compiled {
        std::vector<AnimatorParameter> parameters;
        std::map<std::string, int, std::less<>> parameterIndex;
        std::vector<State> states;
        std::map<std::string, int, std::less<>> stateIndex;
        std::vector<Transition> transitions;
        std::vector<int> anyStateTransitions;
        std::vector<std::string> partPaths; // every part any clip poses, once
        int defaultState = -1;
    };

    /// The checked machine (built on first use; the description must not change afterwards).
    [[nodiscard]] const Compiled& Compile() const;

private:
    std::string m_Name;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::string m_DefaultState;
    mutable std::unique_ptr<Compiled> m_Compiled;
};

} // namespace engine
