#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Lifetime;
class Transform;

/// Runs every tween of the engine: game-time and real-time tweens in the tween phase of the
/// frame, physics-step tweens in each physics step. Tweens live in a pool of slots that is reused,
/// so running tweens allocate nothing per frame. The current Engine owns one, made on first use
/// (`TweenManager::Get()`); game code goes through `Tween` and `Sequence`. Main thread only.
class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The tween manager of the current Engine (made and added to it on first use).
    [[nodiscard]] static TweenManager& Get();

    void OnTweens() override;
    void OnPhysicsStep(float step) override;
    /// Advances every running tween of `type` by `dt` seconds. The engine calls it; benchmarks may.
    void Update(UpdateType type, float dt);

    /// Tweens still running on their own (sequences count once; killed ones no longer).
    [[nodiscard]] std::size_t ActiveCount() const noexcept;

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : std::uint8_t {
        LocalPosition,
        Position,
        LocalScale,
        LocalRotation,
        Rotation,
        LocalEuler,
        Euler,
        Path,
        ShakePosition,
        ShakeRotation,
        Value,
        ValueQuat,
        Callback,
        Sequence,
    };

    struct SequenceItem {
        Tween tween;
        float start = 0.0f;
        float lastPosition = -1.0f; // clamped child position last shown; < 0: not reached yet
    };
    struct SequenceCallback {
        float time = 0.0f;
        std::function<void()> callback;
    };

    // What only some tweens need; one per slot, made once and kept when the slot is reused, so its
    // address stays put while a callback runs (and may make new tweens).
    struct Extras {
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onKill;
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
        std::string id;
        std::vector<Vec3> waypoints;
        PathOptions pathOptions;
        BezierPath path;
        std::vector<Vec3> shakePoints;
        std::vector<SequenceItem> items;
        std::vector<SequenceCallback> callbacks;
        float lastAppendStart = 0.0f;
        float lastPosition = -1.0f;
        int lastLoop = -1;

        void Reset();
    };

    static constexpr std::uint32_t NO_SLOT = 0xffffffffu;

    // What a running tween reads every frame fills the first cache line; the rest follows.
    struct alignas(64) Slot {
        std::uint16_t flags = 0;
        Kind kind = Kind::Callback;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        UpdateType update = UpdateType::Game;
        std::uint8_t axes = 0b111;
        int completedLoops = 0;
        int loops = 1;
        float duration = 0.0f;
        float time = 0.0f;
        Vec4 from{0.0f};
        Vec4 to{0.0f};
        Transform* transform = nullptr;
        std::weak_ptr<void> targetToken;
        EaseParams easeParams;
        float delay = 0.0f;
        float delayLeft = 0.0f;
        const void* targetKey = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t parent = NO_SLOT;
        std::unique_ptr<Extras> extras;
    };

    enum class Callback : std::uint8_t { Complete, Update, StepComplete, Kill };

    // Building (Tween's factories and setters).
    Tween Create(Kind kind, float duration);
    Tween CreateForTransform(Kind kind, Transform& transform, const Vec4& to, float duration);
    Tween MakeAxisMove(Transform& transform, bool world, std::uint8_t axes, float value, float duration);
    Tween MakePath(Transform& transform, std::vector<Vec3> waypoints, float duration, const PathOptions& options);
    Tween MakeShake(Transform& transform, bool rotation, float duration, const Vec3& strength, int vibrato,
                    float randomness, bool fadeOut);
    Tween MakeValue(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float duration,
                    bool quaternion);
    Sequence MakeSequence();
    [[nodiscard]] Slot* Resolve(const Tween& tween) noexcept;
    [[nodiscard]] const Slot* Resolve(const Tween& tween) const noexcept;
    void SetTarget(Slot& slot, const Lifetime& target);
    void SetTargetOf(const Tween& tween, const Lifetime& target);
    void SetUpdateType(const Tween& tween, UpdateType type);
    void SetEase(const Tween& tween, Ease ease, const EaseParams& params);
    void SetLoops(const Tween& tween, int loops, LoopType type);
    void SetDelay(const Tween& tween, float seconds);
    void SetRelative(const Tween& tween, bool relative);
    void SetId(const Tween& tween, std::string id);
    void SetCallback(const Tween& tween, Callback which, std::function<void()> callback);
    void SetPaused(const Tween& tween, bool paused);
    void Kill(const Tween& tween, bool complete);
    [[nodiscard]] bool IsActive(const Tween& tween) const noexcept;
    [[nodiscard]] bool IsPlaying(const Tween& tween) const noexcept;
    [[nodiscard]] float Elapsed(const Tween& tween) const noexcept;
    [[nodiscard]] float DurationOf(const Tween& tween) const noexcept;
    [[nodiscard]] int CompletedLoopsOf(const Tween& tween) const noexcept;
    void AddToSequence(const Tween& sequence, Tween tween, float start);
    void AddSequenceCallback(const Tween& sequence, float time, std::function<void()> callback);
    void AddSequenceInterval(const Tween& sequence, float seconds);
    [[nodiscard]] float SequenceEnd(const Tween& sequence) const;
    [[nodiscard]] float SequenceLastStart(const Tween& sequence) const;

    // Queries.
    int KillTarget(const void* key, bool complete);
    int KillId(std::string_view id, bool complete);
    int KillEverything(bool complete);
    [[nodiscard]] bool IsTweeningTarget(const void* key) const;
    [[nodiscard]] bool IsTweeningId(std::string_view id) const;
    int KillMatching(const std::function<bool(const Slot&)>& match, bool complete);
    [[nodiscard]] bool AnyMatching(const std::function<bool(const Slot&)>& match) const;
    [[nodiscard]] bool IsTargetAlive(const Slot& slot) const noexcept;

    // Playing.
    [[nodiscard]] bool TryAdvanceSimply(Slot& slot, float dt) const noexcept;
    void Advance(std::uint32_t index, float dt);
    void Start(std::uint32_t index);
    void Render(std::uint32_t index, int loop, float time);
    void Apply(std::uint32_t index, float eased, int increments);
    void RenderSequence(std::uint32_t index, float position, int loop);
    void MoveChildTo(std::uint32_t index, float position, bool forward);
    void Finish(std::uint32_t index);
    void KillSlot(std::uint32_t index, bool complete);
    void KillChildren(std::uint32_t index);
    void JumpToEnd(std::uint32_t index);
    [[nodiscard]] float FullDuration(const Slot& slot) const noexcept;
    void Call(std::uint32_t index, std::function<void()> Extras::*callback);
    void FreeSlot(std::uint32_t index);
    void RemoveFromRunning(std::uint32_t index, UpdateType type);
    [[nodiscard]] std::vector<Vec3> MakeShakePoints(float duration, const Vec3& strength, int vibrato,
                                                    float randomness, bool fadeOut) const;

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::array<std::vector<std::uint32_t>, 3> m_Running;
    int m_UpdateDepth = 0;
};

} // namespace engine
