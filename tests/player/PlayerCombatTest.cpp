#include "weapons/Arms.h"
#include "player/Character.h"
#include "player/CharacterMovement.h"
#include "player/CharacterShooting.h"
#include "player/DesktopInputs.h"
#include "weapons/CircleCrosshair.h"
#include "player/InputManager.h"
#include "weapons/RifleCrosshair.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponInfo.h"
#include "core/CommandManager.h"
#include "core/automation/InputScript.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/InputButtonEvents.h"
#include "core/events/InputEvents.h"
#include "enemies/PlayerWeapon.h"
#include "ui/UIAmmoCounter.h"
#include "ui/UIClickedInputButton.h"
#include "ui/UIPressedInputButton.h"

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace bulwark::test {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// An engine with the event bus counting the raises of a few names.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Random::SetSeed(3);
        std::uint32_t id = 0;
        for (const std::string_view name : {InputEvents::FIRE_COMMAND, InputEvents::AIM_COMMAND, InputEvents::RELOAD_COMMAND}) {
            EventManager::AddListener(name, this, HandlerId{++id}, [this, name] { ++raised[std::string(name)]; });
        }
        EventManager::AddListener<Weapon&>(GunEvents::GUN_FIRED, this, HandlerId{++id}, [this](Weapon&) { ++raised["GUN_FIRED"]; });
        EventManager::AddListener<glm::vec3>(GunEvents::GUN_RECOIL, this, HandlerId{++id},
                                             [this](glm::vec3 value) { ++raised["GUN_RECOIL"]; lastRecoil = value; });
        info.bulletCount = 30;
        info.weaponFiringRate = 0.1f;
        info.defaultPluggablePartIds = {-1, -1, -1, -1};
    }
    void TearDown() override { EventManager::ResetForTesting(); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(FRAME);
        }
    }
    CommandManager& Commands() {
        auto& commands = engine.CreateObject("Commands").AddComponent<CommandManager>();
        commands.StartRoutine(commands.Init());
        Steps(2);
        raised.clear();
        return commands;
    }

    engine::Engine engine;
    std::map<std::string, int> raised;
    glm::vec3 lastRecoil{0.0f};
    WeaponInfo info;
};

// A stand-in for the mission: play is on, and paused as the test says.
class FakePlayState final : public engine::Component, public PlayState {
public:
    bool paused = false;
    [[nodiscard]] bool InGame() const override { return true; }
    [[nodiscard]] bool IsPaused() const override { return paused; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override {
        return std::nullopt;
    }
};

// ---- recoil -------------------------------------------------------------------------------------

class RecoilTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        info.weaponRecoil = WeaponRecoilType::CLASSIC_AUTOMATIC_RIFLE;
        info.xRecoilRate = 0.1f;
        info.yRecoilRate = 0.2f;
        info.zRecoilRate = 0.05f;
        info.xRecoilMin = -1.0f, info.xRecoilMax = 1.0f;
        info.yRecoilMin = 0.0f, info.yRecoilMax = 2.0f;
        info.zRecoilMin = -0.5f, info.zRecoilMax = 0.0f;
        info.xAimRecoilRate = 0.1f, info.yAimRecoilRate = 0.2f, info.zAimRecoilRate = 0.05f;
        info.xAimRecoilMin = -1.0f, info.xAimRecoilMax = 1.0f, info.yAimRecoilMax = 2.0f, info.zAimRecoilMin = -0.5f;
        info.xRecoilDecayRate = info.yRecoilDecayRate = info.zRecoilDecayRate = 10.0f;
        info.xAimRecoilDecayRate = info.yAimRecoilDecayRate = info.zAimRecoilDecayRate = 10.0f;
        weapon = WeaponFactory::CreateWeapon(info);
        engine::SceneObject& cameraObject = engine.CreateObject("View");
        engine::SceneObject& rig = engine.CreateObject("Arms");
        arms = &rig.AddComponent<Arms>();
        arms->m_RayShooter = &cameraObject;
        arms->m_RotateX = [this](float degrees) { pitch += degrees; };
        arms->m_RotateY = [this](float degrees) { heading += degrees; };
    }

    std::unique_ptr<Weapon> weapon;
    Arms* arms = nullptr;
    float pitch = 0.0f;
    float heading = 0.0f;
};

