/*
 * Flies helicopters frame by frame in a real engine with an audio system and checks their blades,
 * sound, flight path and event handling. The base fixture wires up a body with blades and an audio
 * source, and a derived one adds a square flight loop plus its own copy of the path to compare
 * positions with. A controller registers its listeners, and the map helicopter takes off, on the
 * first engine step, so fields must be set before it and events sent after it. EventManager is
 * shared by the whole process and is reset around each test. The last tests build the helicopter
 * from the stage map's layout and reject faulty layouts.
 */
#include "effects/CombatSounds.h"
#include "mission/MovementManager.h"
#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/AIHelicopterController.h"
#include "mission/HelicopterController.h"
#include "mission/MapHelicopterBuilder.h"
#include "mission/StageMapLayout.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/BezierPath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::test {
namespace {

using engine::Vec3;

// One physics step per frame, so the spins advance by a known amount each frame.
constexpr float FRAME = engine::Engine::FIXED_DELTA_TIME;

// Degrees of a rotation about one axis (0..360).
float TurnAbout(const engine::Quat& rotation, int axis) {
    // A turn by an angle about one axis is stored as the sine of half the angle in that axis and
    // the cosine in w, so twice the arctangent gives the angle back. This holds only while the
    // rotation stays on that single axis. Axis 0 reads x, any other value reads y.
    const float component = axis == 0 ? rotation.x : rotation.y;
    float degrees = glm::degrees(2.0f * std::atan2(component, rotation.w));
    // The doubled arctangent lies between -360 and 360, and fmod keeps the sign of its input, so
    // 720 is added first. For example, -72 becomes 648 and then 288.
    degrees = std::fmod(degrees + 720.0f, 360.0f);
    return degrees;
}

// Measures the shorter way round the circle, so angles on both sides of zero count as close: 359
// and 1 differ by 358, which becomes 2.
float AngleGap(float a, float b) {
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

class HelicopterTest : public ::testing::Test {
protected:
    HelicopterTest() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        EventManager::ResetForTesting();
        engine.AddSystem(audio);
    }
    // The body runs before the members are destroyed, so the listeners are cleared while the
    // engine and its helicopters still exist. The layout cache is dropped so that a later test
    // reads the layout afresh.
    ~HelicopterTest() override {
        StageMapLayout::ClearCache();
        EventManager::ResetForTesting();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }

    void Run(float seconds) {
        // Rounds instead of truncating, because a float quotient such as 0.1 / 0.02 may land just
        // under 5 and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            engine.Step(FRAME);
        }
    }

    // A helicopter body with a propeller, a rotor blade and an audio source wired to the controller.
    template <typename Controller> Controller& MakeHelicopter(engine::SceneObject& object) {
        engine::SceneObject& propeller = object.CreateChild("Propeller");
        engine::SceneObject& rotor = object.CreateChild("RotorBlade");
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        // The fields can only be filled in once the component exists, so callers must not step the
        // engine between AddComponent and the end of this method.
        Controller& controller = object.AddComponent<Controller>();
        controller.propeller = &propeller;
        controller.rotorBlade = &rotor;
        controller.helicopterAudioSource = &source;
        controller.helicopterPropellerClip =
            CombatSounds::Library().Get(MapHelicopterBuilder::PROPELLER_CLIP);
        return controller;
    }

    engine::AudioSystem audio; // outlives the engine
    engine::Engine engine;
};

// ---- HelicopterController ----------------------------------------------------------------------

