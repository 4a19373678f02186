/*
 * Hurts real zombies and checks which bar the ZombieHealthBarController gives them, where it
 * stands on the canvas and when it is given back. Damage goes in through a zombie's body part, not
 * through the controller, so the tests cover the path from hit to bar. Positions and fills are
 * then read after stepping frames, since time and movement reach the bars only there. The fixture
 * has three bars, few enough for a test to use them all up.
 */
#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UIManager.h"
#include "ui/UIWidgets.h"
#include "ui/UIZombieHealthBar.h"
#include "ui/ZombieHealthBarController.h"

#include "enemies/EnemyFixture.h"

#include "core/Managers.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <list>
#include <string>
#include <string_view>

namespace bulwark::test {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Real zombies before the player's camera, and a few bars under a controller on a canvas of their own.
class ZombieHealthBarTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Fixes the canvas at 720 units high, so its upper edge lies 360 above the centre, the
        // limit used for the bar's height below.
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        ui = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        Managers::UIManager = ui;
        engine::SceneObject& cameraObject = engine.CreateObject("FPSCamera");
        // Ten units before the zombies, which stand at z = 0, and looking towards them without any
        // rotation.
        cameraObject.GetTransform().SetPosition({0.0f, 1.6f, -10.0f});
        camera = &cameraObject.AddComponent<engine::Camera>();
        engine::SceneObject& root = engine.CreateObject("ZombieHealthBars");
        engine::Canvas& canvas = widgets::RootCanvas(root, 4);
        controller = &root.AddComponent<ZombieHealthBarController>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& element =
                widgets::Element(root, "Bar" + std::to_string(i), Vec2(0.5f), Vec2(0.0f), Vec2(72.0f, 10.0f));
            engine::SceneObject& fillObject = widgets::Stretched(element, "Fill");
            auto& fill = fillObject.AddComponent<UIDynamicGradualFillBar>();
            fill.m_FillBar = &widgets::Fill(fillObject, Vec4(1.0f));
            auto& bar = element.AddComponent<UIZombieHealthBar>();
            bar.fillbar = &fill;
            bar.FPSCamera = camera;
            bar.healthBarCanvas = &canvas;
            // Both lists keep the same order, so bars[0] is the first bar the controller knows.
            bars.push_back(&bar);
            controller->zombieHealthbars.emplace_back(&bar);
        }
        // Runs one frame with all references set before a test deals the first hit.
        StepFrames(1);
    }

    void TearDown() override {
        // The registry is global and would otherwise still point to this test's UIManager in the
        // next one.
        Managers::UIManager.Reset();
        EnemyFixture::TearDown();
    }

    Zombie& Spawn(float x, HealthBarColor colour = HealthBarColor::GREEN) {
        ZombieInfo info = Info(100);
        info.zombieHeight = 2.0f;
        info.healthBarColor = colour;
        // Each zombie gets its own info, so one test can mix colours. The list keeps earlier
        // entries in place as it grows, and the zombies spawned from them stay valid.
        m_Infos.push_back(info);
        Zombie& zombie = SpawnZombie(m_Infos.back());
        zombie.GetTransform().SetPosition({x, 0.0f, 0.0f});
        return zombie;
    }

    static void Hurt(Zombie& zombie, int damage) {
        (void)PartOf(zombie, BodyPart::UPPER_BODY).PropagateDamage(damage, UpperBodyPoint(zombie, 0.0f, 0.3f), true);
    }

    // The bar's place in canvas units, measured from its anchor at the middle of the canvas, so x
    // = 0 is the middle line.
    static Vec2 Where(const UIZombieHealthBar& bar) { return engine::RectTransform::Of(bar.GetSceneObject()).AnchoredPosition(); }

    UIManager* ui = nullptr;
    engine::Camera* camera = nullptr;
    ZombieHealthBarController* controller = nullptr;
    std::vector<UIZombieHealthBar*> bars;

private:
    std::list<ZombieInfo> m_Infos;
};

TEST_F(ZombieHealthBarTest, AHurtEnemyGetsABarOverItsHeadInTheColourOfItsClassThatFollowsItsHealth) {
    Zombie& zombie = Spawn(0.0f, HealthBarColor::RED);
    Hurt(zombie, 40);
    UIZombieHealthBar* const bar = controller->BarOf(zombie);
    // With every bar idle, the first one in the list is taken.
    ASSERT_EQ(bar, bars[0]);
    // Gives the fill time to arrive at the zombie's health before the close comparison.
    StepSeconds(1.0f);
    EXPECT_NEAR(bar->fillbar->FillAmount(), zombie.RemainingHealthPercentage(), 1e-4f);
    EXPECT_EQ(bar->fillbar->FillBar()->Color(), ui->GetMobHealthbarColor(HealthBarColor::RED));
    // Straight ahead of the camera: on the screen's middle line, above the centre (head height
    // 2 above the ground, the camera at 1.6).
    const Vec2 at = Where(*bar);
    EXPECT_NEAR(at.x, 0.0f, 1.0f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 360.0f);
    // It follows the enemy across the screen.
    zombie.GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    // The bar is moved during a frame, so the new position shows only after a step.
    StepFrames(1);
    EXPECT_GT(std::abs(Where(*bar).x - at.x), 20.0f);
}

