#include "PhysicsFixture.h"

#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Notes every trigger entry it hears about as "<own object> <- <other object>".
class EntryLog : public Component {
public:
    explicit EntryLog(std::vector<std::string>& log) : m_Log(log) {}
    void OnTriggerEnter(Collider& other) override {
        m_Log.push_back(GetSceneObject().Name() + " <- " + other.GetSceneObject().Name());
        if (deactivateOnEntry) {
            GetSceneObject().SetActive(false);
        }
    }
    bool deactivateOnEntry = false;

private:
    std::vector<std::string>& m_Log;
};

class TriggerTest : public test::PhysicsFixture {
protected:
    void SetUp() override {
        BoxCollider& border = MakeBox("Border", {0, 0, 0}, {10, 4, 1}, 0, true);
        border.GetSceneObject().AddComponent<EntryLog>(log);
        walker = &MakeSphere("Walker", {0, 0, -5}, 0.5f);
        walkerLog = &walker->GetSceneObject().AddComponent<EntryLog>(log);
    }

    void WalkTo(float z, int steps) {
        Transform& transform = walker->GetTransform();
        const float start = transform.Position().z;
        for (int i = 1; i <= steps; ++i) {
            transform.SetPosition({0, 0, start + (z - start) * static_cast<float>(i) / static_cast<float>(steps)});
            StepFrames(2);
        }
    }

    std::vector<std::string> log;
    SphereCollider* walker = nullptr;
    EntryLog* walkerLog = nullptr;
};

TEST_F(TriggerTest, EnteringIsReportedOnceToBothSides) {
    WalkTo(0.0f, 10); // arrives inside and stays there for several steps
    StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"Border <- Walker", "Walker <- Border"}));
    WalkTo(5.0f, 10); // leaves ...
    WalkTo(0.0f, 10); // ... and comes back: a second entry
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, PassingThroughBetweenStepsIsNotSeen) {
    // Detection samples the pose at each physics step; a jump over the trigger is no entry.
    walker->GetTransform().SetPosition({0, 0, 5});
    StepFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ComingBackAfterDeactivationCountsAsANewEntry) {
    WalkTo(0.0f, 4);
    ASSERT_EQ(log.size(), 2u);
    walker->GetSceneObject().SetActive(false);
    StepFrames(5);
    walker->GetSceneObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(log.size(), 4u);
    // A disabled trigger reports nothing; enabling it again while the walker is inside does.
    Collider& border = *engine.Find("Border")->GetComponent<Collider>();
    border.SetEnabled(false);
    StepFrames(5);
    EXPECT_EQ(log.size(), 4u);
    border.SetEnabled(true);
    StepFrames(2);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(TriggerTest, AListenerMayDeactivateTheEnteringObject) {
    walkerLog->deactivateOnEntry = true; // like a zombie leaving play at the border
    // The border hears first, then the walker, which switches itself off.
    WalkTo(0.0f, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"Border <- Walker", "Walker <- Border"}));
    EXPECT_FALSE(walker->GetSceneObject().ActiveInHierarchy());
    StepFrames(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, TriggersIgnoreOtherTriggersAndTheirOwnObject) {
    BoxCollider& zone = MakeBox("Zone", {20, 0, 0}, Vec3(2.0f), 0, true);
    zone.GetSceneObject().AddComponent<EntryLog>(log);
    BoxCollider& overlapping = MakeBox("OtherZone", {20, 0, 0.5f}, Vec3(2.0f), 0, true);
    overlapping.GetSceneObject().AddComponent<EntryLog>(log);
    // A solid collider on a trigger's own object is part of it, not a visitor.
    BoxCollider& solo = MakeBox("Solo", {40, 0, 0}, Vec3(2.0f), 0, true);
    solo.GetSceneObject().AddComponent<EntryLog>(log);
    solo.GetSceneObject().AddComponent<SphereCollider>();
    StepFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ExactShapesDecideNotTheirBounds) {
    // A box trigger turned 45 degrees: its bounds reach the walker, the box itself does not.
    BoxCollider& diamond = MakeBox("Diamond", {20, 0, 0}, {2, 2, 2}, 0, true);
    diamond.GetTransform().SetLocalEulerAngles({0, 45, 0});
    diamond.GetSceneObject().AddComponent<EntryLog>(log);
    BoxCollider& crate = MakeBox("Crate", {21.3f, 0, 1.3f}, {0.4f, 0.4f, 0.4f});
    StepFrames(3);
    EXPECT_TRUE(log.empty());
    crate.GetTransform().SetPosition({21.0f, 0, 0.0f});
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Diamond <- Crate"}));
}

} // namespace
} // namespace engine
