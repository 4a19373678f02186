// The tween system itself: one per Engine, its slots, and the queries over them.
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSlotFlags.h"

#include <cassert>

namespace engine {
namespace {

// Does not own the manager: the constructor sets it, the destructor clears it and Get reads it.
TweenManager* s_TweenManager = nullptr;

} // namespace

using namespace tween;

// Has to restore every field to its default, so a new field in Extras needs a line here. Clearing
// keeps the capacity of the string and vectors for the next tween, while nulling the functions
// releases what they captured.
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
    assert(!s_TweenManager && "only one TweenManager exists at a time");
    s_TweenManager = this;
}

TweenManager::~TweenManager() {
    // Guards against clearing the pointer of another manager that has registered since.
    if (s_TweenManager == this) {
        s_TweenManager = nullptr;
    }
}

TweenManager& TweenManager::Get() {
    if (s_TweenManager) {
        return *s_TweenManager;
    }
    // Constructing the manager sets s_TweenManager, so later calls take the short path above.
    return Engine::Get().GetOrAddSystem<TweenManager>();
}

// Game tweens advance before real-time ones, each with its own clock. Physics-step tweens are left
// to OnPhysicsStep.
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
            // The lists can still hold killed tweens, and children added to a sequence during an
            // update, so both are filtered out here.
            count += (slot.flags & KILLED) == 0 && slot.parent == NO_SLOT ? 1 : 0;
        }
    }
    return count;
}

// The key is compared by address and never dereferenced. It must be the address of the Lifetime
// object given to SetTarget, as a pointer to another base or derived type may differ.
int TweenManager::KillTarget(const void* key, bool complete) {
    return KillMatching([key](const Slot& slot) { return slot.targetKey == key; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return KillMatching([id](const Slot& slot) { return !slot.extras->id.empty() && slot.extras->id == id; },
                        complete);
}

int TweenManager::KillEverything(bool complete) {
    // Children are passed over, so a sequence counts as one in the result.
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
        // Tweens whose target is gone are neither killed nor counted here.
        if ((slot.flags & IN_USE) && !(slot.flags & KILLED) && IsTargetAlive(slot) && match(slot)) {
            KillSlot(i, complete);
            ++killed;
        }
    }
    return killed;
}

// Searches the whole pool instead of the running lists, so tweens inside sequences are found too.
bool TweenManager::AnyMatching(const std::function<bool(const Slot&)>& match) const {
    return std::any_of(m_Slots.begin(), m_Slots.end(), [&](const Slot& slot) {
        return (slot.flags & IN_USE) && !(slot.flags & KILLED) && IsTargetAlive(slot) && match(slot);
    });
}

} // namespace engine
