#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

TweenManager* s_Current = nullptr;

// Slot flags.
constexpr std::uint16_t IN_USE = 1u << 0;
constexpr std::uint16_t STARTED = 1u << 1;
constexpr std::uint16_t PAUSED = 1u << 2;
constexpr std::uint16_t KILLED = 1u << 3;
constexpr std::uint16_t RELATIVE = 1u << 4;
constexpr std::uint16_t HAS_TARGET = 1u << 5;
constexpr std::uint16_t HAS_ON_UPDATE = 1u << 6;
constexpr std::uint16_t HAS_ON_STEP = 1u << 7;
constexpr std::uint16_t HAS_ON_COMPLETE = 1u << 8;
constexpr std::uint16_t HAS_ON_KILL = 1u << 9;
constexpr std::uint16_t CHILD_DONE = 1u << 10;
constexpr std::uint16_t LOCKED = 1u << 11;

// A loop of a very short tween is not worth stepping through one by one when a long frame covers
// thousands of them; past this many the rest of the frame is wrapped at once.
constexpr int MAX_LOOPS_PER_UPDATE = 64;

constexpr std::size_t ListOf(UpdateType type) noexcept { return static_cast<std::size_t>(type); }

Vec3 Xyz(const Vec4& v) noexcept { return {v.x, v.y, v.z}; }
Quat ToQuat(const Vec4& v) noexcept { return {v.w, v.x, v.y, v.z}; }
Vec4 FromQuat(const Quat& q) noexcept { return {q.x, q.y, q.z, q.w}; }

// Keeps the components of `current` that the tween does not own.
Vec3 Masked(const Vec3& current, const Vec3& value, std::uint8_t axes) noexcept {
    return {(axes & 1u) ? value.x : current.x, (axes & 2u) ? value.y : current.y, (axes & 4u) ? value.z : current.z};
}

Vec3 RandomUnitVector(RandomStream& random) noexcept {
    for (int attempt = 0; attempt < 32; ++attempt) {
        const Vec3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        const float lengthSquared = glm::dot(v, v);
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            return v / std::sqrt(lengthSquared);
        }
    }
    return VEC3_UP;
}

} // namespace

void TweenManager::Extras::Reset() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onKill = nullptr;
    get = nullptr;
    set = nullptr;
    id.clear();
    waypoints.clear();
    pathOptions = {};
    path = {};
    shakePoints.clear();
    items.clear();
    callbacks.clear();
    lastAppendStart = 0.0f;
    lastPosition = -1.0f;
    lastLoop = -1;
}

TweenManager::TweenManager() {
    assert(!s_Current && "only one TweenManager exists at a time");
    s_Current = this;
}

TweenManager::~TweenManager() {
    if (s_Current == this) {
        s_Current = nullptr;
    }
}

TweenManager& TweenManager::Get() {
    if (s_Current) {
        return *s_Current;
    }
    return Engine::Get().GetOrAddSystem<TweenManager>();
}

void TweenManager::OnTweens() {
    Update(UpdateType::Game, Time::DeltaTime());
    Update(UpdateType::Real, Time::UnscaledDeltaTime());
}

void TweenManager::OnPhysicsStep(float step) { Update(UpdateType::PhysicsStep, step); }

std::size_t TweenManager::ActiveCount() const noexcept {
    std::size_t count = 0;
    for (const auto& list : m_Running) {
        for (const std::uint32_t index : list) {
            const Slot& slot = m_Slots[index];
            count += (slot.flags & KILLED) == 0 && slot.parent == NO_SLOT ? 1 : 0;
        }
    }
    return count;
}

// ---- Building ----

Tween TweenManager::Create(Kind kind, float duration) {
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Warning("Tween: duration {} is not a number of seconds >= 0; 0 is used", duration);
        duration = 0.0f;
    }
    std::uint32_t index = 0;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
        m_Slots.back().extras = std::make_unique<Extras>();
    }
    Slot& slot = m_Slots[index];
    const std::uint32_t generation = slot.generation;
    std::unique_ptr<Extras> extras = std::move(slot.extras);
    slot = Slot{};
    slot.generation = generation;
    slot.extras = std::move(extras);
    slot.kind = kind;
    slot.flags = IN_USE;
    slot.duration = duration;
    m_Running[ListOf(UpdateType::Game)].push_back(index);
    return Tween(index, generation);
}

