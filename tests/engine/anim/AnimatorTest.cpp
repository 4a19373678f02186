/*
 * Drives an Animator through a small controller built in code and checks states, part poses, clip
 * events and log messages. The fixture creates an object with named parts, registers event
 * callbacks that count or record, and steps the engine in fixed frames. Tests set parameters or
 * call Play and CrossFade, run some frames, and then read the state name, the normalized time and
 * the transforms. Parameter changes take effect when a frame is stepped, so most checks follow a
 * Run.
 */
#include "core/LogCapture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compares by the absolute dot product, since q and -q turn a part the same way. The tolerance of
// 1e-4 allows an angle of about 1.6 degrees between the two.
bool SameRotation(const Quat& a, const Quat& b) { return 1.0f - std::abs(glm::dot(a, b)) < 1e-4f; }

// A small zombie: walks, runs, attacks, reacts to hits and dies, on a procedural model of three parts.
std::shared_ptr<const AnimatorController> MakeZombieController() {
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f);
    walk->Track("Torso/LeftArm")
        .AddRotationKey(0.0f, Vec3(0.0f))
        .AddRotationKey(0.5f, Vec3(90.0f, 0.0f, 0.0f))
        .AddRotationKey(1.0f, Vec3(0.0f));
    // Event times are fractions of the clip, not seconds. The two events are added out of order
    // here.
    walk->AddEvent(0.25f, "Step");
    walk->AddEvent(0.0f, "LoopStart");
    auto run = std::make_shared<AnimationClip>("Run", 0.5f);
    run->Track("Torso").AddPositionKey(0.0f, {0.0f, 1.0f, 0.0f});
    auto attack = std::make_shared<AnimationClip>("Attack", 1.0f);
    attack->Track("Torso").AddPositionKey(0.0f, {0.0f, 1.0f, 0.0f}).AddPositionKey(1.0f, {0.0f, 1.0f, 2.0f});
    attack->AddEvent(0.5f, "PerformDamage");
    auto hit = std::make_shared<AnimationClip>("Hit", 0.5f);
    hit->Track("Torso").AddScaleKey(0.0f, Vec3(1.0f)).AddScaleKey(0.5f, Vec3(2.0f));
    // Sits at the very end of the clip, where the exit transition also leaves the state, so a test
    // can see that the event is not lost.
    hit->AddEvent(1.0f, "HitReactionComplete");
    auto die = std::make_shared<AnimationClip>("Die", 1.0f);
    // The fixture's model has no Head, which gives the missing-part report something to report.
    die->Track("Head").AddPositionKey(0.0f, Vec3(0.0f));
    die->Track("Torso").AddRotationKey(0.0f, Vec3(0.0f)).AddRotationKey(1.0f, Vec3(-90.0f, 0.0f, 0.0f));

    auto controller = std::make_shared<AnimatorController>("Zombie");
    controller->AddBool("IsAttacking");
    controller->AddInteger("WalkType");
    controller->AddTrigger("Hit");
    controller->AddTrigger("Die");
    controller->AddState({"Walk", walk, 1.0f, true});
    controller->AddState({"Run", run, 1.0f, true});
    controller->AddState({"Attack", attack, 1.0f, true});
    controller->AddState({"Hit", hit, 1.0f, false});
    controller->AddState({"Die", die, 1.0f, false});
    controller->AddTransition({"Walk", "Attack", {AnimatorCondition::IfTrue("IsAttacking")}});
    controller->AddTransition({"Attack", "Walk", {AnimatorCondition::IfFalse("IsAttacking")}});
    controller->AddTransition({"Walk", "Run", {AnimatorCondition::Equals("WalkType", 1)}});
    controller->AddTransition({"Run", "Walk", {AnimatorCondition::NotEqual("WalkType", 1)}});
    // Has no condition and leaves by time alone: at exit time 1.0 the clip has played once in
    // full.
    AnimatorTransition backFromHit{"Hit", "Walk", {}};
    backFromHit.hasExitTime = true;
    backFromHit.exitTime = 1.0f;
    controller->AddTransition(backFromHit);
    // An empty source name means any state, so a hit or death can interrupt walking, running and
    // attacking alike.
    controller->AddTransition({"", "Hit", {AnimatorCondition::Trigger("Hit")}});
    controller->AddTransition({"", "Die", {AnimatorCondition::Trigger("Die")}});
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so the summed frame times carry no rounding error
    // and land right on event and key times.
    static constexpr float FRAME = 0.125f;

    AnimatorTest() {
        // Part names and nesting must match the track paths of the controller, such as
        // "Torso/LeftArm".
        zombie.CreateChild("Torso").CreateChild("LeftArm");
        animator.RegisterEvent("Step", [this] { stepTimes.push_back(animator.NormalizedTime()); });
        animator.RegisterEvent("PerformDamage", [this] { ++blows; });
        animator.RegisterEvent("LoopStart", [this] { ++loopStarts; });
        animator.RegisterEvent("HitReactionComplete", [this] { ++hitReactions; });
    }
    // The time scale is global and one test sets it to 0; without the reset that would carry over
    // into later tests.
    ~AnimatorTest() override { Time::SetTimeScale(1.0f); }

    // Rounds to whole frames, so 0.25 s is 2 frames. Use multiples of FRAME, otherwise the time
    // that passes differs from the time asked for.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            engine.Step(FRAME);
        }
    }
    Transform& Part(const char* path) { return zombie.Find(path)->GetTransform(); }

    // Declared ahead of the engine and the animator, so it exists before them and outlives them,
    // and their messages during setup can be captured.
    bulwark::test::LogCapture log;
    Engine engine;
    SceneObject& zombie = engine.CreateObject("Zombie");
    Animator& animator = zombie.AddComponent<Animator>(MakeZombieController());
    std::vector<float> stepTimes;
    int blows = 0;
    int loopStarts = 0;
    int hitReactions = 0;
};

