// Running tweens allocate nothing per frame: every allocation of this program is counted while
// the tween manager advances a mix of running tweens.
#include "TweenFixture.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Atomic because operator new may be called from any thread. Counting is on only inside the
// measured loop, so set-up and test framework allocations stay out.
std::atomic<bool> g_Counting{false};
std::atomic<int> g_Allocations{0};

} // namespace

// Replaces the allocator for the whole program. The default array form calls this one too, so
// arrays and standard containers are counted as well.
void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) {
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, whereas operator new must return a non-null pointer or throw, so
    // an empty request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
// The sized form needs replacing too, as compilers may call it for memory that came from malloc
// above.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace engine::test {
namespace {

using TweenAllocationTest = TweenFixture;

TEST_F(TweenAllocationTest, RunningTweensAllocateNothingPerFrame) {
    // Sized once up front: the lambdas below keep references to the elements, which would dangle
    // if the vector grew.
    std::vector<float> values(50, 0.0f);
    for (int i = 0; i < 50; ++i) {
        Transform& t = engine.CreateObject(std::string("T") + std::to_string(i)).GetTransform();
        Tween::Move(t, {1.0f, 2.0f, 3.0f}, 2.0f).SetLoops(-1, LoopType::Yoyo);
        Tween::Rotate(t, {0.0f, 90.0f, 0.0f}, 1.5f).SetLoops(-1, LoopType::Restart);
        PathOptions options;
        options.lookAhead = 0.05f;
        Tween::Path(t, {{5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}}, 3.0f, options).SetLoops(-1);
        float& value = values[static_cast<std::size_t>(i)];
        Tween::ToFloat([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&value] { value += 0.0f; });
    }
    Sequence::Create()
        .Append(Tween::ShakePosition(transform, 1.0f, 1.0f))
        .Append(Tween::Scale(transform, 2.0f, 1.0f))
        .SetLoops(-1, LoopType::Yoyo);
    engine.Step(0.02f); // starts everything: paths are built here
    TweenManager& manager = TweenManager::Get();
    g_Allocations = 0;
    g_Counting = true;
    for (int frame = 0; frame < 200; ++frame) {
        // Updates the manager directly, so that other work in an engine step is not counted. 200
        // frames of 0.02 s make 4 s, enough for every tween to pass the end of a loop.
        manager.Update(UpdateType::Game, 0.02f);
    }
    // Must come before the checks, which may allocate themselves.
    g_Counting = false;
    EXPECT_EQ(g_Allocations.load(), 0);
    // Four tweens for each of 50 objects plus the sequence. Its two parts are not counted
    // separately.
    EXPECT_EQ(manager.ActiveCount(), 201u);
}

} // namespace
} // namespace engine::test