Tween TweenManager::CreateForTransform(Kind kind, Transform& transform, const Vec4& to, float duration) {
    const Tween tween = Create(kind, duration);
    Slot& slot = m_Slots[tween.m_Index];
    slot.transform = &transform;
    slot.to = to;
    SetTarget(slot, transform.GetSceneObject());
    return tween;
}

TweenManager::Slot* TweenManager::Resolve(const Tween& tween) noexcept {
    if (tween.m_Generation == 0 || tween.m_Index >= m_Slots.size()) {
        return nullptr;
    }
    Slot& slot = m_Slots[tween.m_Index];
    return slot.generation == tween.m_Generation && (slot.flags & IN_USE) ? &slot : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& tween) const noexcept {
    return const_cast<TweenManager*>(this)->Resolve(tween);
}

void TweenManager::SetTarget(Slot& slot, const Lifetime& target) {
    slot.targetKey = &target;
    slot.targetToken = target.LifetimeToken();
    slot.flags |= HAS_TARGET;
}

void TweenManager::RemoveFromRunning(std::uint32_t index, UpdateType type) {
    auto& list = m_Running[ListOf(type)];
    // New tweens sit at the back, where this search starts.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == index) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TweenManager::SetUpdateType(const Tween& tween, UpdateType type) {
    Slot* slot = Resolve(tween);
    if (!slot || slot->update == type || (slot->flags & KILLED)) {
        return;
    }
    const UpdateType old = slot->update;
    slot->update = type;
    if (slot->parent != NO_SLOT) {
        return; // the sequence's clock drives it
    }
    // While a list is being updated its compaction moves the tween over instead.
    if (m_UpdateDepth == 0) {
        RemoveFromRunning(tween.m_Index, old);
        m_Running[ListOf(type)].push_back(tween.m_Index);
    }
}

void TweenManager::AddToSequence(const Tween& sequence, Tween tween, float start) {
    Slot* owner = Resolve(sequence);
    Slot* child = Resolve(tween);
    if (!owner || !child || (owner->flags & KILLED) || (child->flags & KILLED)) {
        return;
    }
    assert(owner->kind == Kind::Sequence);
    if (owner->flags & (STARTED | LOCKED)) {
        Log::Warning("Sequence: a tween cannot be added once the sequence has started; it is killed");
        KillSlot(tween.m_Index, false);
        return;
    }
    if (tween.m_Index == sequence.m_Index || child->parent != NO_SLOT || (child->flags & STARTED)) {
        Log::Warning("Sequence: the tween is already playing or in a sequence; it is left as it is");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
        child->loops = 1;
    }
    child->parent = sequence.m_Index;
    if (m_UpdateDepth == 0) {
        RemoveFromRunning(tween.m_Index, child->update);
    }
    start = std::max(0.0f, start);
    const float end = start + child->delay + FullDuration(*child);
    owner = Resolve(sequence);
    owner->duration = std::max(owner->duration, end);
    owner->extras->items.push_back({tween, start, -1.0f});
    owner->extras->lastAppendStart = start;
}

void TweenManager::AddSequenceCallback(const Tween& sequence, float time, std::function<void()> callback) {
    Slot* owner = Resolve(sequence);
    if (!owner || (owner->flags & (KILLED | STARTED)) || !callback) {
        return;
    }
    time = std::max(0.0f, time);
    owner->duration = std::max(owner->duration, time);
    owner->extras->callbacks.push_back({time, std::move(callback)});
}

void TweenManager::AddSequenceInterval(const Tween& sequence, float seconds) {
    Slot* owner = Resolve(sequence);
    if (!owner || (owner->flags & (KILLED | STARTED)) || !(seconds > 0.0f)) {
        return;
    }
    owner->extras->lastAppendStart = owner->duration;
    owner->duration += seconds;
}

float TweenManager::SequenceEnd(const Tween& sequence) const {
    const Slot* owner = Resolve(sequence);
    return owner ? owner->duration : 0.0f;
}

float TweenManager::SequenceLastStart(const Tween& sequence) const {
    const Slot* owner = Resolve(sequence);
    return owner ? owner->extras->lastAppendStart : 0.0f;
}

Tween TweenManager::MakeAxisMove(Transform& transform, bool world, std::uint8_t axes, float value, float duration) {
    const Tween tween = CreateForTransform(world ? Kind::Position : Kind::LocalPosition, transform,
                                           Vec4(value, value, value, 0.0f), duration);
    m_Slots[tween.m_Index].axes = axes;
    return tween;
}

