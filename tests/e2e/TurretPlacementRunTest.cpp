// The turret placement screen in the real game at the three screen shapes it is laid out for:
// opened from the HUD's turret button in a fought stage, it is the one screen, its buttons are
// within reach and every turret slot of the paused view can be tapped around its panels.

#include "UiTreeFile.h"
#include "UiTreeRun.h"

#include <gtest/gtest.h>

#include <string>

namespace bulwark::e2e {
namespace {

constexpr int PLAY = AFTER_START_UP + 1;
constexpr int IN_COUNTDOWN = 260; // the stage start's fade is over by then
constexpr int OPENED = IN_COUNTDOWN + 20;

class TurretPlacementRunTest : public UiTreeRun {};

TEST_F(TurretPlacementRunTest, TheHudsTurretButtonOpensTheScreenWithEverySlotTappableAtEveryShape) {
    struct Shape {
        const char* size;
        double width;
        double height;
    };
    for (const Shape& shape :
         {Shape{"1280x720", 1280, 720}, Shape{"1024x768", 1024, 768}, Shape{"2560x1080", 2560, 1080}}) {
        SCOPED_TRACE(shape.size);
        Run({ClickLine(PLAY, "PlayButton"), TreeLine(IN_COUNTDOWN, "hud.jsonl"),
             ClickLine(IN_COUNTDOWN + 1, "TurretPlacementButton"), TreeLine(OPENED, "placement.jsonl"),
             QuitLine(OPENED + 1)},
            {"--size", shape.size});
        const UiTree hud = Tree("hud.jsonl");
        const UiElement* opener = FindByName(hud, "TurretPlacementButton");
        ASSERT_NE(opener, nullptr);
        EXPECT_TRUE(opener->interactable);
        EXPECT_TRUE(opener->HasTarget("UIDefaultCanvas.PauseGame"));
        EXPECT_TRUE(opener->HasTarget("UI_CANVAS_TRANSITION INVENTORY_CANVAS"));

        const UiTree placement = Tree("placement.jsonl");
        ExpectSoundTree(placement, shape.width, shape.height);
        const UiElement* screen = TheOneScreen(placement);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->signature, "INVENTORY_CANVAS");
        const double scale = shape.height / 720.0;
        for (const char* name : {"TurretPlacementBackButton", "TurretStoreItem0", "TurretStoreItem3"}) {
            const UiElement* button = FindByName(placement, name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->interactable) << name;
            EXPECT_GE(button->rect[3], 48.0 * std::min(scale, 1.0)) << name;
        }
        for (const char* name : {"TurretUpgradeButton", "TurretSellButton"}) {
            const UiElement* button = FindByName(placement, name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->shown && !button->interactable) << name << ": off until a slot is chosen";
        }
        int slots = 0;
        for (const UiElement& element : placement) {
            if (element.name.starts_with("TurretSlot_")) {
                ++slots;
                EXPECT_TRUE(element.shown && element.interactable)
                    << element.name << " is covered or out of view";
            }
        }
        EXPECT_GT(slots, 0) << "the paused view shows the base's slots";
    }
}

} // namespace
} // namespace bulwark::e2e
