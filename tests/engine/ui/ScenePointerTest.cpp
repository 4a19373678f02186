/*
 * Checks that taps reach scene objects with colliders through a camera's PhysicsRaycaster, with
 * the same events that UI elements get. The event system tries the UI first and then the
 * raycasters from the highest camera depth down. The nearest collider on the mask is hit, and the
 * nearest handler from there up its parents gets the events. The same slots are also clicked by
 * name and listed by UiProbe, and both have to agree with what a tap would do.
 */
#include "UiFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/UiProbe.h"

#include <algorithm>

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Two different layers let an event mask admit the slots and leave out the crate, or the reverse.
constexpr int SLOT_LAYER = 20;
constexpr int GROUND_LAYER = 10;
constexpr Vec2 SCREEN_CENTRE{640.0f, 360.0f};

// A camera 10 units behind the origin looking along +Z, with a raycaster, and scene objects to tap.
// At 1280x720 and 60 degrees the origin is at the screen's centre.
class ScenePointerTest : public UiFixture {
protected:
    // Camera and raycaster sit on one object, whose name the ClickByName errors quote. A ray
    // through the screen's centre runs along x = 0, y = 0, so an object on that line is nearer or
    // farther by its z alone.
    ScenePointerTest() {
        SceneObject& object = engine.CreateObject("PauseCamera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        raycaster = &object.AddComponent<PhysicsRaycaster>();
    }

    // The layer goes on the object that carries the collider, since that is the one the event mask
    // is tested against. The box reaches 1 unit from its position on each side, so at z = 0 its
    // near face is 9 units from the camera.
    BoxCollider& MakeBox(SceneObject& object, const Vec3& position, int layer = SLOT_LAYER) {
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(Vec3(2.0f));
        return box;
    }
    // A tappable object: the handler on it, the collider on a child.
    SceneObject& MakeSlot(const std::string& name, const Vec3& position) {
        // The root stays where it was created and only the pad is placed, so a test that wants to
        // move the slot's target has to move Pad.
        SceneObject& slot = engine.CreateObject(name);
        slot.AddComponent<PointerRecorder>(journal);
        MakeBox(slot.CreateChild("Pad"), position);
        return slot;
    }
    SceneObject& MakeCover(Rect rect) {
        SceneObject& canvas = MakeCanvas("Canvas");
        return MakeElement(canvas, "Cover", rect);
    }
    // Each call inspects the scene anew and replaces m_Infos, so a returned reference is good only
    // until the next call. A missing object fails the test but still yields an empty entry, which
    // lets the caller's checks go on without reading past the list.
    const UiElementInfo& SceneInfo(const SceneObject& object) {
        m_Infos = UiProbe::InspectScene(*events);
        const auto found = std::find_if(m_Infos.begin(), m_Infos.end(),
                                        [&](const UiElementInfo& info) { return info.Object == &object; });
        EXPECT_NE(found, m_Infos.end()) << object.Name() << " is not listed";
        static const UiElementInfo none;
        return found == m_Infos.end() ? none : *found;
    }

    Camera* camera = nullptr;
    PhysicsRaycaster* raycaster = nullptr;

private:
    std::vector<UiElementInfo> m_Infos;
};

TEST_F(ScenePointerTest, ATapOnAColliderReachesItsNearestHandlerAsAUiElementWould) {
    MakeSlot("Slot", {0.0f, 0.0f, 0.0f});
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Slot down", "Slot up", "Slot click"}));
    journal.clear();

    // The move to (100, 100) is about 600 px long, so the raised threshold keeps it a plain press
    // and release.
    events->SetDragThreshold(1000.0f);
    Touch(0, TouchPhase::Began, SCREEN_CENTRE);
    Touch(0, TouchPhase::Moved, {100.0f, 100.0f});
    Touch(0, TouchPhase::Ended, {100.0f, 100.0f});
    EXPECT_EQ(journal, (Journal{"Slot down", "Slot up"})) << "released off the slot: no click";
    journal.clear();

    Tap({100.0f, 100.0f});
    EXPECT_TRUE(journal.empty()) << "a tap on empty ground reaches nothing";
    EXPECT_FALSE(events->IsPointerOverUI(SCREEN_CENTRE)) << "a scene object is not UI";
}

TEST_F(ScenePointerTest, TheUiKeepsPriorityAndOnlyACastingRaycasterOnItsMaskReachesTheScene) {
    SceneObject& slot = MakeSlot("Slot", {0.0f, 0.0f, 0.0f});
    BoxCollider& pad = *slot.Find("Pad")->GetComponent<BoxCollider>();
    struct Case {
        const char* what;
        bool raycasterOn;
        bool cameraOn;
        std::uint32_t mask;
        bool trigger;
        bool reached;
    };
    // The first row is the baseline with everything on, and each later row changes a single
    // setting from it. Only the two rows that keep the slot's layer, with camera and raycaster on,
    // still reach the slot.
    const Case cases[] = {
        {"casting on every layer", true, true, LayerMask::ALL, false, true},
        {"a trigger counts", true, true, LayerMask::ALL, true, true},
        {"the slot's layer on the mask", true, true, LayerMask::Bit(SLOT_LAYER), false, true},
        {"another layer only", true, true, LayerMask::Bit(GROUND_LAYER), false, false},
        {"raycaster disabled", false, true, LayerMask::ALL, false, false},
        {"camera disabled", true, false, LayerMask::ALL, false, false},
    };
    // All four settings are written for each row, so a row does not depend on the one before.
    for (const Case& c : cases) {
        raycaster->SetEnabled(c.raycasterOn);
        camera->SetEnabled(c.cameraOn);
        raycaster->SetEventMask(c.mask);
        pad.SetTrigger(c.trigger);
        journal.clear();
        Tap(SCREEN_CENTRE);
        EXPECT_EQ(!journal.empty(), c.reached) << c.what;
    }

    // The last row left the camera off, so the settings are restored before the UI is put in the
    // way. The cover spans x 540 to 740 and y 260 to 460, centred on the tap point.
    raycaster->SetEnabled(true);
    camera->SetEnabled(true);
    raycaster->SetEventMask(LayerMask::ALL);
    SceneObject& cover = MakeCover({540.0f, 260.0f, 200.0f, 200.0f});
    cover.AddComponent<PointerRecorder>(journal);
    journal.clear();
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Cover down", "Cover up", "Cover click"})) << "a UI element over the slot takes it";
    cover.SetActive(false);
    journal.clear();
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Slot down", "Slot up", "Slot click"}));
}

// The crate's near face is 9 units from the camera and Far's is 14, so the crate is hit first.
// Having no handler, it ends the search, and the ray does not go on to what lies behind.
TEST_F(ScenePointerTest, TheNearestColliderAndTheHighestCameraThatHitsWin) {
    MakeSlot("Far", {0.0f, 0.0f, 5.0f});
    MakeBox(engine.CreateObject("Crate"), {0.0f, 0.0f, 0.0f}, GROUND_LAYER);
    Tap(SCREEN_CENTRE);
    EXPECT_TRUE(journal.empty()) << "a nearer collider without a handler stops the ray";
    // The mask applies to the ray, not to its result: the crate's layer is passed over and Far
    // becomes the nearest hit.
    raycaster->SetEventMask(LayerMask::Bit(SLOT_LAYER));
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Far down", "Far up", "Far click"})) << "off the mask the crate is not in the way";
    journal.clear();

    // A second camera drawn under the first, looking at a slot of its own 100 units to the side.
    MakeSlot("Side", {100.0f, 0.0f, 0.0f});
    // This camera looks along x = 100, so its centre ray meets Side while the first camera's meets
    // Far. The name in the journal therefore tells which camera took the tap.
    SceneObject& low = engine.CreateObject("LowCamera");
    low.GetTransform().SetPosition({100.0f, 0.0f, -10.0f});
    low.AddComponent<Camera>().SetDepth(-5.0f);
    low.AddComponent<PhysicsRaycaster>();
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Far down", "Far up", "Far click"})) << "the camera of highest depth comes first";
    journal.clear();
    // The left half ends at x = 640, and the centre tap at exactly 640 already counts as outside
    // it.
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Side down", "Side up", "Side click"})) << "outside the top camera's viewport the one below takes the tap";
    journal.clear();
    camera->SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
    // An empty mask makes the top camera miss, which is different from hitting something without a
    // handler: a miss passes the tap on to the next camera.
    raycaster->SetEventMask(LayerMask::NONE);
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(journal, (Journal{"Side down", "Side up", "Side click"})) << "where the top camera hits nothing the one below tries";
}

// Up to the cover, each obstacle is removed before the next is set up, so the error text can only
// be about that one. The messages are compared word for word, and changing their wording breaks
// this test.
TEST_F(ScenePointerTest, ClickByNameTapsASceneTargetAtItsScreenPointOrSaysWhyNot) {
    SceneObject& slot = MakeSlot("Slot", {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(events->ClickByName("Slot").IsOk());
    EXPECT_EQ(journal, (Journal{"Slot down", "Slot up", "Slot click"}));

    engine.CreateObject("Rock").AddComponent<PointerRecorder>(journal);
    EXPECT_EQ(events->ClickByName("Rock").Error(),
              "'Rock' has no Button or Toggle, nor a pointer handler and a collider in the scene");

    raycaster->SetEnabled(false);
    EXPECT_EQ(events->ClickByName("Slot").Error(),
              "'Slot' is seen through 'PauseCamera', whose camera or raycaster is disabled");
    raycaster->SetEnabled(true);
    raycaster->SetEventMask(LayerMask::Bit(GROUND_LAYER));
    EXPECT_EQ(events->ClickByName("Slot").Error(), "no PhysicsRaycaster takes pointers on the layer of 'Slot'");
    raycaster->SetEventMask(LayerMask::ALL);

    // The camera stands at z = -10 and looks along +Z, so this puts the pad 10 units behind it.
    slot.Find("Pad")->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    EXPECT_EQ(events->ClickByName("Slot").Error(), "'Slot' is not on the screen of 'PauseCamera'")
        << "behind the camera";
    slot.Find("Pad")->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});

    // The crate's box spans z -5 to -3, between the camera and the pad, so it takes the ray first.
    MakeBox(engine.CreateObject("Crate"), {0.0f, 0.0f, -4.0f}, GROUND_LAYER);
    EXPECT_EQ(events->ClickByName("Slot").Error(), "'Slot' is covered by 'Crate'");
    engine.Find("Crate")->SetActive(false);
    MakeCover({540.0f, 260.0f, 200.0f, 200.0f});
    EXPECT_EQ(events->ClickByName("Slot").Error(), "'Slot' is covered by 'Cover'");
    // The cover is still in place here, so disabled handlers are reported ahead of a covered
    // target. In the same way the inactive object below is reported ahead of its disabled
    // handlers.
    slot.GetComponent<PointerRecorder>()->SetEnabled(false);
    EXPECT_EQ(events->ClickByName("Slot").Error(), "the pointer handlers of 'Slot' are disabled");
    slot.SetActive(false);
    EXPECT_EQ(events->ClickByName("Slot").Error(), "'Slot' is inactive");
}

TEST_F(ScenePointerTest, TheProbeListsSceneTargetsAtTheirScreenPointWithWhetherATapReachesThem) {
    SceneObject& slot = MakeSlot("Slot", {0.0f, 0.0f, 0.0f});
    SceneObject& side = MakeSlot("Side", {3.0f, 0.0f, 0.0f});
    engine.CreateObject("Plain").AddComponent<PointerRecorder>(journal); // no collider: not a target
    // This element has a pointer handler too, but it belongs to a canvas, so the count of 2 below
    // also shows that UI elements stay out of the scene list.
    MakeElement(MakeCanvas("Hud"), "Button", {0.0f, 0.0f, 10.0f, 10.0f}).AddComponent<PointerRecorder>(journal);
    ASSERT_EQ(UiProbe::InspectScene(*events).size(), 2u) << "UI elements and objects without colliders are not listed";

    // The probe gives a scene target a square of fixed size centred on its screen point, so the
    // lower-left corner is half that size away from the centre.
    const float half = UiProbe::SCENE_TARGET_SIZE * 0.5f;
    const UiElementInfo& centre = SceneInfo(slot);
    EXPECT_NEAR(centre.ScreenRect.X, SCREEN_CENTRE.x - half, 0.01f);
    EXPECT_NEAR(centre.ScreenRect.Y, SCREEN_CENTRE.y - half, 0.01f);
    EXPECT_EQ(centre.ScreenRect.Width, UiProbe::SCENE_TARGET_SIZE);
    EXPECT_TRUE(centre.Shown);
    EXPECT_TRUE(centre.Interactable);
    const Vec3 expected = camera->WorldToScreenPoint({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(SceneInfo(side).ScreenRect.Center().x, expected.x, 0.01f);
    // More than 100 px right of the centre puts Side beyond the cover's right edge at 740. The
    // covered and uncovered cases below depend on that.
    EXPECT_GT(SceneInfo(side).ScreenRect.Center().x, SCREEN_CENTRE.x + 100.0f);

    MakeCover({540.0f, 260.0f, 200.0f, 200.0f});
    // Shown and Interactable answer different questions: a covered target is still on the screen,
    // but a tap at its point would go to the cover.
    EXPECT_TRUE(SceneInfo(slot).Shown);
    EXPECT_FALSE(SceneInfo(slot).Interactable) << "covered by the UI";
    EXPECT_TRUE(SceneInfo(side).Interactable) << "beside the cover";

    side.Find("Pad")->GetTransform().SetPosition({3.0f, 0.0f, -20.0f});
    EXPECT_FALSE(SceneInfo(side).Shown) << "behind the camera";
    side.Find("Pad")->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    camera->SetEnabled(false);
    EXPECT_FALSE(SceneInfo(side).Shown) << "its camera is off";
    EXPECT_NEAR(SceneInfo(side).ScreenRect.Center().x, expected.x, 0.01f) << "still placed through it";
    camera->SetEnabled(true);
    // SceneInfo fails the test when the object is missing from the list, so this checks both that
    // an inactive target is still listed and that it is not shown.
    side.SetActive(false);
    EXPECT_FALSE(SceneInfo(side).Shown) << "inactive targets are listed, not shown";
}

} // namespace
} // namespace engine::test