Tween TweenManager::MakePath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                             const PathOptions& options) {
    const Tween tween = CreateForTransform(Kind::Path, transform, Vec4(0.0f), duration);
    Extras& extras = *m_Slots[tween.m_Index].extras;
    extras.waypoints = std::move(waypoints);
    extras.pathOptions = options;
    extras.pathOptions.resolution = std::max(1, options.resolution);
    return tween;
}

Tween TweenManager::MakeShake(Transform& transform, bool rotation, float duration, const Vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    const Tween tween =
        CreateForTransform(rotation ? Kind::ShakeRotation : Kind::ShakePosition, transform, Vec4(0.0f), duration);
    Slot& slot = m_Slots[tween.m_Index];
    slot.extras->shakePoints = MakeShakePoints(slot.duration, strength, std::max(1, vibrato),
                                               std::clamp(randomness, 0.0f, 180.0f), fadeOut);
    // A shake runs evenly through its points unless asked otherwise.
    slot.ease = Ease::Linear;
    return tween;
}

Tween TweenManager::MakeValue(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                              float duration, bool quaternion) {
    assert(get && set && "a value tween needs a getter and a setter");
    const Tween tween = Create(quaternion ? Kind::ValueQuat : Kind::Value, duration);
    Slot& slot = m_Slots[tween.m_Index];
    slot.to = to;
    slot.extras->get = std::move(get);
    slot.extras->set = std::move(set);
    return tween;
}

Sequence TweenManager::MakeSequence() {
    const Tween tween = Create(Kind::Sequence, 0.0f);
    m_Slots[tween.m_Index].ease = Ease::Linear;
    return Sequence(tween.m_Index, tween.m_Generation);
}

void TweenManager::SetTargetOf(const Tween& tween, const Lifetime& target) {
    if (Slot* slot = Resolve(tween)) {
        SetTarget(*slot, target);
    }
}

void TweenManager::SetEase(const Tween& tween, Ease ease, const EaseParams& params) {
    if (Slot* slot = Resolve(tween)) {
        slot->ease = ease;
        slot->easeParams.overshoot = std::max(0.0f, params.overshoot);
        slot->easeParams.amplitude = std::max(1.0f, params.amplitude);
        slot->easeParams.period = params.period > 0.0f ? params.period : EaseParams{}.period;
    }
}

void TweenManager::SetLoops(const Tween& tween, int loops, LoopType type) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    if (loops < -1) {
        Log::Warning("Tween: {} loops is not a count (or -1 for endless); endless is used", loops);
        loops = -1;
    }
    if (loops == -1 && slot->parent != NO_SLOT) {
        Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
        loops = 1;
    }
    slot->loops = loops == 0 ? 1 : loops;
    slot->loopType = type;
}

void TweenManager::SetDelay(const Tween& tween, float seconds) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Tween: delay {} is not a number of seconds >= 0; 0 is used", seconds);
        seconds = 0.0f;
    }
    slot->delay = seconds;
    slot->delayLeft = (slot->flags & STARTED) ? 0.0f : seconds;
}

void TweenManager::SetRelative(const Tween& tween, bool relative) {
    if (Slot* slot = Resolve(tween)) {
        slot->flags = relative ? static_cast<std::uint16_t>(slot->flags | RELATIVE)
                               : static_cast<std::uint16_t>(slot->flags & ~RELATIVE);
    }
}

void TweenManager::SetId(const Tween& tween, std::string id) {
    if (Slot* slot = Resolve(tween)) {
        slot->extras->id = std::move(id);
    }
}

void TweenManager::SetCallback(const Tween& tween, Callback which, std::function<void()> callback) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    const bool set = static_cast<bool>(callback);
    std::uint16_t flag = 0;
    switch (which) {
    case Callback::Complete:
        slot->extras->onComplete = std::move(callback);
        flag = HAS_ON_COMPLETE;
        break;
    case Callback::Update:
        slot->extras->onUpdate = std::move(callback);
        flag = HAS_ON_UPDATE;
        break;
    case Callback::StepComplete:
        slot->extras->onStepComplete = std::move(callback);
        flag = HAS_ON_STEP;
        break;
    case Callback::Kill:
        slot->extras->onKill = std::move(callback);
        flag = HAS_ON_KILL;
        break;
    }
    slot->flags = set ? static_cast<std::uint16_t>(slot->flags | flag) : static_cast<std::uint16_t>(slot->flags & ~flag);
}