TEST_F(RecoilTest, OneShotFromRestAddsAFullRateWithTheSidewaysKickToARandomSide) {
    arms->EquipNewWeapon(weapon.get());
    arms->SimulateRecoil();
    const engine::Vec3 r = arms->RecoilValues();
    EXPECT_NEAR(std::abs(r.x), 0.1f, 1e-6f);
    EXPECT_NEAR(r.y, 0.2f, 1e-6f);
    EXPECT_NEAR(r.z, -0.05f, 1e-6f);
}

TEST_F(RecoilTest, ClimbIsHeldAtTheMaximumWhileFiringAndFallsBackToTheMinimumAfter) {
    arms->EquipNewWeapon(weapon.get());
    for (int shot = 0; shot < 40; ++shot) {
        arms->SimulateRecoil();
        arms->UpdateRecoil(FRAME);
        EXPECT_LE(arms->RecoilValues().y, 2.0f);
    }
    EXPECT_GT(arms->RecoilValues().y, 1.5f) << "y grows shot by shot up to its limit";
    for (int frame = 0; frame < 60; ++frame) {
        arms->UpdateRecoil(FRAME);
    }
    EXPECT_FLOAT_EQ(arms->RecoilValues().y, 0.0f);
    EXPECT_FLOAT_EQ(arms->RecoilValues().x, 0.0f);
    EXPECT_FLOAT_EQ(arms->RecoilValues().z, 0.0f);
    EXPECT_LT(pitch, 0.0f) << "the climb lifted the view";
    EXPECT_GT(raised["GUN_RECOIL"], 0);
}

TEST_F(RecoilTest, AimingCutsTheViewClimbToAHundredth) {
    arms->EquipNewWeapon(weapon.get());
    arms->m_RecoilValues = engine::Vec3(0.0f, 1.0f, 0.0f);
    arms->m_MinRecoilValues = engine::Vec3(-1.0f, 1.0f, -1.0f); // hold y for the comparison
    arms->UpdateRecoil(FRAME);
    const float hip = pitch;
    pitch = 0.0f;
    info.isAimDisabled = false;
    weapon->SwitchAim();
    arms->UpdateRecoil(FRAME);
    EXPECT_NEAR(hip, -700.0f * FRAME, 1e-3f);
    EXPECT_NEAR(pitch, -7.0f * FRAME, 1e-4f);
}

TEST_F(RecoilTest, WithNoWeaponTheRecoilDecaysButNoPatternRuns) {
    arms->m_MaxRecoilValues = engine::Vec3(5.0f);
    arms->m_MinRecoilValues = engine::Vec3(-5.0f);
    arms->m_RecoilDecayRates = engine::Vec3(0.01f);
    arms->m_RecoilValues = engine::Vec3(0.0f, 1.0f, 0.0f);
    arms->m_Fired = true;
    arms->UpdateRecoil(FRAME);
    EXPECT_LT(arms->RecoilValues().y, 1.0f);
    EXPECT_EQ(raised["GUN_RECOIL"], 0);
}

// ---- crosshairs ---------------------------------------------------------------------------------