TEST_F(ZombieHealthBarTest, ASecondHitKeepsTheBarAndRestartsItsSixSeconds) {
    Zombie& zombie = Spawn(0.0f);
    Hurt(zombie, 10);
    UIZombieHealthBar* const bar = controller->BarOf(zombie);
    ASSERT_NE(bar, nullptr);
    StepSeconds(4.0f);
    EXPECT_NEAR(bar->Timer(), 4.0f, 0.05f);
    Hurt(zombie, 10);
    EXPECT_EQ(controller->BarOf(zombie), bar);
    EXPECT_EQ(bar->Timer(), 0.0f);
    // 9.8 seconds after the first hit but 5.8 after the second: a timer that had not restarted
    // would have released the bar by now.
    StepSeconds(5.8f);
    EXPECT_EQ(bar->AttachedZombie(), &zombie) << "six seconds from the second hit, not the first";
    // Brings the time since the second hit to 6.2 seconds, past the limit.
    StepSeconds(0.4f);
    EXPECT_FALSE(bar->IsUsed());
    EXPECT_EQ(Where(*bar), UIZombieHealthBar::defaultPosition);
    EXPECT_EQ(bar->fillbar->FillAmount(), 1.0f) << "ready for the next enemy";
}

TEST_F(ZombieHealthBarTest, WithEveryBarUsedTheNextHurtEnemyTakesTheBarIdleLongest) {
    Zombie& first = Spawn(-2.0f);
    Zombie& second = Spawn(0.0f);
    Zombie& third = Spawn(2.0f);
    Zombie& fourth = Spawn(4.0f);
    Hurt(first, 10);
    StepSeconds(1.0f);
    Hurt(second, 10);
    StepSeconds(1.0f);
    Hurt(third, 10);
    StepSeconds(1.0f);
    // The first is hurt again: its bar changed last, so the second's is now the idlest.
    Hurt(first, 10);
    // Read before the fourth zombie is hurt, because afterwards the second has no bar to ask for.
    // Only three seconds have passed, so no bar has run out by itself; without the first zombie's
    // second hit, its bar would have been the one taken.
    UIZombieHealthBar* const secondsBar = controller->BarOf(second);
    Hurt(fourth, 10);
    EXPECT_EQ(controller->BarOf(fourth), secondsBar);
    EXPECT_EQ(controller->BarOf(second), nullptr);
    EXPECT_NE(controller->BarOf(first), nullptr);
    EXPECT_NE(controller->BarOf(third), nullptr);
}

TEST_F(ZombieHealthBarTest, AnEnemyBehindTheCameraKeepsItsBarAtItsLastPlaceUntilItIsBackInView) {
    Zombie& zombie = Spawn(1.0f);
    Hurt(zombie, 10);
    UIZombieHealthBar* const bar = controller->BarOf(zombie);
    StepFrames(1);
    const Vec2 inView = Where(*bar);
    camera->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // Moved while out of view, so that a bar which still followed would leave its place, and the
    // return to view has a new position to show.
    zombie.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    StepFrames(5);
    EXPECT_EQ(Where(*bar), inView);
    camera->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_NE(Where(*bar), inView);
    EXPECT_EQ(bar->AttachedZombie(), &zombie);
}

TEST_F(ZombieHealthBarTest, TheBarHidesAtOnceOnAKillingHitALeftStageARestartedWaveAndAnEnemyLeavingPlay) {
    const struct {
        const char* name;
        std::function<void(Zombie&)> end;
    } cases[] = {
        {"killing hit", [](Zombie& zombie) { Hurt(zombie, 1000); }},
        {"stage left", [](Zombie&) { EventManager::NotifyEvent(MissionEvents::ABORT_GAME); }},
        {"wave restarted", [](Zombie&) { EventManager::NotifyEvent(MissionEvents::RESTART_WAVE); }},
        // It passed the border and went back to its pool without dying.
        {"left play", [this](Zombie& zombie) {
             zombie.GetSceneObject().SetActive(false);
             // Leaving play is noticed in a frame, unlike the other three endings, which must hide
             // the bar within the call itself.
             StepFrames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zombie& zombie = Spawn(0.0f);
        Hurt(zombie, 10);
        UIZombieHealthBar* const bar = controller->BarOf(zombie);
        ASSERT_NE(bar, nullptr);
        // Lets the bar take its place over the zombie, so finding it at the default position later
        // shows that it went back.
        StepFrames(1);
        c.end(zombie);
        EXPECT_FALSE(bar->IsUsed());
        EXPECT_EQ(Where(*bar), UIZombieHealthBar::defaultPosition);
        EXPECT_EQ(controller->BarOf(zombie), nullptr);
    }
}

} // namespace
} // namespace bulwark::test