void TweenManager::SetPaused(const Tween& tween, bool paused) {
    if (Slot* slot = Resolve(tween)) {
        slot->flags = paused ? static_cast<std::uint16_t>(slot->flags | PAUSED)
                             : static_cast<std::uint16_t>(slot->flags & ~PAUSED);
    }
}

void TweenManager::Kill(const Tween& tween, bool complete) {
    if (Resolve(tween)) {
        KillSlot(tween.m_Index, complete);
    }
}

bool TweenManager::IsActive(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot && !(slot->flags & KILLED) && IsTargetAlive(*slot);
}

bool TweenManager::IsPlaying(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return IsActive(tween) && !(slot->flags & PAUSED);
}

float TweenManager::Elapsed(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->time : 0.0f;
}

float TweenManager::DurationOf(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->duration : 0.0f;
}

int TweenManager::CompletedLoopsOf(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->completedLoops : 0;
}

// ---- Queries ----

int TweenManager::KillTarget(const void* key, bool complete) {
    return KillMatching([key](const Slot& slot) { return slot.targetKey == key; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return KillMatching([id](const Slot& slot) { return !slot.extras->id.empty() && slot.extras->id == id; },
                        complete);
}

int TweenManager::KillEverything(bool complete) {
    return KillMatching([](const Slot& slot) { return slot.parent == NO_SLOT; }, complete);
}

bool TweenManager::IsTweeningTarget(const void* key) const {
    return AnyMatching([key](const Slot& slot) { return slot.targetKey == key; });
}

bool TweenManager::IsTweeningId(std::string_view id) const {
    return AnyMatching([id](const Slot& slot) { return !slot.extras->id.empty() && slot.extras->id == id; });
}

bool TweenManager::IsTargetAlive(const Slot& slot) const noexcept {
    return !(slot.flags & HAS_TARGET) || !slot.targetToken.expired();
}

int TweenManager::KillMatching(const std::function<bool(const Slot&)>& match, bool complete) {
    int killed = 0;
    // By index: completing a tween may run callbacks that add slots.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& slot = m_Slots[i];
        if ((slot.flags & IN_USE) && !(slot.flags & KILLED) && IsTargetAlive(slot) && match(slot)) {
            KillSlot(i, complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::AnyMatching(const std::function<bool(const Slot&)>& match) const {
    return std::any_of(m_Slots.begin(), m_Slots.end(), [&](const Slot& slot) {
        return (slot.flags & IN_USE) && !(slot.flags & KILLED) && IsTargetAlive(slot) && match(slot);
    });
}

// ---- Playing ----

// The common eases without a call; the rest go through EvaluateEase.
inline float QuickEase(Ease ease, float t, const EaseParams& params) noexcept {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    default:
        return EvaluateEase(ease, t, params);
    }
}

// Most running tweens are a started position or scale tween without per-update callbacks in the
// middle of a loop: that case is done here without the general machinery. Returns false for
// anything else (loop ends, completion, callbacks), which the general path then handles.
inline bool TweenManager::TryAdvanceSimply(Slot& slot, float dt) const noexcept {
    constexpr std::uint16_t MUST_HAVE = STARTED | HAS_TARGET;
    constexpr std::uint16_t MUST_NOT = PAUSED | KILLED | HAS_ON_UPDATE;
    if ((slot.flags & (MUST_HAVE | MUST_NOT)) != MUST_HAVE || slot.kind > Kind::LocalScale || slot.axes != 0b111) {
        return false;
    }
    const float time = slot.time + dt;
    if (!(time < slot.duration)) {
        return false;
    }
    if (slot.targetToken.expired()) {
        return false;
    }
    slot.time = time;
    float progress = time / slot.duration;
    if (slot.loopType == LoopType::Yoyo && (slot.completedLoops & 1) != 0) {
        progress = 1.0f - progress;
    }
    float amount = QuickEase(slot.ease, progress, slot.easeParams);
    if (slot.loopType == LoopType::Incremental) {
        amount += static_cast<float>(slot.completedLoops);
    }
    const Vec3 from = Xyz(slot.from);
    const Vec3 value = from + (Xyz(slot.to) - from) * amount;
    switch (slot.kind) {
    case Kind::LocalPosition:
        slot.transform->SetLocalPosition(value);
        break;
    case Kind::Position:
        slot.transform->SetPosition(value);
        break;
    default:
        slot.transform->SetLocalScale(value);
        break;
    }
    return true;
}

void TweenManager::Update(UpdateType type, float dt) {
    auto& list = m_Running[ListOf(type)];
    ++m_UpdateDepth;
    const std::size_t count = list.size();
    std::size_t write = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = list[i];
        if (dt > 0.0f && !TryAdvanceSimply(m_Slots[index], dt)) {
            Advance(index, dt);
        }
        Slot& slot = m_Slots[index];
        if (slot.parent != NO_SLOT) {
            continue; // moved into a sequence
        }
        if (slot.flags & KILLED) {
            FreeSlot(index);
        } else if (slot.update != type) {
            m_Running[ListOf(slot.update)].push_back(index);
        } else {
            list[write++] = index;
        }
    }
    // Tweens made by callbacks during this update start with the next one.
    for (std::size_t i = count; i < list.size(); ++i) {
        list[write++] = list[i];
    }
    list.resize(write);
    --m_UpdateDepth;
}

void TweenManager::Advance(std::uint32_t index, float dt) {
    Slot* slot = &m_Slots[index];
    if (slot->flags & (KILLED | PAUSED)) {
        return;
    }
    if (!IsTargetAlive(*slot)) {
        slot->flags |= KILLED; // the target is gone: end quietly
        return;
    }
    if (slot->delayLeft > 0.0f) {
        slot->delayLeft -= dt;
        if (slot->delayLeft > 0.0f) {
            return;
        }
        dt = -slot->delayLeft;
        slot->delayLeft = 0.0f;
    }
    if (!(slot->flags & STARTED)) {
        Start(index);
    }
    const float duration = slot->duration;
    float time = slot->time + dt;
    int loop = slot->completedLoops;
    bool finished = false;
    if (duration <= 0.0f) {
        finished = true;
        loop = std::max(slot->loops, 1) - 1;
        time = 0.0f;
    } else {
        int stepped = 0;
        while (time >= duration) {
            if (slot->loops >= 0 && loop + 1 >= slot->loops) {
                time = duration;
                finished = true;
                break;
            }
            if (++stepped > MAX_LOOPS_PER_UPDATE) {
                const int skipped = static_cast<int>(time / duration);
                loop = slot->loops >= 0 ? std::min(loop + skipped, slot->loops - 1) : loop + skipped;
                time = std::fmod(time, duration);
                continue;
            }
            // Show the end of the loop that ended before telling anyone.
            Render(index, loop, duration);
            ++loop;
            time -= duration;
            slot = &m_Slots[index];
            if (slot->flags & KILLED) {
                return;
            }
            slot->completedLoops = loop;
            slot->time = time;
            if (slot->flags & HAS_ON_STEP) {
                Call(index, &Extras::onStepComplete);
                slot = &m_Slots[index];
                if (slot->flags & KILLED) {
                    return;
                }
            }
        }
    }
    slot->time = time;
    slot->completedLoops = loop;
    Render(index, loop, time);
    slot = &m_Slots[index];
    if (slot->flags & KILLED) {
        return;
    }
    if (slot->flags & HAS_ON_UPDATE) {
        Call(index, &Extras::onUpdate);
        if (m_Slots[index].flags & KILLED) {
            return;
        }
    }
    if (finished) {
        Finish(index);
    }
}

void TweenManager::Start(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.flags |= STARTED | LOCKED;
    const bool relative = (slot.flags & RELATIVE) != 0;
    Transform* transform = slot.transform;
    switch (slot.kind) {
    case Kind::LocalPosition:
    case Kind::Position: {
        const Vec3 current = slot.kind == Kind::Position ? transform->Position() : transform->LocalPosition();
        slot.from = Vec4(current, 0.0f);
        if (relative) {
            slot.to = Vec4(current + Masked(Vec3(0.0f), Xyz(slot.to), slot.axes), 0.0f);
        }
        break;
    }
    case Kind::LocalScale:
        slot.from = Vec4(transform->LocalScale(), 0.0f);
        if (relative) {
            slot.to += slot.from;
        }
        break;
    case Kind::LocalRotation:
    case Kind::Rotation: {
        const Quat current = slot.kind == Kind::Rotation ? transform->Rotation() : transform->LocalRotation();
        slot.from = FromQuat(current);
        if (relative) {
            slot.to = FromQuat(current * ToQuat(slot.to));
        }
        break;
    }
    case Kind::LocalEuler:
    case Kind::Euler: {
        const Quat current = slot.kind == Kind::Euler ? transform->Rotation() : transform->LocalRotation();
        // Relative turns apply on top of the start rotation; absolute ones run the angles themselves.
        slot.from = relative ? FromQuat(current) : Vec4(EulerFromQuat(current), 0.0f);
        break;
    }
    case Kind::Path: {
        Extras& extras = *slot.extras;
        Vec3 start = transform->Position();
        std::vector<Vec3>& points = extras.waypoints;
        if (relative) {
            for (Vec3& point : points) {
                point += start;
            }
        }
        extras.path = BezierPath::Build(start, points, extras.pathOptions.type, extras.pathOptions.closed,
                                        extras.pathOptions.resolution);
        break;
    }
    case Kind::ShakePosition:
        slot.from = Vec4(transform->LocalPosition(), 0.0f);
        break;
    case Kind::ShakeRotation:
        slot.from = FromQuat(transform->LocalRotation());
        break;
    case Kind::Value:
        slot.from = slot.extras->get();
        if (relative) {
            slot.to += slot.from;
        }
        break;
    case Kind::ValueQuat: {
        const Vec4 current = slot.extras->get();
        slot.from = current;
        if (relative) {
            slot.to = FromQuat(ToQuat(current) * ToQuat(slot.to));
        }
        break;
    }
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

void TweenManager::Render(std::uint32_t index, int loop, float time) {
    const Slot& slot = m_Slots[index];
    float progress = slot.duration > 0.0f ? time / slot.duration : 1.0f;
    if (slot.loopType == LoopType::Yoyo && (loop & 1) != 0) {
        progress = 1.0f - progress;
    }
    const float eased = QuickEase(slot.ease, progress, slot.easeParams);
    if (slot.kind == Kind::Sequence) {
        RenderSequence(index, eased * slot.duration, loop);
        return;
    }
    Apply(index, eased, slot.loopType == LoopType::Incremental ? loop : 0);
}

void TweenManager::Apply(std::uint32_t index, float eased, int increments) {
    const Slot& slot = m_Slots[index];
    Transform* transform = slot.transform;
    const float amount = eased + static_cast<float>(increments);
    switch (slot.kind) {
    case Kind::LocalPosition: {
        const Vec3 value = Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount;
        transform->SetLocalPosition(slot.axes == 0b111 ? value : Masked(transform->LocalPosition(), value, slot.axes));
        break;
    }
    case Kind::Position: {
        const Vec3 value = Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount;
        transform->SetPosition(slot.axes == 0b111 ? value : Masked(transform->Position(), value, slot.axes));
        break;
    }
    case Kind::LocalScale:
        transform->SetLocalScale(Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount);
        break;
    case Kind::LocalRotation:
        transform->SetLocalRotation(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased));
        break;
    case Kind::Rotation:
        transform->SetRotation(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased));
        break;
    case Kind::LocalEuler:
    case Kind::Euler: {
        Quat rotation;
        if (slot.flags & RELATIVE) {
            rotation = ToQuat(slot.from) * QuatFromEuler(Xyz(slot.to) * amount);
        } else {
            rotation = QuatFromEuler(Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount);
        }
        if (slot.kind == Kind::Euler) {
            transform->SetRotation(rotation);
        } else {
            transform->SetLocalRotation(rotation);
        }
        break;
    }
    case Kind::Path: {
        const Extras& extras = *slot.extras;
        const BezierPath& path = extras.path;
        const Vec3 position = path.PointAt(eased);
        transform->SetPosition(position);
        const float lookAhead = extras.pathOptions.lookAhead;
        if (lookAhead > 0.0f) {
            Vec3 direction{0.0f};
            if (path.IsClosed()) {
                direction = path.PointAt(std::fmod(eased + lookAhead, 1.0f)) - position;
            } else if (eased + lookAhead <= 1.0f) {
                direction = path.PointAt(eased + lookAhead) - position;
            } else {
                direction = position - path.PointAt(eased - lookAhead);
            }
            if (glm::dot(direction, direction) > 1e-10f) {
                transform->LookAt(position + direction, extras.pathOptions.up);
            }
        }
        break;
    }
    case Kind::ShakePosition:
    case Kind::ShakeRotation: {
        const std::vector<Vec3>& points = slot.extras->shakePoints;
        const float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        const auto k = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
        const Vec3 offset = glm::mix(points[k], points[k + 1], scaled - static_cast<float>(k));
        if (slot.kind == Kind::ShakePosition) {
            transform->SetLocalPosition(Xyz(slot.from) + offset);
        } else {
            transform->SetLocalRotation(ToQuat(slot.from) * QuatFromEuler(offset));
        }
        break;
    }
    case Kind::Value:
        slot.extras->set(slot.from + (slot.to - slot.from) * amount);
        break;
    case Kind::ValueQuat:
        slot.extras->set(FromQuat(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased)));
        break;
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

void TweenManager::RenderSequence(std::uint32_t index, float position, int loop) {
    {
        Slot& slot = m_Slots[index];
        Extras& extras = *slot.extras;
        if (loop != extras.lastLoop && extras.lastLoop >= 0 && slot.loopType != LoopType::Yoyo) {
            // A new loop from the start: put back what was played, latest first, so the earliest
            // tween of each value has the last word; then play forward from the start again.
            for (std::size_t i = extras.items.size(); i-- > 0;) {
                SequenceItem& item = m_Slots[index].extras->items[i];
                if (item.lastPosition > 0.0f) {
                    item.lastPosition = 0.0f;
                    MoveChildTo(item.tween.m_Index, 0.0f, false);
                }
                if (Slot* child = Resolve(m_Slots[index].extras->items[i].tween)) {
                    child->flags &= static_cast<std::uint16_t>(~CHILD_DONE);
                }
            }
            m_Slots[index].extras->lastPosition = -1.0f;
        }
        m_Slots[index].extras->lastLoop = loop;
    }
    const float previous = m_Slots[index].extras->lastPosition;
    const bool forward = position >= previous;
    const std::size_t count = m_Slots[index].extras->items.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = forward ? n : count - 1 - n;
        SequenceItem& item = m_Slots[index].extras->items[i];
        const Slot* child = Resolve(item.tween);
        if (!child || (child->flags & KILLED)) {
            continue;
        }
        const float local = position - item.start - child->delay;
        if (local < 0.0f && item.lastPosition < 0.0f) {
            continue; // not reached yet
        }
        const float clamped = std::clamp(local, 0.0f, FullDuration(*child));
        if (clamped == item.lastPosition) {
            continue;
        }
        item.lastPosition = clamped;
        MoveChildTo(item.tween.m_Index, clamped, forward);
        if (m_Slots[index].flags & KILLED) {
            return;
        }
    }
    m_Slots[index].extras->lastPosition = position;
    if (!forward) {
        return;
    }
    for (std::size_t i = 0; i < m_Slots[index].extras->callbacks.size(); ++i) {
        const float time = m_Slots[index].extras->callbacks[i].time;
        if (time > previous && time <= position) {
            // The extras stay put (see Extras), so the callback may run in place.
            m_Slots[index].extras->callbacks[i].callback();
            if (m_Slots[index].flags & KILLED) {
                return;
            }
        }
    }
}

void TweenManager::MoveChildTo(std::uint32_t index, float position, bool forward) {
    Slot* slot = &m_Slots[index];
    if (slot->flags & KILLED) {
        return;
    }
    if (!IsTargetAlive(*slot)) {
        slot->flags |= KILLED;
        return;
    }
    if (!(slot->flags & STARTED)) {
        Start(index);
    }
    const int loops = std::max(slot->loops, 1);
    const float full = FullDuration(*slot);
    const bool atEnd = position >= full;
    int loop = loops - 1;
    float time = slot->duration;
    if (!atEnd && slot->duration > 0.0f) {
        loop = std::min(static_cast<int>(position / slot->duration), loops - 1);
        time = position - static_cast<float>(loop) * slot->duration;
    }
    const int previousLoops = slot->completedLoops;
    slot->completedLoops = loop;
    slot->time = time;
    Render(index, loop, time);
    if (m_Slots[index].flags & HAS_ON_UPDATE) {
        Call(index, &Extras::onUpdate);
    }
    if (!forward) {
        return;
    }
    for (int step = previousLoops; step < loop && (m_Slots[index].flags & HAS_ON_STEP); ++step) {
        Call(index, &Extras::onStepComplete);
    }
    slot = &m_Slots[index];
    if (atEnd && !(slot->flags & CHILD_DONE) && !(slot->flags & KILLED)) {
        slot->flags |= CHILD_DONE;
        if (slot->flags & HAS_ON_STEP) {
            Call(index, &Extras::onStepComplete);
        }
        if (m_Slots[index].flags & HAS_ON_COMPLETE) {
            Call(index, &Extras::onComplete);
        }
    }
}

void TweenManager::Finish(std::uint32_t index) {
    // Inactive from here on, so checks made inside the callbacks see it as done.
    m_Slots[index].flags |= KILLED;
    if (m_Slots[index].flags & HAS_ON_STEP) {
        Call(index, &Extras::onStepComplete);
    }
    if (m_Slots[index].flags & HAS_ON_COMPLETE) {
        Call(index, &Extras::onComplete);
    }
    if (m_Slots[index].flags & HAS_ON_KILL) {
        Call(index, &Extras::onKill);
    }
    KillChildren(index);
}

void TweenManager::JumpToEnd(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (!IsTargetAlive(slot)) {
        return;
    }
    if (!(slot.flags & STARTED)) {
        Start(index);
    }
    Slot& started = m_Slots[index];
    started.delayLeft = 0.0f;
    const int loop = started.loops >= 0 ? std::max(started.loops, 1) - 1 : started.completedLoops;
    started.completedLoops = loop;
    started.time = started.duration;
    Render(index, loop, started.duration);
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    if (m_Slots[index].flags & KILLED) {
        return;
    }
    if (complete && IsTargetAlive(m_Slots[index])) {
        JumpToEnd(index);
        if (!(m_Slots[index].flags & KILLED)) {
            Finish(index);
        }
        return;
    }
    m_Slots[index].flags |= KILLED;
    if (m_Slots[index].flags & HAS_ON_KILL) {
        Call(index, &Extras::onKill);
    }
    KillChildren(index);
}

void TweenManager::KillChildren(std::uint32_t index) {
    if (m_Slots[index].kind != Kind::Sequence) {
        return;
    }
    for (std::size_t i = 0; i < m_Slots[index].extras->items.size(); ++i) {
        if (Slot* child = Resolve(m_Slots[index].extras->items[i].tween)) {
            child->flags |= KILLED;
            KillChildren(m_Slots[index].extras->items[i].tween.m_Index);
        }
    }
}

float TweenManager::FullDuration(const Slot& slot) const noexcept {
    return slot.duration * static_cast<float>(std::max(slot.loops, 1));
}

void TweenManager::Call(std::uint32_t index, std::function<void()> Extras::*callback) {
    Extras* extras = m_Slots[index].extras.get();
    if (extras->*callback) {
        (extras->*callback)();
    }
}

void TweenManager::FreeSlot(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (slot.kind == Kind::Sequence) {
        // Children are freed with their sequence; they are in no running list.
        for (std::size_t i = 0; i < m_Slots[index].extras->items.size(); ++i) {
            const Tween child = m_Slots[index].extras->items[i].tween;
            if (Resolve(child)) {
                FreeSlot(child.m_Index);
            }
        }
    }
    Slot& freed = m_Slots[index];
    freed.flags = 0;
    freed.transform = nullptr;
    freed.targetKey = nullptr;
    freed.targetToken.reset();
    freed.parent = NO_SLOT;
    freed.generation = freed.generation == 0xffffffffu ? 1 : freed.generation + 1;
    freed.extras->Reset();
    m_FreeSlots.push_back(index);
}

std::vector<Vec3> TweenManager::MakeShakePoints(float duration, const Vec3& strength, int vibrato, float randomness,
                                                bool fadeOut) const {
    RandomStream& random = Random::Shared();
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(shakes) + 2);
    points.emplace_back(0.0f);
    Vec3 direction = RandomUnitVector(random);
    for (int i = 1; i <= shakes; ++i) {
        if (i > 1) {
            // Each shake swings back the other way, turned by up to `randomness` degrees.
            const Vec3 back = -direction;
            Vec3 axis = glm::cross(back, RandomUnitVector(random));
            if (glm::dot(axis, axis) < 1e-8f) {
                axis = glm::cross(back, std::abs(back.y) < 0.9f ? VEC3_UP : VEC3_RIGHT);
            }
            const float angle = glm::radians(random.Range(-randomness, randomness));
            direction = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
        }
        const float fade = fadeOut ? static_cast<float>(shakes + 1 - i) / static_cast<float>(shakes + 1) : 1.0f;
        points.push_back(direction * strength * fade);
    }
    points.emplace_back(0.0f);
    return points;
}

} // namespace engine