// The arm turns 90 degrees within the first 0.5 s, so 0.25 s gives 45. The Attack clip then moves
// the torso from z 0 to 2 in 1 s, which puts it at z 1 after 0.125 + 0.375 s.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesThePartsFromItsClip) {
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    Run(0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    EXPECT_TRUE(SameRotation(Part("Torso/LeftArm").LocalRotation(), QuatFromEuler({45.0f, 0.0f, 0.0f})))
        << "halfway between the keys at 0 and 0.5 s, spherically";
    animator.SetBool("IsAttacking", true);
    Run(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_TRUE(SameRotation(Part("Torso/LeftArm").LocalRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f)))
        << "a part the new state does not pose returns to its rest pose";
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.125f) << "the new state started in the frame that chose it";
    Run(0.375f);
    EXPECT_EQ(Part("Torso").LocalPosition(), Vec3(0.0f, 1.0f, 1.0f));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    animator.SetInteger("WalkType", 1);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    animator.SetBool("IsAttacking", true);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Run") << "no transition leads from Run to Attack";
    // Both conditions for the way from Run over Walk to Attack now hold, yet each frame takes only
    // one transition, so Attack is reached a frame later.
    animator.SetInteger("WalkType", 0);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    animator.SetBool("IsAttacking", false);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, AnAnyStateTriggerIsConsumedOnceAndAnExitTimeLeadsBack) {
    animator.SetBool("IsAttacking", true);
    Run(FRAME);
    animator.SetTrigger("Hit");
    EXPECT_TRUE(animator.GetBool("Hit"));
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    EXPECT_FALSE(animator.GetBool("Hit")) << "the transition used the trigger up";
    // Must be cleared before the hit ends, otherwise Walk would lead straight on to Attack.
    animator.SetBool("IsAttacking", false);
    Run(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "back once the one-shot clip has played";
    EXPECT_EQ(hitReactions, 1);
    Run(1.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "the used trigger does not fire again";

    // Set and reset at once: nothing happens.
    animator.SetTrigger("Hit");
    animator.ResetTrigger("Hit");
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");

    animator.SetTrigger("Die");
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    Run(2.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Die") << "a one-shot state without a way out holds its last pose";
    EXPECT_TRUE(SameRotation(Part("Torso").LocalRotation(), QuatFromEuler({-90.0f, 0.0f, 0.0f})));
}

// 2.5 s pass the Step event at 0.25, 1.25 and 2.25 and the loop start at 0, 1 and 2. Normalized
// time keeps counting across loops, which is why the recorded times can be compared with the loop
// number.
TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesOnEveryLoop) {
    Run(2.5f);
    ASSERT_EQ(stepTimes.size(), 3u);
    for (std::size_t loop = 0; loop < stepTimes.size(); ++loop) {
        const float eventTime = static_cast<float>(loop) + 0.25f;
        EXPECT_GE(stepTimes[loop], eventTime) << "loop " << loop;
        EXPECT_LT(stepTimes[loop], eventTime + FRAME) << "in the frame that reached it";
    }
    EXPECT_EQ(loopStarts, 3) << "an event at 0 fires on entry and at every wrap";
    animator.SetBool("IsAttacking", true);
    // The first frame only enters Attack, so its time reaches 1.875 and passes the blow at 0.5 and
    // at 1.5.
    Run(2.0f);
    EXPECT_EQ(blows, 2);
}

// The 1 s Walk clip gains 0.5 * 2 = 1.0 at double speed, nothing at speed 0 or time scale 0, and
// another 0.5 once it follows unscaled time.
TEST_F(AnimatorTest, PlaybackSpeedAndTheClockSetHowFastTimeRuns) {
    animator.SetSpeed(2.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    animator.SetSpeed(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    animator.SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f) << "game time stands still";
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.5f) << "an interface animator runs in real time";
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceAndNeverCrash) {
    animator.UnregisterEvent("Step");
    // Three loops reach the event three times, but the missing callback is logged once.
    Run(3.0f);
    EXPECT_EQ(log.Count("no callback for animation event 'Step' in state 'Walk'"), 1u);

    animator.SetBool("IsFlying", true);
    animator.SetBool("IsFlying", true);
    animator.SetTrigger("WalkType");
    animator.Play("Fly");
    EXPECT_EQ(log.Count("no parameter 'IsFlying'"), 1u);
    EXPECT_EQ(log.Count("'WalkType' of controller 'Zombie' is a integer, not a trigger"), 1u);
    EXPECT_EQ(log.Count("no state 'Fly'"), 1u);
    // The wrongly typed SetTrigger must leave the integer as it was.
    EXPECT_EQ(animator.GetInteger("WalkType"), 0);

    animator.Play("Die");
    Run(0.5f);
    animator.Play("Die");
    Run(0.5f);
    EXPECT_EQ(log.Count("part 'Head'"), 1u) << "a missing part is reported once, when the parts are bound";
}

// The torso is moved by hand to y 3, away from the y 1 of the Attack clip. After half of the 0.5 s
// fade to Run's y 1 it must be at 2; a fade from the clip's own pose would give 1.
TEST_F(AnimatorTest, ACrossFadeBlendsFromWhereThePartsWere) {
    animator.Play("Attack");
    Run(FRAME);
    Part("Torso").SetLocalPosition({0.0f, 3.0f, 0.0f});
    animator.SetInteger("WalkType", 1); // stays in Run
    animator.CrossFade("Run", 0.5f);
    EXPECT_TRUE(animator.IsInTransition());
    Run(0.25f);
    EXPECT_NEAR(Part("Torso").LocalPosition().y, 2.0f, 1e-4f) << "halfway from the pose at the fade's start";
    Run(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(Part("Torso").LocalPosition(), Vec3(0.0f, 1.0f, 0.0f));
}

// Deactivating takes the animator out of the system. On reactivation the default state and
// parameter values are back at once, before a frame runs, and the extra frame shows that neither
// the old trigger nor the old integer still acts.
TEST_F(AnimatorTest, AReactivatedModelStartsOverFromItsDefaults) {
    animator.SetTrigger("Die");
    animator.SetInteger("WalkType", 1);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    zombie.SetActive(false);
    Run(FRAME);
    EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 0u);
    zombie.SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_EQ(animator.GetInteger("WalkType"), 0);
    Run(FRAME);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

// The callback switches state, swaps the controller and destroys the object while the animator is
// still dispatching the event that called it. The second Run steps the engine after the object has
// gone.
TEST_F(AnimatorTest, EventCallbacksMayChangeTheAnimatorAndDestroyItsObject) {
    animator.RegisterEvent("Step", [this] {
        animator.Play("Attack");
        animator.SetController(MakeZombieController());
        engine.Destroy(zombie);
    });
    Run(0.5f);
    Run(0.5f);
    EXPECT_EQ(engine.Find("Zombie"), nullptr);
}

} // namespace
} // namespace engine