TEST_F(PlayerFixture, ARifleCrosshairSpreadsWithTheBaseSpreadAndTheLargerRecoilAxis) {
    engine::SceneObject& object = engine.CreateObject("Crosshair");
    auto& crosshair = object.AddComponent<RifleCrosshair>();
    crosshair.m_DefaultOffset = 10.0f;
    const auto part = [&](const char* name) { return &engine::RectTransform::Of(object.CreateChild(name)); };
    crosshair.m_LeftRect = part("Left");
    crosshair.m_RightRect = part("Right");
    crosshair.m_TopRect = part("Top");
    crosshair.m_BottomRect = part("Bottom");
    info.weaponShootMode.m_BaseDistort = 0.05f;
    Weapon weapon(info);
    crosshair.Init(weapon);
    EXPECT_FLOAT_EQ(crosshair.m_BaseSpread, 48.0f);
    EXPECT_FALSE(crosshair.Active);
    EventManager::NotifyGunRecoilEvent(glm::vec3(3.0f, -5.0f, 0.0f));
    EXPECT_FLOAT_EQ(crosshair.m_RightRect->AnchoredPosition().x, 63.0f);
    EXPECT_FLOAT_EQ(crosshair.m_LeftRect->AnchoredPosition().x, -63.0f);
    EXPECT_FLOAT_EQ(crosshair.m_BottomRect->AnchoredPosition().y, -63.0f);
    EventManager::NotifyEvent<Weapon&, bool>(GunEvents::GUN_SWITCH_AIM, weapon, true);
    EXPECT_FALSE(crosshair.m_TopRect->GetSceneObject().ActiveSelf()) << "aiming hides it";
    EventManager::NotifyEvent<Weapon&, bool>(GunEvents::GUN_SWITCH_AIM, weapon, false);
    EXPECT_TRUE(crosshair.m_TopRect->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(crosshair.m_TopRect->AnchoredPosition().y, 58.0f) << "shown again at the base spread";
}

TEST_F(PlayerFixture, ACircleCrosshairAtRestWithBaseSpreadFiftyHasScaleOne) {
    engine::SceneObject& object = engine.CreateObject("Crosshair");
    auto& circle = object.AddComponent<CircleCrosshair>();
    circle.m_Circle = &engine::RectTransform::Of(object.CreateChild("Circle"));
    circle.m_BaseSpread = 50.0f;
    circle.AdjustParts(0.0f);
    EXPECT_FLOAT_EQ(circle.m_Circle->GetTransform().LocalScale().x, 1.0f);
}

// ---- buttons and commands -----------------------------------------------------------------------

TEST_F(PlayerFixture, TheFireButtonHoldsItsActionAndTheAimButtonClicksOnce) {
    Commands();
    auto& fire = engine.CreateObject("Fire").AddComponent<UIPressedInputButton>();
    fire.UpdateEventCode(InputButtonEvents::FIRE_COMMAND_BUTTON);
    EXPECT_EQ(fire.m_ActionEventCode, "FIRE_COMMAND_CONCRETE");
    auto& aim = engine.CreateObject("Aim").AddComponent<UIClickedInputButton>();
    aim.UpdateEventCode(InputButtonEvents::AIM_COMMAND_BUTTON);
    engine::PointerEventData pointer;
    fire.OnPointerDown(pointer);
    Steps(3);
    fire.OnPointerUp(pointer);
    Steps(3);
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 3);
    aim.OnPointerClick(pointer);
    Steps(2);
    EXPECT_EQ(raised["AIM_COMMAND_CONCRETE"], 1);
    fire.OnPointerDown(pointer);
    fire.GetSceneObject().SetActive(false); // hidden under the finger: released
    Steps(2);
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 3);
}

TEST(UIAmmoCounterText, ShowsAnyMagazineSizeAndInfOnlyWhenTheWeaponReloads) {
    EXPECT_EQ(UIAmmoCounter::AmmoText(12, false), "12/INF");
    EXPECT_EQ(UIAmmoCounter::AmmoText(150, false), "150/INF");
    EXPECT_EQ(UIAmmoCounter::AmmoText(500, true), "500");
    EXPECT_EQ(UIAmmoCounter::AmmoText(0, false), "0/INF");
}

// ---- shooting cycles ----------------------------------------------------------------------------

class ShootingTest : public PlayerFixture {
protected:
    CharacterShooting& Shooter(Weapon& weapon) {
        auto& shooting = engine.CreateObject("Char").AddComponent<CharacterShooting>();
        shooting.OnFiringStarts.emplace_back([this] { ++bursts; });
        shooting.OnReloadStarts.emplace_back([this] { ++reloads; });
        shooting.OnWeaponEquip(&weapon);
        return shooting;
    }
    void Hold(int frames) {
        EventManager::NotifyInputEvent(InputButtonEvents::FIRE_COMMAND_BUTTON, "FIRE_COMMAND_CONCRETE", ButtonTriggerType::DOWN);
        Steps(frames);
        EventManager::NotifyInputEvent(InputButtonEvents::FIRE_COMMAND_BUTTON, "FIRE_COMMAND_CONCRETE", ButtonTriggerType::UP);
    }
    int bursts = 0;
    int reloads = 0;
};