TEST_F(HelicopterTest, TheEngineSpinsTheRotorAtTurnsPerSecondAndThePropellerTwiceAsFastWithTheLoopPlaying) {
    engine::SceneObject& object = engine.CreateObject("Helicopter");
    HelicopterController& heli = MakeHelicopter<HelicopterController>(object);
    ASSERT_NE(heli.helicopterPropellerClip, nullptr) << "the clip library has the propeller loop";
    // At the default rate of two turns per second one step of 0.02 s turns the rotor by 14.4° and
    // the propeller by 28.8°, which gives the angles expected below.
    heli.InitiateEngine();
    EXPECT_TRUE(heli.IsEngineRunning());

    Run(0.1f); // 5 physics steps: the rotor turns 72°, the propeller 144°
    const engine::Transform& propeller = heli.propeller->GetTransform();
    const engine::Transform& rotor = heli.rotorBlade->GetTransform();
    EXPECT_LT(AngleGap(TurnAbout(rotor.LocalRotation(), 1), 72.0f), 1.0f)
        << TurnAbout(rotor.LocalRotation(), 1);
    EXPECT_LT(AngleGap(TurnAbout(propeller.LocalRotation(), 0), 144.0f), 1.0f)
        << TurnAbout(propeller.LocalRotation(), 0);
    // Each spin keeps to its own axis.
    EXPECT_NEAR(rotor.LocalRotation().x, 0.0f, 1e-4f);
    EXPECT_NEAR(propeller.LocalRotation().y, 0.0f, 1e-4f);

    // Past a whole turn they keep going (endless loops).
    Run(0.6f); // 35 steps in all: the rotor 504° -> 144°, the propeller 1008° -> 288°
    EXPECT_LT(AngleGap(TurnAbout(rotor.LocalRotation(), 1), 144.0f), 1.0f);
    EXPECT_LT(AngleGap(TurnAbout(propeller.LocalRotation(), 0), 288.0f), 1.0f);

    const engine::AudioSource& source = *heli.helicopterAudioSource.Get();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.Clip(), heli.helicopterPropellerClip);
}

TEST_F(HelicopterTest, StopAndResetEngineKillTheSpinsAndSilenceTheLoop) {
    // Both ways of shutting down must leave the same state, so each gets a new helicopter and the
    // same checks.
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "StopEngine" : "ResetEngine");
        engine::SceneObject& object = engine.CreateObject("Helicopter");
        HelicopterController& heli = MakeHelicopter<HelicopterController>(object);
        heli.InitiateEngine();
        heli.InitiateEngine(); // a restart replaces the spins: none may be left over, still turning
        Run(0.1f);
        stop ? heli.StopEngine() : heli.ResetEngine();
        EXPECT_FALSE(heli.IsEngineRunning());
        EXPECT_FALSE(heli.PropellerSpin().IsActive());
        EXPECT_FALSE(heli.RotorSpin().IsActive());
        // RotorSpin() shows just the spin the controller knows about. Asking for tweens on the
        // blade itself also finds one left over from the first InitiateEngine.
        EXPECT_FALSE(engine::Tween::IsTweening(*heli.rotorBlade.Get()));
        EXPECT_FALSE(heli.helicopterAudioSource->IsPlaying());
        // Ten more frames must leave the rotation exactly as it was, so the comparison uses no
        // tolerance.
        const engine::Quat held = heli.rotorBlade->GetTransform().LocalRotation();
        Run(0.2f);
        EXPECT_EQ(heli.rotorBlade->GetTransform().LocalRotation(), held);
        engine.Destroy(object);
        // Lets the destruction take effect before the next pass creates its own helicopter.
        engine.Step(FRAME);
    }
}

TEST_F(HelicopterTest, PauseEventsHoldTheSoundAndResumeEventsPlayItAgain) {
    engine::SceneObject& object = engine.CreateObject("Helicopter");
    HelicopterController& heli = MakeHelicopter<HelicopterController>(object);
    engine.Step(FRAME); // registers before its first frame
    heli.InitiateEngine();
    const engine::AudioSource& source = *heli.helicopterAudioSource.Get();
    struct Case {
        std::string_view pause;
        std::string_view resume;
    };
    // Each pause is paired with its own resume, and every pair must leave the sound playing,
    // because the next one starts from there.
    for (const Case c : {Case{MissionEvents::PAUSE_GAME, MissionEvents::RESUME_GAME},
                         Case{StageEvents::BONUS_STAGE_PAUSED, StageEvents::BONUS_STAGE_RESUMED}}) {
        SCOPED_TRACE(std::string(c.pause));
        EventManager::NotifyEvent(c.pause);
        EXPECT_TRUE(source.IsPaused());
        EXPECT_FALSE(source.IsPlaying());
        EventManager::NotifyEvent(c.resume);
        EXPECT_FALSE(source.IsPaused());
        EXPECT_TRUE(source.IsPlaying());
    }
    // A stopped engine stays silent when the game resumes.
    heli.StopEngine();
    // Stopping differs from pausing: a resume may only bring back a sound that a pause held.
    EventManager::NotifyEvent(MissionEvents::RESUME_GAME);
    EXPECT_FALSE(source.IsPlaying());
}

