/*
 * Runs coroutine routines on a component and checks in which frame, and at which point of it, they
 * resume. StartRoutine runs a routine up to its first wait, and Engine::Step then resumes it when
 * that wait is over. Tests read the order from the host's journal or from captured locals. They
 * cover waits on time, conditions, physics steps and other routines, as well as stopping, failures
 * and stale handles.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Frame length in seconds that the waits below are measured against: a 0.2 s wait takes two such
// frames.
constexpr float DT = 0.1f;

// A component whose routines write into a journal; each test gives it the routine to run.
class Host : public Component {
public:
    std::vector<std::string> journal;
    void OnFrame() override { journal.push_back("frame"); }
    void OnLateFrame() override { journal.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because its initializer uses it. The engine owns the component; this
    // is only a reference to it.
    Host& host = engine.CreateObject("Host").AddComponent<Host>();

    void StepFrames(int count, float dt = DT) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }
};

// Adds name0, name1 and name2 to the journal, one after each wait, then ends. The name is taken by
// value so that the coroutine keeps its own copy across suspensions; the journal is a reference
// and has to outlive the last resume.
Routine Ticker(std::vector<std::string>& journal, std::string name, float seconds, bool realTime) {
    for (int i = 0; i < 3; ++i) {
        if (realTime) {
            co_await WaitForSecondsRealtime(seconds);
        } else {
            co_await WaitForSeconds(seconds);
        }
        journal.push_back(name + std::to_string(i));
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    bool began = false;
    // A coroutine lambda reads its captures from the closure object, not from its own frame. The
    // closure is therefore a named local that is still alive when the routine resumes.
    auto routine = [&]() -> Routine {
        began = true;
        co_await NextFrame{};
        host.journal.push_back("resumed");
    };
    const RoutineHandle handle = host.StartRoutine(routine());
    EXPECT_TRUE(began);
    EXPECT_TRUE(engine.Routines().IsRunning(handle));
    engine.Step(DT);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"frame", "resumed", "late"})) << "routines run after OnFrame";
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    std::vector<std::string> journal;
    host.StartRoutine(Ticker(journal, "game", 0.25f, false));
    host.StartRoutine(Ticker(journal, "real", 0.25f, true));
    Time::SetTimeScale(0.0f);
    // Ten frames make one real second. A 0.25 s wait ends in the third frame after it began, so
    // the three waits are over by the ninth frame, while game time has not moved.
    StepFrames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"real0", "real1", "real2"}));
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
    Time::SetTimeScale(1.0f);
    // Three frames give 0.3 s of game time, enough for the first 0.25 s wait but not for a second.
    StepFrames(3);
    EXPECT_EQ(journal.back(), "game0");
}

TEST_F(RoutineTest, SecondsWaitEndsInTheFirstFrameAtOrPastItsTime) {
    std::vector<double> wakes;
    auto routine = [&]() -> Routine {
        // Being const and reused, the wait object cannot carry progress over: each co_await has to
        // begin a new full second.
        const WaitForSeconds second(1.0f); // one wait object, awaited again and again
        for (int i = 0; i < 3; ++i) {
            co_await second;
            wakes.push_back(Time::GameTime());
        }
    };
    host.StartRoutine(routine());
    StepFrames(40, 0.1f);
    ASSERT_EQ(wakes.size(), 3u);
    // The tolerance is far below one frame, so waking a frame late, at 1.1, would fail.
    EXPECT_NEAR(wakes[0], 1.0, 1e-6);
    EXPECT_NEAR(wakes[1], 2.0, 1e-6);
    EXPECT_NEAR(wakes[2], 3.0, 1e-6);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
    int resumedInFrame = -1;
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(0.0f);
        resumedInFrame = static_cast<int>(Time::FrameCount());
    };
    // One frame passes first, so the routine starts after frame 1 and the earliest frame it may
    // resume in is 2. The initial -1 would show that it did not resume at all.
    engine.Step(DT);
    host.StartRoutine(routine());
    engine.Step(DT);
    EXPECT_EQ(resumedInFrame, 2);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingTheComponentDoesNot) {
    std::vector<std::string> journal;
    host.StartRoutine(Ticker(journal, "t", 0.1f, false));
    host.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"t0"}));
    host.GetSceneObject().SetActive(false);
    // Long enough for t1 and t2 to appear if the routine were still alive.
    StepFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"t0"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_TRUE(host.StartRoutine(Ticker(journal, "x", 0.1f, false)).IsEmpty()) << "inactive objects start none";
}

TEST_F(RoutineTest, AwaitingAChildResumesTheParentWhenTheChildEnds) {
    auto child = [&]() -> Routine {
        host.journal.push_back("child begins");
        co_await WaitForSeconds(0.2f);
        host.journal.push_back("child ends");
    };
    auto instant = [&]() -> Routine {
        host.journal.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // The child ends without waiting, so the parent carries on within the same StartRoutine
        // call and reaches the second child before any frame has run.
        co_await instant();
        host.journal.push_back("after instant");
        co_await child();
        host.journal.push_back("parent goes on");
    };
    host.StartRoutine(parent());
    EXPECT_EQ(host.journal, (std::vector<std::string>{"instant", "after instant", "child begins"}));
    host.journal.clear();
    // The 0.2 s wait ends in the second frame, and the parent continues in that same frame, ahead
    // of OnLateFrame.
    StepFrames(2);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"frame", "late", "frame", "child ends", "parent goes on", "late"}));
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
    bool childEnded = false;
    auto child = [&]() -> Routine {
        co_await WaitForSeconds(0.2f);
        childEnded = true;
    };
    auto parent = [&]() -> Routine { co_await child(); };
    const RoutineHandle handle = host.StartRoutine(parent());
    // A child being awaited counts as a routine of its own, next to its parent.
    EXPECT_EQ(engine.Routines().Count(), 2u);
    host.StopRoutine(handle);
    StepFrames(5);
    EXPECT_FALSE(childEnded);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AChildFailureReachesTheParent) {
    std::string caught;
    auto child = [&]() -> Routine {
        co_await NextFrame{};
        // Thrown after a wait, so it happens inside Engine::Step and not in StartRoutine. It
        // surfaces at the parent's co_await, where an ordinary try block catches it.
        throw std::runtime_error("broken");
    };
    auto parent = [&]() -> Routine {
        try {
            co_await child();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    host.StartRoutine(parent());
    StepFrames(2);
    EXPECT_EQ(caught, "broken");
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedOncePerLaterFrame) {
    int counter = 0;
    int checks = 0;
    bool untilDone = false;
    bool whileDone = false;
    auto until = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return counter >= 3;
        });
        untilDone = true;
    };
    auto whileRoutine = [&]() -> Routine {
        co_await WaitWhile([&] { return counter < 2; });
        whileDone = true;
    };
    host.StartRoutine(until());
    host.StartRoutine(whileRoutine());
    for (int frame = 0; frame < 5 && !untilDone; ++frame) {
        // Counter is 1, 2, 3 in successive frames: WaitWhile ends in the second and WaitUntil in
        // the third. The limit of five frames keeps a broken wait from looping forever.
        ++counter;
        engine.Step(DT);
        EXPECT_EQ(whileDone, counter >= 2);
    }
    EXPECT_TRUE(untilDone);
    // A check at the moment of waiting would make this 4, as would a repeated check within a
    // frame.
    EXPECT_EQ(checks, 3);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateFrameOfTheSameFrame) {
    auto routine = [&]() -> Routine {
        co_await EndOfFrame{};
        host.journal.push_back("end of frame");
        // Awaited at the end of a frame, this has to wait for the end of the next one and not
        // resume again in the same frame.
        co_await EndOfFrame{};
        host.journal.push_back("next end of frame");
    };
    host.StartRoutine(routine());
    engine.Step(DT);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"frame", "late", "end of frame"}));
    engine.Step(DT);
    EXPECT_EQ(host.journal.back(), "next end of frame");
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheFixedStep) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        // Has no end of its own, so it is still waiting when the test finishes.
        for (;;) {
            co_await WaitForPhysicsStep{};
            ++steps;
        }
    };
    host.StartRoutine(routine());
    StepFrames(10, 0.1f); // one second of game time: fifty steps of 1/50 s
    // One step of slack allows for rounding when frame times are added up.
    EXPECT_NEAR(steps, 50, 1);
}

TEST_F(RoutineTest, WaitingForAStartedRoutineAndStoppingItself) {
    bool waiterDone = false;
    auto worker = [&]() -> Routine { co_await WaitForSeconds(0.3f); };
    const RoutineHandle workerHandle = host.StartRoutine(worker());
    auto waiter = [&]() -> Routine {
        // Awaiting a handle joins a routine that is already running, whereas awaiting a Routine,
        // as in the parent tests above, starts a child.
        co_await workerHandle;
        waiterDone = true;
    };
    host.StartRoutine(waiter());
    StepFrames(2);
    EXPECT_FALSE(waiterDone);
    StepFrames(3);
    EXPECT_TRUE(waiterDone);

    int afterStop = 0;
    auto selfStopping = [&]() -> Routine {
        // The routine is executing while it is stopped, and a coroutine may be destroyed only
        // while suspended. So the first increment still happens, and the next wait is where it
        // ends.
        host.StopAllRoutines();
        ++afterStop; // runs on until the next wait
        co_await NextFrame{};
        ++afterStop;
    };
    host.StartRoutine(selfStopping());
    StepFrames(2);
    EXPECT_EQ(afterStop, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StaleHandlesDoNotStopANewRoutineInTheSameSlot) {
    auto shortOne = [&]() -> Routine { co_return; };
    // This routine is over before StartRoutine returns, so its handle is stale at once and its
    // slot is free for the next one. Stopping by the old handle must leave the new routine alone.
    const RoutineHandle stale = host.StartRoutine(shortOne());
    std::vector<std::string> journal;
    const RoutineHandle fresh = host.StartRoutine(Ticker(journal, "t", 0.1f, false));
    host.StopRoutine(stale);
    EXPECT_TRUE(engine.Routines().IsRunning(fresh));
}

} // namespace
} // namespace engine
