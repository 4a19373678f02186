/*
 * Checks how scene objects and their components live: when hooks run, how activation spreads
 * through the hierarchy, how lookups treat inactive objects, and when destruction takes effect.
 * Recorder components write their hooks into one shared journal, and tests compare it with the
 * exact expected order, often clearing it after the setup. Engine::Step drives the frames; start
 * hooks and the actual destruction wait for it, while enabling and disabling act at once.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records every hook call as "<name>.<hook>" into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, which therefore has to outlive the component, up to and
    // including its OnDestroy.
    Recorder(std::vector<std::string>& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { m_Journal.push_back(m_Name + "." + hook); }
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

// Has no hooks and no data; the queries and handles below just need a type to look for.
class Marker : public Component {};

class SceneObjectTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
};

TEST_F(SceneObjectTest, HooksOfAComponentRunInLifecycleOrder) {
    SceneObject& object = engine.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    // Create and enable have already run when AddComponent returns on an active object; start
    // waits for the next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.frame", "a.late", "a.frame",
                                                 "a.late"}));
    journal.clear();
    engine.Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    engine.Step(1.0f / 60.0f);
    // An object marked for destruction still takes part in the frame, and its disable and destroy
    // hooks come after the late hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(SceneObjectTest, ActivationWalksParentsBeforeChildrenInAddOrder) {
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& child = root.CreateChild("Child");
    SceneObject& grandChild = child.CreateChild("GrandChild");
    root.AddComponent<Recorder>(journal, "root");
    child.AddComponent<Recorder>(journal, "child1");
    child.AddComponent<Recorder>(journal, "child2");
    grandChild.AddComponent<Recorder>(journal, "grand");
    journal.clear();

    root.SetActive(false);
    // Depth first: an object's components in the order they were added, then its children.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.disable", "child1.disable", "child2.disable", "grand.disable"}));
    EXPECT_FALSE(grandChild.ActiveInHierarchy());
    // Turning off an ancestor leaves the object's own flag alone, which is how it can come back
    // with that ancestor.
    EXPECT_TRUE(grandChild.ActiveSelf());

    journal.clear();
    // The child is already off through its root, so clearing its own flag calls no hook. It shows
    // later, when activating the root wakes the root alone.
    child.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.enable"})) << "an inactive child keeps its subtree off";
    journal.clear();
    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child1.enable", "child2.enable", "grand.enable"}));
}

TEST_F(SceneObjectTest, ComponentsOfInactiveObjectsWakeAtFirstActivation) {
    SceneObject& object = engine.CreateObject("Pooled");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "p");
    engine.Step(0.1f);
    // On an inactive object even OnCreate is held back, so a component may exist for several
    // frames without any hook having run.
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.frame", "p.late"}));
}

TEST_F(SceneObjectTest, DisabledComponentGetsNoFrameAndStartsWhenEnabled) {
    SceneObject& object = engine.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    recorder.SetEnabled(false);
    engine.Step(0.1f);
    // Disabling before the first Step leaves OnStart pending. It is not lost: it runs in the first
    // Step after the component is enabled again.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.disable"}));
    journal.clear();
    recorder.SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enable", "a.start", "a.frame", "a.late"}));
}

TEST_F(SceneObjectTest, SceneBuilderWakesComponentsAfterTheWholeSceneExists) {
    struct Searcher : Component {
        bool foundSibling = false;
        // Looks for an object that the builder below creates only after adding this component. It
        // succeeds because OnCreate is held back until the callback has returned; outside a
        // builder AddComponent would run it immediately.
        void OnCreate() override { foundSibling = GetSceneObject().Find("Later") != nullptr; }
    };
    Searcher* searcher = nullptr;
    engine.BuildRootScene([&](Scene& scene) {
        SceneObject& object = scene.CreateObject("Bootstrap");
        searcher = &object.AddComponent<Searcher>();
        object.CreateChild("Later");
    });
    ASSERT_NE(searcher, nullptr);
    EXPECT_TRUE(searcher->foundSibling);
}

TEST_F(SceneObjectTest, FindsByNameAndByPath) {
    SceneObject& character = engine.CreateObject("Char");
    SceneObject& camera = character.CreateChild("FPSCamera");
    SceneObject& weaponCamera = camera.CreateChild("WeaponCamera");
    EXPECT_EQ(engine.Find("Char/FPSCamera/WeaponCamera"), &weaponCamera);
    // A name without a slash matches at any depth, here two levels below the root.
    EXPECT_EQ(engine.Find("WeaponCamera"), &weaponCamera);
    EXPECT_EQ(character.Find("FPSCamera/WeaponCamera"), &weaponCamera);
    EXPECT_EQ(engine.Find("Char/Missing"), nullptr);

    camera.SetActive(false);
    // WeaponCamera is still active itself; its inactive parent is enough to hide it from the
    // engine's search.
    EXPECT_EQ(engine.Find("Char/FPSCamera/WeaponCamera"), nullptr) << "engine finds active objects only";
    EXPECT_EQ(character.Find("FPSCamera/WeaponCamera"), &weaponCamera) << "a relative path sees inactive ones";
}

TEST_F(SceneObjectTest, ComponentQueriesRespectInactiveChildrenAndParents) {
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& child = root.CreateChild("Child");
    Marker& marker = child.AddComponent<Marker>();
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
    // The search upwards begins at the object itself, and the child being inactive does not hide
    // its marker.
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);
    Marker& rootMarker = root.AddComponent<Marker>();
    SceneObject& grandChild = child.CreateChild("G");
    EXPECT_EQ(grandChild.GetComponentInParent<Marker>(), &marker) << "nearest first";
    // GetComponent looks at the object alone, so it returns the root's marker and not the child's.
    EXPECT_EQ(root.GetComponent<Marker>(), &rootMarker);
}

TEST_F(SceneObjectTest, HandlesResolveToNothingAfterDestruction) {
    SceneObject& object = engine.CreateObject("Target");
    Marker& marker = object.AddComponent<Marker>();
    Handle<SceneObject> objectHandle(object);
    Handle<Marker> markerHandle(marker);
    // A handle to a derived component converts to one for its base and still notices when the
    // component is gone.
    Handle<Component> baseHandle = markerHandle;
    engine.Destroy(object);
    EXPECT_TRUE(objectHandle) << "still there until the end of the frame";
    // From here on the references object and marker dangle, so only the handles may be used.
    engine.Step(0.1f);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_EQ(baseHandle.Get(), nullptr);
}

TEST_F(SceneObjectTest, DestroyingAComponentLeavesTheObject) {
    SceneObject& object = engine.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    engine.Step(0.1f);
    journal.clear();
    engine.Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr) << "a component marked for destroy is not found";
    engine.Step(0.1f);
    // Unlike a component of a destroyed object, one that is destroyed itself gets no further frame
    // or late hook; the Step just disables and destroys it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_TRUE(object.Components().empty());
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    a.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetEulerAngles({0, 90, 0});
    // By default the world pose is kept, so the local pose is recomputed against a parent that is
    // both moved and turned. That arithmetic is why the comparison below allows 1e-4.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), &b);
    const Vec3 kept = a.GetTransform().Position();
    EXPECT_NEAR(kept.x, 1.0f, 1e-4f);
    EXPECT_NEAR(kept.y, 2.0f, 1e-4f);
    EXPECT_NEAR(kept.z, 3.0f, 1e-4f);
    // The request is refused without an error, and b keeps the parent it had, which is none.
    b.SetParent(&a);
    EXPECT_EQ(b.Parent(), nullptr) << "an object cannot become a child of its own descendant";
    a.SetParent(nullptr, false);
    // With a detached again, both objects are roots of the scene.
    EXPECT_EQ(engine.RootScene().Roots().size(), 2u);
}

TEST_F(SceneObjectTest, ComponentsAddedDuringAFrameStartNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void OnFrame() override {
            // Spawns just once; otherwise each frame would add another Recorder and the journal
            // would not match.
            if (!spawned) {
                spawned = true;
                GetSceneObject().AddComponent<Recorder>(*journal, "late");
            }
        }
    };
    SceneObject& object = engine.CreateObject("A");
    object.AddComponent<Spawner>().journal = &journal;
    engine.Step(0.1f);
    // Create and enable run inside AddComponent, but the new component misses the rest of this
    // frame, its late hook included. Start, frame and late follow together in the next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"})) << "no hooks before OnStart";
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.frame", "late.late"}));
}

} // namespace
} // namespace engine