// A rate of zero creates no spin at all, so the blade keeps the identity rotation, exactly. The
// sound does not depend on the rate.
TEST_F(HelicopterTest, BladesStayStillWithoutAPositiveRate) {
    engine::SceneObject& object = engine.CreateObject("Helicopter");
    HelicopterController& heli = MakeHelicopter<HelicopterController>(object);
    heli.turnsPerSecond = 0.0f;
    heli.InitiateEngine();
    Run(0.2f);
    EXPECT_FALSE(heli.RotorSpin().IsActive());
    EXPECT_EQ(heli.rotorBlade->GetTransform().LocalRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(heli.helicopterAudioSource->IsPlaying()) << "the engine still runs, the sound with it";
}

// ---- AIHelicopterController --------------------------------------------------------------------

class AIHelicopterTest : public HelicopterTest {
protected:
    static constexpr float CYCLE = 4.0f;

    AIHelicopterTest() {
        engine::SceneObject& object = engine.CreateObject("MapHelicopter");
        manager = &object.AddComponent<MovementManager>();
        // A square loop at 30 m, corners as target points, handles a third of the way along each side.
        manager->_targetPoints = {Vec3(30, 30, 0), Vec3(30, 30, 30), Vec3(0, 30, 30), Vec3(0, 30, 0)};
        for (std::size_t i = 0; i < manager->_targetPoints.size(); ++i) {
            // Adding 3 modulo 4 picks the corner before this one and wraps the first to the last.
            // For i = 0 the side runs from (0, 30, 0) to (30, 30, 0), with handles at (10, 34, 0)
            // and (20, 34, 0). The handles of corner i therefore sit at indexes 2i and 2i + 1, the
            // order BuildWayPoints relies on.
            const Vec3 from = manager->_targetPoints[(i + 3) % 4];
            const Vec3 to = manager->_targetPoints[i];
            manager->_controlPoints.push_back(glm::mix(from, to, 1.0f / 3.0f) + Vec3(0, 4, 0));
            manager->_controlPoints.push_back(glm::mix(from, to, 2.0f / 3.0f) + Vec3(0, 4, 0));
        }
        heli = &MakeHelicopter<AIHelicopterController>(object);
        // Has to be set before the first step, when the flight tween is created with this
        // duration.
        heli->m_PathCycleDuration = CYCLE;
        // The flight begins at the last target point, since the first triplet leads from there to
        // the first one. The test's own path uses the same start and way points, so its points can
        // be compared with the helicopter's position.
        const Vec3 start = manager->_targetPoints.back();
        const std::vector<Vec3> wayPoints = AIHelicopterController::BuildWayPoints(*manager);
        path = engine::BezierPath::Build(start, wayPoints, engine::PathType::CubicBezier, true, 10);
    }

    [[nodiscard]] Vec3 Position() const { return heli->GetTransform().Position(); }
    // The longest way the helicopter flies in one frame, the tolerance of position checks.
    [[nodiscard]] float FrameDistance() const { return 1.5f * path.Length() * FRAME / CYCLE; }

    MovementManager* manager = nullptr;
    AIHelicopterController* heli = nullptr;
    engine::BezierPath path;
};

TEST_F(AIHelicopterTest, TakesOffFromTheLastTargetPointFliesTheClosedLoopFacingAheadAndReturnsAfterOneCycle) {
    engine.Step(FRAME);
    EXPECT_LE(glm::distance(Position(), manager->_targetPoints.back()), FrameDistance());
    EXPECT_TRUE(heli->IsEngineRunning()) << "the map helicopter starts its own engine";
    EXPECT_TRUE(heli->PathTween().IsPlaying());
    EXPECT_FLOAT_EQ(heli->PathTween().Duration(), CYCLE);
    ASSERT_EQ(path.SegmentCount(), 4u) << "the last triplet ends where it took off: nothing to close";

    // One step has already run, so it is subtracted to reach 0.5 s of the 4 s cycle, a progress of
    // 0.125. The four sides are equally long, so this is the middle of the first curve, where the
    // height is (30 + 3·34 + 3·34 + 30) / 8 = 33 m.
    Run(0.5f - FRAME); // an eighth of the loop: half way along the first side
    const float progress = heli->PathTween().Elapsed() / CYCLE;
    EXPECT_NEAR(progress, 0.125f, 0.01f);
    EXPECT_LE(glm::distance(Position(), path.PointAt(progress)), 0.05f);
    // It flies over the first corner's curve, in full 3D (the handles lift it above 30 m).
    EXPECT_GT(Position().y, 30.5f);
    // Compares the nose with the direction to a point a twentieth of the loop further on. A dot
    // product above 0.99 allows about 8° between them, room for the bend of the curve.
    const Vec3 ahead = glm::normalize(path.PointAt(progress + 0.05f) - Position());
    EXPECT_GT(glm::dot(heli->GetTransform().Forward(), ahead), 0.99f);

    // Brings the flight to 3.98 s, one step short of a full cycle. The two steps after it lead to
    // 4.02 s, so the loop count must change between the two checks.
    Run(CYCLE - 0.5f - FRAME); // just before the end of the first cycle
    EXPECT_EQ(heli->PathTween().CompletedLoops(), 0);
    EXPECT_LE(glm::distance(Position(), manager->_targetPoints.back()), 2.0f * FrameDistance());
    Run(2.0f * FRAME); // just past it: back where it took off, on the second round
    EXPECT_EQ(heli->PathTween().CompletedLoops(), 1);
    EXPECT_LE(glm::distance(Position(), manager->_targetPoints.back()), 2.0f * FrameDistance());
    // The total is now 4.52 s, or 0.13 of the second round, one step past the 0.125 it is compared
    // with. The tolerance of two frames' flight covers this.
    Run(0.5f); // and round again
    EXPECT_TRUE(heli->PathTween().IsPlaying());
    EXPECT_LE(glm::distance(Position(), path.PointAt(0.125f)), 2.0f * FrameDistance());
}

TEST_F(AIHelicopterTest, HaltsUnderPausesAndOtherScreensAndFliesOnOnTheMapOrAfterAStage) {
    engine.Step(FRAME);
    const engine::AudioSource& source = *heli->helicopterAudioSource.Get();
    // Plain events carry no payload. The other two carry the canvas name as a string and differ
    // only in which transition event brings it.
    enum class Raise { Plain, Canvas, Previous };
    struct Case {
        Raise raise;
        std::string_view name;
        bool flies; // after the event, from a flying helicopter and from a halted one alike
    };
    const Case cases[] = {
        {Raise::Plain, MissionEvents::PAUSE_GAME, false},
        {Raise::Plain, StageEvents::BONUS_STAGE_PAUSED, false},
        {Raise::Canvas, "ARMORY_CANVAS", false},
        {Raise::Previous, "SHOP_CANVAS", false},
        {Raise::Plain, MissionEvents::RESUME_GAME, true},
        {Raise::Plain, StageEvents::BONUS_STAGE_RESUMED, true},
        {Raise::Plain, MissionEvents::ABORT_GAME, true},
        {Raise::Canvas, "MENU_CANVAS", true},
        {Raise::Previous, "MENU_CANVAS", true},
    };
    const auto raise = [](const Case& c) {
        if (c.raise == Raise::Plain) {
            EventManager::NotifyEvent(c.name);
        } else {
            EventManager::NotifyEvent<std::string>(c.raise == Raise::Canvas
                                                       ? UIEvents::UI_CANVAS_TRANSITION
                                                       : UIEvents::UI_TRANSITION_TO_PREVIOUS,
                                                   std::string(c.name));
        }
    };
    for (const Case& c : cases) {
        // Starting from both states shows that an event not only switches the flight over but also
        // leaves it alone when it is already in the wanted state. A pause on a halted helicopter
        // must not set it going, for instance.
        for (const bool flyingBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (flyingBefore ? " while flying" : " while halted"));
            // Brings the helicopter into the starting state through real events. This relies on
            // RESUME_GAME and PAUSE_GAME working from any state left by the case before.
            raise(flyingBefore ? Case{Raise::Plain, MissionEvents::RESUME_GAME, true}
                               : Case{Raise::Plain, MissionEvents::PAUSE_GAME, false});
            raise(c);
            const Vec3 before = Position();
            Run(0.5f);
            EXPECT_EQ(heli->PathTween().IsPlaying(), c.flies);
            // A halted helicopter must not move at all in 25 frames, while for a flying one any
            // distance is enough. The sound has to agree with the flight: playing or paused, never
            // both.
            EXPECT_EQ(glm::distance(Position(), before) > 0.0f, c.flies);
            EXPECT_EQ(source.IsPlaying(), c.flies);
            EXPECT_EQ(source.IsPaused(), !c.flies);
        }
    }
    // The stage's HUD and the dummy canvas change nothing either way.
    for (const bool flying : {true, false}) {
        raise(flying ? Case{Raise::Plain, MissionEvents::RESUME_GAME, true}
                     : Case{Raise::Plain, MissionEvents::PAUSE_GAME, false});
        for (const char* canvas : {"HUD_CANVAS", "DUMMY_CANVAS"}) {
            SCOPED_TRACE(std::string(canvas) + (flying ? " while flying" : " while halted"));
            // The false here has no effect, as the lambda reads only the kind of event and its
            // name. What is expected is the state set up just before.
            raise({Raise::Canvas, canvas, false});
            EXPECT_EQ(heli->PathTween().IsPlaying(), flying);
            EXPECT_EQ(source.IsPlaying(), flying);
        }
    }
}