TEST_F(ShootingTest, HoldingAnAutomaticWeaponForOneSecondFiresAboutTenShotsInOneBurst) {
    info.weaponType = WeaponType::AUTOMATIC;
    auto weapon = WeaponFactory::CreateWeapon(info);
    Commands();
    Shooter(*weapon);
    Hold(60);
    EXPECT_GE(raised["GUN_FIRED"], 9);
    EXPECT_LE(raised["GUN_FIRED"], 11);
    EXPECT_EQ(bursts, 1);
}

TEST_F(ShootingTest, ASingleShotWeaponFiresOncePerPress) {
    info.weaponType = WeaponType::SINGLE;
    auto weapon = WeaponFactory::CreateWeapon(info);
    Commands();
    Shooter(*weapon);
    Hold(10);
    EXPECT_EQ(raised["GUN_FIRED"], 1);
    Steps(10);
    Hold(10);
    EXPECT_EQ(raised["GUN_FIRED"], 2);
}

TEST_F(ShootingTest, AnEmptyMagazineTurnsTheNextFireCommandIntoOneReload) {
    info.weaponType = WeaponType::AUTOMATIC;
    info.bulletCount = 3;
    auto weapon = WeaponFactory::CreateWeapon(info);
    Commands();
    CharacterShooting& shooting = Shooter(*weapon);
    Hold(60);
    EXPECT_EQ(raised["GUN_FIRED"], 3);
    EXPECT_EQ(reloads, 1) << "later commands during the reload do nothing";
    EXPECT_TRUE(weapon->Reloading());
    shooting.OnReloadFinished();
    EXPECT_EQ(weapon->RemainingBulletCount(), 3);
    EXPECT_FALSE(weapon->Reloading());
}

TEST_F(ShootingTest, AimingWhileReloadingDoesNothingAndAReloadReturnsToAim) {
    info.isAimDisabled = false;
    auto weapon = WeaponFactory::CreateWeapon(info);
    Commands();
    CharacterShooting& shooting = Shooter(*weapon);
    shooting.SwitchAim();
    ASSERT_TRUE(weapon->Aiming());
    shooting.Reload();
    EXPECT_FALSE(weapon->Aiming()) << "a reload leaves aim";
    shooting.SwitchAim();
    EXPECT_FALSE(weapon->Aiming()) << "no aim while reloading";
    shooting.OnReloadFinished();
    EXPECT_TRUE(weapon->Aiming()) << "and aims again when done";
}

TEST_F(PlayerFixture, ThePointerLocksOnlyWhilePlayRunsAndNeverWithoutAMission) {
    EXPECT_FALSE(DesktopInputs::ShouldLockPointer()) << "no mission";
    FakePlayState& play = engine.CreateObject("Mission").AddComponent<FakePlayState>();
    Managers::PlayState = &play;
    EXPECT_TRUE(DesktopInputs::ShouldLockPointer());
    play.paused = true;
    EXPECT_FALSE(DesktopInputs::ShouldLockPointer());
}

// ---- the enemies' view of the player's weapon ---------------------------------------------------

TEST_F(PlayerFixture, TheEnemiesReadThePlayerCharactersWeaponAndTheDefaultsWithoutIt) {
    info.penetration = 0.4f;
    info.headshotMultiplier = 2.5f;
    auto weapon = WeaponFactory::CreateWeapon(info);
    engine::SceneObject& player = engine.CreateObject("Char");
    player.SetTag("Player");
    Character& character = player.AddComponent<Character>();
    EXPECT_EQ(PlayerWeapon::Current().penetration, 0.0f) << "it holds nothing yet";
    EXPECT_EQ(PlayerWeapon::Current().headshotMultiplier, 1.0f);
    character.Equip(*weapon);
    EXPECT_EQ(PlayerWeapon::Current().penetration, 0.4f);
    EXPECT_EQ(PlayerWeapon::Current().headshotMultiplier, 2.5f);
    engine.Destroy(player);
    Steps(1);
    EXPECT_EQ(PlayerWeapon::Current().penetration, 0.0f) << "no player";
    EXPECT_EQ(PlayerWeapon::Current().headshotMultiplier, 1.0f);
}

