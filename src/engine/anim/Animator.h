#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

/// The clock an animator runs on.
enum class AnimatorUpdateMode {
    /// Game time: stands still at time scale 0.
    Normal,
    /// Real time: goes on under a paused game (interface animations).
    UnscaledTime,
};

/// Plays an AnimatorController on the parts of its object's model: keeps the parameters, follows
/// the transitions once per frame in the animation phase, poses the parts the clips name and calls
/// the callbacks registered for the clips' events. An unknown parameter, a part that does not
/// exist and an event without a callback are reported once each and otherwise ignored.
/// Re-enabling the object (a pooled model coming back) starts again from the default state with
/// the parameters at their defaults. Main thread only.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Uses `controller` from its default state on (the parts are bound on the next update).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* Controller() const noexcept { return m_Controller.get(); }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Sets a trigger: it stays set until a transition that tests it is taken (which clears it)
    /// or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] bool HasParameter(std::string_view name) const;

    /// Jumps to a state at once, at `normalizedTime` (0 = its start). An unknown state is reported.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Blends into a state over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration);

    /// The state playing ("" without a controller).
    [[nodiscard]] const std::string& CurrentStateName() const noexcept;
    [[nodiscard]] bool IsInState(std::string_view stateName) const noexcept;
    /// Time in the current state as a fraction of its clip: 0 at the start, 1 at the end of the first
    /// pass, 2.5 halfway through the third loop. A one-shot state keeps counting past 1 while it holds.
    [[nodiscard]] float NormalizedTime() const noexcept { return m_NormalizedTime; }
    /// True while the pose blends into the current state.
    [[nodiscard]] bool IsInTransition() const noexcept { return m_FadeDuration > 0.0f; }

    /// Playback speed, a multiplier of every state's speed (0 freezes the animator). [Limit: >= 0]
    void SetSpeed(float speed);
    [[nodiscard]] float Speed() const noexcept { return m_Speed; }
    void SetUpdateMode(AnimatorUpdateMode mode) noexcept { m_UpdateMode = mode; }
    [[nodiscard]] AnimatorUpdateMode UpdateMode() const noexcept { return m_UpdateMode; }

    /// The callback that clip events named `eventName` call (replacing an earlier one). The owner
    /// registers its methods here, usually from its OnCreate; unregister before the owner goes if
    /// it may outlive this animator's object.
    void RegisterEvent(std::string eventName, std::function<void()> callback);
    void UnregisterEvent(std::string_view eventName);

    /// Advances by `dt` seconds of the animator's clock; the animation system calls it each frame.
    void Update(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false; // bools and triggers
    };
    struct Binding {
        Handle<SceneObject> part;
        Transform* transform = nullptr;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 restScale{1.0f};
    };
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    struct PendingEvent {
        const std::string* name = nullptr;
        int state = 0;
    };

    [[nodiscard]] const AnimatorController::Compiled* Machine() const noexcept;
    ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type, const char* action);
    [[nodiscard]] const ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type) const;
    void ResetToDefaults();
    int FindState(std::string_view stateName);
    void Bind();
    void EnterState(int state, float fadeDuration, float normalizedTime);
    [[nodiscard]] bool ConditionsHold(const AnimatorController::Transition& transition) const;
    [[nodiscard]] bool ExitTimeReached(const AnimatorController::Transition& transition, float previous,
                                       float current) const;
    void TakeTransition(const AnimatorController::Transition& transition);
    void CollectEvents(float previous, float current);
    void WritePose();
    void FireEvents();
    [[nodiscard]] std::string OwnerName() const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<ParameterValue> m_Parameters;
    std::vector<Binding> m_Bindings;
    std::vector<Pose> m_FadeFrom;
    std::vector<Pose> m_Target;
    std::vector<PendingEvent> m_PendingEvents;
    std::vector<PendingEvent> m_FiringEvents;
    std::map<std::string, std::function<void()>, std::less<>> m_EventCallbacks;
    std::set<std::string, std::less<>> m_Reported; // warnings already given, once each
    int m_State = -1;
    float m_NormalizedTime = 0.0f;
    float m_FadeElapsed = 0.0f;
    float m_FadeDuration = 0.0f;
    float m_Speed = 1.0f;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    bool m_Bound = false;
    bool m_JustEntered = true;
    bool m_Registered = false;
};

} // namespace engine