TEST_F(AIHelicopterTest, DestructionRemovesEveryListenerAndLaterEventsFindNoHelicopter) {
    struct Name {
        std::string_view name;
        // Listeners with and without a payload are counted separately under a name, so each entry
        // has to say which kind it means.
        bool withPayload;
    };
    const Name names[] = {
        {MissionEvents::PAUSE_GAME, false},          {StageEvents::BONUS_STAGE_PAUSED, false},
        {MissionEvents::RESUME_GAME, false},         {StageEvents::BONUS_STAGE_RESUMED, false},
        {MissionEvents::ABORT_GAME, false},          {UIEvents::UI_CANVAS_TRANSITION, true},
        {UIEvents::UI_TRANSITION_TO_PREVIOUS, true},
    };
    engine.Step(FRAME);
    // Exactly one entry per name first proves that the helicopter had registered. Without this,
    // the zero counts after its destruction would prove nothing.
    for (const Name& n : names) {
        EXPECT_EQ(EventManager::ListenerCount(n.name, n.withPayload), 1u) << n.name;
    }
    engine.Destroy(heli->GetSceneObject());
    engine.Step(FRAME);
    for (const Name& n : names) {
        EXPECT_EQ(EventManager::ListenerCount(n.name, n.withPayload), 0u) << n.name;
    }
    // No expectation follows these two calls: they pass if nothing tries to reach the destroyed
    // helicopter.
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, std::string("ARMORY_CANVAS"));
}