// ---- look ---------------------------------------------------------------------------------------

TEST_F(PlayerFixture, TheLookTurnsBySensitivityWrapsTheHeadingAndClampsThePitch) {
    auto& movement = engine.CreateObject("Char").AddComponent<CharacterMovement>();
    movement.SetMovementEnabled(false);
    engine::Vec2 drag{10.0f, 0.0f};
    movement.m_RotationInput = [&drag] { return drag; };
    movement.SetSensitivity(0.5f);
    EXPECT_FLOAT_EQ(movement.RotationSpeed(), 15.5f);
    movement.SetRotation(0.0f, 100.0f);
    movement.UpdateMovement(FRAME);
    EXPECT_NEAR(movement.RotationY(), 102.583f, 1e-3f);
    movement.SetRotation(0.0f, 359.0f);
    drag = engine::Vec2(3.0f / (15.5f * FRAME), 0.0f);
    movement.UpdateMovement(FRAME);
    EXPECT_NEAR(movement.RotationY(), 2.0f, 1e-3f);
    drag = engine::Vec2(0.0f, -100000.0f);
    movement.UpdateMovement(FRAME);
    EXPECT_FLOAT_EQ(movement.RotationX(), 45.0f);
    drag = engine::Vec2(0.0f, 100000.0f);
    movement.UpdateMovement(FRAME);
    EXPECT_FLOAT_EQ(movement.RotationX(), -45.0f);
}

TEST_F(PlayerFixture, ADragStartsWithoutAJumpAndASecondFingerTakesOverWithoutOne) {
    auto& input = engine.CreateObject("Input").AddComponent<InputManager>();
    input.DragStep({100.0f, 100.0f}, 3);
    EXPECT_TRUE(input.IsCameraRotating());
    EXPECT_FLOAT_EQ(input.HorizontalRotationInput(), 0.0f);
    input.DragStep({110.0f, 95.0f}, 3);
    EXPECT_FLOAT_EQ(input.HorizontalRotationInput(), 10.0f);
    EXPECT_FLOAT_EQ(input.VerticalRotationInput(), -5.0f);
    input.DragStep({500.0f, 500.0f}, 4);
    EXPECT_FLOAT_EQ(input.HorizontalRotationInput(), 0.0f);
    EXPECT_EQ(input.LastTouchId(), 4);
    input.DragStep({}, -1);
    EXPECT_FALSE(input.IsCameraRotating());
    EXPECT_FLOAT_EQ(input.HorizontalRotationInput(), 0.0f);
}

} // namespace
} // namespace bulwark::test

namespace bulwark::test {
namespace {

TEST(InputScriptMouseLines, ReadButtonsByNameAndPointerMotionAndRefuseHalfPairs) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(R"({"frame":60,"mouse":{"button":"left","phase":"down"}}
{"frame":61,"mouse":{"dx":12,"dy":-3}}
{"frame":62,"mouse":{"x":10,"y":20,"button":"right","phase":"up"}})",
                                           "mouse", errors);
    ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors[0]);
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 3u);
    const auto& press = std::get<ScriptMouse>(actions[0].action);
    EXPECT_FALSE(press.hasPosition);
    EXPECT_EQ(press.button, 0);
    EXPECT_EQ(press.phase, ScriptMouse::Phase::Down);
    const auto& motion = std::get<ScriptMouse>(actions[1].action);
    EXPECT_TRUE(motion.hasMotion);
    EXPECT_FLOAT_EQ(motion.dx, 12.0f);
    EXPECT_FLOAT_EQ(motion.dy, -3.0f);
    EXPECT_EQ(std::get<ScriptMouse>(actions[2].action).button, 1);

    for (const char* bad : {R"({"frame":1,"mouse":{"dx":1}})", R"({"frame":1,"mouse":{"x":1}})",
                            R"({"frame":1,"mouse":{"button":"thumb","phase":"down"}})", R"({"frame":1,"mouse":{}})"}) {
        errors.clear();
        EXPECT_FALSE(InputScript::Parse(bad, "bad", errors).has_value()) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

} // namespace
} // namespace bulwark::test