TEST_F(AIHelicopterTest, DestroyedBeforeItsFirstFrameLeavesOtherListenersAlone) {
    // Another helicopter listens on the same names; the unstarted one must not take its entries.
    engine::SceneObject& other = engine.CreateObject("Other");
    MakeHelicopter<AIHelicopterController>(other);
    engine.Step(FRAME);
    engine::SceneObject& late = engine.CreateObject("Late");
    MakeHelicopter<AIHelicopterController>(late);
    // No step lies between creation and destruction, so this helicopter never registered its
    // listeners. The counts of 2 below would drop if its removal took entries by name that belong
    // to others.
    engine.Destroy(late);
    engine.Step(FRAME);
    EXPECT_EQ(EventManager::ListenerCount(MissionEvents::PAUSE_GAME, false), 2u)
        << "the fixture's and Other's";
    EXPECT_EQ(EventManager::ListenerCount(UIEvents::UI_CANVAS_TRANSITION, true), 2u);
}

TEST_F(AIHelicopterTest, TargetPointsWithoutBothHandlesAreLeftOutOfTheFlight) {
    // Five control points give the first two target points both handles, the third just one and
    // the fourth none. Two complete triplets remain, so 2 · 3 = 6 way points, each triplet holding
    // the target point first and then its two handles.
    manager->_controlPoints.resize(5); // the third and fourth target points lack handles
    const std::vector<Vec3> wayPoints = AIHelicopterController::BuildWayPoints(*manager);
    ASSERT_EQ(wayPoints.size(), 6u);
    EXPECT_EQ(wayPoints[3], manager->_targetPoints[1]);
    EXPECT_EQ(wayPoints[4], manager->_controlPoints[2]);
    EXPECT_EQ(wayPoints[5], manager->_controlPoints[3]);
    engine.Step(FRAME);
    EXPECT_TRUE(heli->PathTween().IsPlaying());
    Run(1.0f);

    // Without target points it stays where it is, engine running.
    engine::SceneObject& idle = engine.CreateObject("Idle");
    idle.GetTransform().SetPosition(Vec3(5.0f, 6.0f, 7.0f));
    idle.AddComponent<MovementManager>();
    AIHelicopterController& still = MakeHelicopter<AIHelicopterController>(idle);
    // An empty MovementManager yields no way points, so no path tween is created and the position
    // must stay exactly as set.
    Run(0.5f);
    EXPECT_FALSE(still.PathTween().IsActive());
    EXPECT_EQ(idle.GetTransform().Position(), Vec3(5.0f, 6.0f, 7.0f));
    EXPECT_TRUE(still.IsEngineRunning());
}

// ---- the stage map's helicopter ----------------------------------------------------------------

TEST_F(HelicopterTest, TheStageMapBuildsAFlyingHelicopterFromItsLayout) {
    // The asset root must be known before StageMapLayout::Get reads the layout.
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Resources::SetStrict(true);
    const StageMapLayout& layout = StageMapLayout::Get();
    ASSERT_TRUE(layout.mapHelicopter.has_value());
    engine.RegisterSceneBuilder("Map", &StageMapLayout::Build);
    auto operation = engine.LoadSceneAdditive("Map");
    // Loading finishes over several steps. The limit of ten turns a load that never completes into
    // a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
        engine.Step(FRAME);
    }
    ASSERT_TRUE(operation.IsDone());
    engine::SceneObject* helicopter = engine.Find(MapHelicopterBuilder::MAP_HELICOPTER);
    ASSERT_NE(helicopter, nullptr);
    auto* controller = helicopter->GetComponent<AIHelicopterController>();
    const auto* movement = helicopter->GetComponent<MovementManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->TargetPoints(), layout.mapHelicopter->targetPoints);
    // Two handles for each target point mean that BuildWayPoints leaves none of them out of the
    // real flight.
    EXPECT_EQ(movement->ControlPoints().size(), 2 * movement->TargetPoints().size());
    EXPECT_EQ(controller->propeller.Get(), helicopter->Find(MapHelicopterBuilder::PROPELLER));
    EXPECT_EQ(controller->rotorBlade.Get(), helicopter->Find(MapHelicopterBuilder::ROTOR_BLADE));
    EXPECT_NE(controller->helicopterPropellerClip, nullptr);
    EXPECT_TRUE(controller->PropellerSpin().IsPlaying());
    EXPECT_TRUE(controller->RotorSpin().IsPlaying());
    EXPECT_TRUE(controller->PathTween().IsPlaying());
    EXPECT_TRUE(controller->helicopterAudioSource->IsPlaying());
    // It circles well above the ground, over the stages.
    const Vec3 before = helicopter->GetTransform().Position();
    Run(2.0f);
    EXPECT_GT(glm::distance(helicopter->GetTransform().Position(), before), 1.0f);
    EXPECT_GT(helicopter->GetTransform().Position().y, 20.0f);
}

TEST_F(HelicopterTest, ALayoutWhoseFlightLacksHandlesOrTimeIsRejectedNamingTheField) {
    // This part is valid and the same in every case, so an error can only come from the flight
    // below it.
    const nlohmann::json stages = nlohmann::json::parse(R"([{"stageCenter":[0,0,0],"statue":"S",
        "bossStartPoint":{"position":[0,0,1]},"bossTargetPoint":{"position":[0,0,2]}}])");
    struct Case {
        const char* flight;
        const char* field;
    };
    // The first case has two target points but two handles where four are needed. The second has
    // no target points at all, and the third has matching points but a cycle of zero seconds.
    for (const Case c : {Case{R"({"targetPoints":[[0,30,0],[10,30,0]],"controlPoints":[[1,30,0],[2,30,0]]})",
                              "controlPoints"},
                         Case{R"({"targetPoints":[],"controlPoints":[]})", "targetPoints"},
                         Case{R"({"targetPoints":[[0,30,0]],"controlPoints":[[1,30,0],[2,30,0]],
                                  "pathCycleDuration":0})",
                              "pathCycleDuration"}}) {
        SCOPED_TRACE(c.field);
        nlohmann::json document;
        document["stages"] = stages;
        document["mapHelicopter"] = nlohmann::json::parse(c.flight);
        try {
            (void)engine::JsonReader::ReadDocument<StageMapLayout>(document, "StageMap.json", "StageMap",
                                                                   true);
            // Reached only if reading the document raised no error, which would mean the faulty
            // flight was taken.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace bulwark::test
