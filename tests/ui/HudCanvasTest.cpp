// The play screen as built for the game: its readouts follow the bus, its buttons raise the
// events of play, and claimed coins are paid by the coin flight.
#include "WidgetFixture.h"

#include "core/LocalizationManager.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/PopupData.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/ZombieEvents.h"
#include "economy/EconomyManager.h"
#include "enemies/Boss.h"
#include "enemies/BossData.h"
#include "enemies/EnemyModels.h"
#include "enemies/Zombie.h"
#include "mission/DefaultGameMode.h"
#include "mission/MissionManager.h"
#include "mission/MissionSaveData.h"
#include "mission/StageController.h"
#include "scenes/HudCanvasBuilder.h"
#include "ui/UIAttributeChangeText.h"
#include "ui/UIBaseHealthController.h"
#include "ui/UIClaimEndWaveCoins.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UIGameOverWindow.h"
#include "ui/UIHUDCanvas.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UIWidgets.h"
#include "ui/UISprites.h"
#include "weapons/SingleShotWeapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace bulwark::test {
namespace {

constexpr int WAVES_IN_STAGE = 5;
constexpr int ZOMBIES_PER_WAVE = 2;
// Odd on purpose for the tests: half of it is 150.5, which shows whether a price is rounded down.
constexpr int STAGE_REWARD = 301;

/// Every raise of a no-payload event, in order, into one shared list.
struct Sequence {
    std::vector<std::string> names;
    // Declared after `names`, so it is destroyed first and the list outlives the subscriptions
    // that write to it.
    std::vector<EventSubscription> subscriptions;
    // The callback keeps `this` and a view of the name. A Sequence must therefore stay where it is
    // once it listens, and the characters behind `name` must outlive it, as those of the event
    // constants do.
    void Listen(std::string_view name) {
        subscriptions.push_back(EventManager::Subscribe<>(name, [this, name] { names.emplace_back(name); }));
    }
};

// Runs the HUD against real stage, mission and economy managers, with one stage of five waves of
// two zombies each. Tests place the mission with At, raise events on the bus, and read the widgets
// back by their path below the HUD object.
class HudCanvasTest : public WidgetFixture {
protected:
    void SetUp() override {
        // The asset root has to be set before the texts and sprites that are loaded from it.
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        LocalizationManager::Refresh();
        UISprites::Load();
        // Recording starts before the scene is built, so the list covers each popup asked for from
        // here on.
        m_Popups = Record<PopupData>(UIEvents::UI_TRIGGER_POPUP);
        m_Engine.BuildRootScene([this](engine::Scene& scene) {
            engine::SceneObject& managers = scene.CreateObject("Managers");
            m_Stages = &managers.CreateChild("StageController").AddComponent<StageController>();
            m_Mission = &managers.AddComponent<MissionManager>();
            m_Economy = &managers.AddComponent<EconomyManager>();
            BuildHudCanvas(scene);
        });
        // The global locators are filled before the Init routines start, so the managers can find
        // one another from their first step.
        Managers::StageController = m_Stages;
        Managers::MissionManager = m_Mission;
        Managers::EconomyManager = m_Economy;
        StageController::StageData stage;
        stage.stageReward = STAGE_REWARD;
        for (int i = 0; i < WAVES_IN_STAGE; ++i) {
            WaveData wave;
            wave.waveZombieType.assign(ZOMBIES_PER_WAVE, ZombieType::WEAKEST);
            // Each wave gets a game mode object of its own rather than sharing one.
            wave.gameMode = std::make_shared<DefaultGameMode>();
            stage.waveDatas.push_back(std::move(wave));
        }
        // The stage list is in place before the mission's Init runs, as the mission counts its
        // waves from it.
        m_Stages->SetStageDatas({std::move(stage)});
        m_Mission->StartRoutine(m_Mission->Init());
        m_Economy->StartRoutine(m_Economy->Init());
        // The Init routines need frames to run in; the tests begin with both managers set up.
        Steps(2);
        m_Hud = m_Engine.FindObjectOfType<UIHUDCanvas>(true);
        ASSERT_NE(m_Hud, nullptr);
    }
    void TearDown() override {
        // The locators are global while the managers belong to this test's scene, so without the
        // reset they would point at dead objects in the next test.
        Managers::StageController.Reset();
        Managers::MissionManager.Reset();
        Managers::EconomyManager.Reset();
        engine::Resources::ClearCache();
        LocalizationManager::Refresh();
    }

    /// The mission stands at `wave` (0-based within the one stage) with `money`.
    void At(int wave, int money = 0) {
        m_Mission->StartRoutine(m_Mission->UpdateData(MissionSaveData{100, 5.0f, wave, wave, {}, {}, {}}));
        // Money is loaded as saved data instead of being earned, so no reward event is involved in
        // setting the balance.
        m_Economy->StartRoutine(m_Economy->UpdateData(std::int32_t{money}));
        Steps(1);
        // Confirms that the one step above was enough for the mission to take over the wave; the
        // tests rely on this index for their texts and prices.
        ASSERT_EQ(m_Mission->CurrentPlayedWave(), wave);
    }
    [[nodiscard]] engine::SceneObject& Element(std::string_view path) const {
        engine::SceneObject* found = m_Hud->GetSceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Looks in the element and its children, so the path may name a text itself or its holder,
    // such as a button with a caption.
    [[nodiscard]] std::string TextOf(std::string_view path) const {
        return Element(path).GetComponentInChildren<engine::Text>(true)->GetText();
    }
    [[nodiscard]] engine::Button& ButtonOf(std::string_view path) const {
        return *Element(path).GetComponent<engine::Button>();
    }
    // Switches the canvas component and leaves the object's active state alone, so the widgets
    // below keep theirs while the screen is hidden.
    void SetScreenShown(bool shown) { m_Hud->GetSceneObject().GetComponent<engine::Canvas>()->SetEnabled(shown); }
    /// Runs the accept answer of the last popup asked for.
    void Accept() const {
        // Popups pile up over a whole test, so the last one is the answer to the latest press. A
        // plain warning carries no callback and cannot be accepted.
        ASSERT_FALSE(m_Popups->values.empty());
        ASSERT_TRUE(m_Popups->values.back().callback);
        m_Popups->values.back().callback();
    }

    // These four point into the scene, which owns the objects; they are valid as long as the
    // engine of this test.
    StageController* m_Stages = nullptr;
    MissionManager* m_Mission = nullptr;
    EconomyManager* m_Economy = nullptr;
    UIHUDCanvas* m_Hud = nullptr;
    std::unique_ptr<Raised<PopupData>> m_Popups;
};

// Paths for Element, TextOf and ButtonOf, counted from the HUD object.
constexpr std::string_view WAVE_TEXT = "HudWindow/WavePanel/WaveText";
constexpr std::string_view TIMER = "HudWindow/PhoneLayout/WaveTimer";
constexpr std::string_view ZOMBIES = "HudWindow/PhoneLayout/ZombieCounter";
constexpr std::string_view MONEY = "HudWindow/PhoneLayout/MoneyCounter";
constexpr std::string_view CLAIM = "HudWindow/ClaimEndWaveCoinsButton";
constexpr std::string_view PROCEED = "HudWindow/ProceedNextWaveButton";

TEST_F(HudCanvasTest, AClearedWaveNamesTheNextOneAndTheLastStaysOnItself) {
    struct Case {
        int wave;
        std::string afterClear;
    };
    // Waves are 0-based and shown from 1. Clearing wave 2, shown as 3, announces 4 of 5; clearing
    // wave 4, shown as 5, has no successor and stays at 5 of 5.
    for (const Case& c : {Case{2, "WAVE\n4/5"}, Case{4, "WAVE\n5/5"}}) {
        At(c.wave);
        EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, c.wave);
        EXPECT_EQ(TextOf(WAVE_TEXT), c.afterClear) << "wave " << c.wave;
    }
    At(2);
    // Starting a wave names that wave itself, so the same index 2 that read 4/5 when cleared now
    // reads 3/5.
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 2);
    EXPECT_EQ(TextOf(WAVE_TEXT), "WAVE\n3/5");
    // The language refresh and the restart write the second form, with its trailing space.
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(TextOf(WAVE_TEXT), "WAVE\n3/5 ");
}

TEST_F(HudCanvasTest, TheCountdownShowsWholeSecondsAndHidesWhenTheWaveStarts) {
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    // Fractions are cut off, not rounded, so 4.7 shows 4 and 0.3 shows 0. The result is held
    // between 0 and 5, which turns 7.5 into 5 and -1 into 0.
    for (const auto& [seconds, shown] : std::vector<std::pair<float, std::string>>{
             {4.7f, "4"}, {5.0f, "5"}, {0.3f, "0"}, {7.5f, "5"}, {-1.0f, "0"}}) {
        EventManager::NotifyEvent<float>(MissionEvents::WAVE_COUNTDOWN_TIMER_UPDATE, seconds);
        EXPECT_EQ(TextOf(TIMER), shown) << seconds << " s";
    }
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 0);
    EXPECT_FALSE(Element(TIMER).ActiveSelf());
    // The last countdown value was -1, shown as 0, so the 5 below shows that a restart writes the
    // full count itself and does not just unhide the old text.
    EventManager::NotifyEvent(MissionEvents::RESTART_WAVE);
    EXPECT_TRUE(Element(TIMER).ActiveSelf());
    EXPECT_EQ(TextOf(TIMER), "5");
}

TEST_F(HudCanvasTest, TheZombieCounterCountsDownTheWave) {
    At(1);
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 1);
    EXPECT_EQ(TextOf(std::string(ZOMBIES) + "/Count"), "2");
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    // A zombie that gets past the border leaves the count as well. One of two is left, so the text
    // reads 1 and the bar stands at 1/2 = 0.5.
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_PASSED_BORDER, zombie);
    EXPECT_EQ(TextOf(std::string(ZOMBIES) + "/Count"), "1");
    EXPECT_FLOAT_EQ(Element(ZOMBIES).GetComponentInChildren<UIDynamicFillBar>()->FillAmount(), 0.5f);
}

TEST_F(HudCanvasTest, TheRepairButtonTakesTheColourOfTheRisk) {
    const UIBaseHealthController& health = *m_Engine.FindObjectOfType<UIBaseHealthController>(true);
    struct Case {
        int value;
        engine::Vec4 colour;
        bool interactable;
    };
    // The values sit on both sides of each limit: up to 29 is high risk, 30 to 59 moderate, and 60
    // begins low risk. At full health the button takes its default colour and cannot be pressed,
    // since there is nothing to repair.
    for (const Case& c : {Case{29, health.m_HighRiskButtonColor, true}, Case{30, health.m_ModerateRiskButtonColor, true},
                          Case{59, health.m_ModerateRiskButtonColor, true}, Case{60, health.m_LowRiskButtonColor, true},
                          Case{100, health.m_DefaultButtonColor, false}}) {
        EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, c.value, 100);
        EXPECT_EQ(health.m_ButtonImage->Color(), c.colour) << c.value;
        EXPECT_EQ(health.m_RepairButton->Interactable(), c.interactable) << c.value;
        EXPECT_EQ(TextOf("HudWindow/BaseHealth/Value"), std::to_string(c.value));
    }
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, -5, 100);
    EXPECT_EQ(TextOf("HudWindow/BaseHealth/Value"), "0") << "a fallen base shows nothing left, not less";
}

TEST_F(HudCanvasTest, TheRepairPromptRepairsOnlyWhenTheMoneyCoversIt) {
    std::vector<std::pair<std::string, bool>> notices;
    // Notices are kept as text and tone together, so the test also checks that the refusal is
    // marked as not positive.
    const EventSubscription noticeListener = EventManager::Subscribe<std::string, bool>(
        UIEvents::UI_SPAWN_NOTIFICATION_TEXT,
        [&notices](std::string text, bool positive) { notices.emplace_back(std::move(text), positive); });
    Sequence raised;
    raised.Listen(MissionEvents::REPAIR_BASE);

    // One short of the price of 100.
    At(0, 99);
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, 40, 100);
    ASSERT_TRUE(ButtonOf("HudWindow/BaseHealth/RepairButton").Press());
    // The prompt opens even though the money does not cover it; the balance is checked when the
    // player accepts.
    EXPECT_EQ(m_Popups->values.back().type, PopupType::CONFIRMATION);
    EXPECT_EQ(m_Popups->values.back().text, "Repair the base for 100?");
    Accept();
    EXPECT_TRUE(raised.names.empty());
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, bool>>{{"You do not have enough money!", false}}));

    // Exactly the price is enough, and it leaves the balance at 0.
    At(0, 100);
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, 40, 100);
    ASSERT_TRUE(ButtonOf("HudWindow/BaseHealth/RepairButton").Press());
    Accept();
    // The list also spans the refused attempt above, so a single entry shows that only the paid
    // repair raised the event.
    EXPECT_EQ(raised.names, std::vector<std::string>{std::string(MissionEvents::REPAIR_BASE)});
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
}

TEST_F(HudCanvasTest, ASecondChanceCostsHalfTheStageRewardRoundedDown) {
    auto claims = Record<int>(EconomyEvents::CLAIM_REWARD);
    Sequence raised;
    raised.Listen(MissionEvents::CONTINUE_SECOND_CHANCE);

    // 301 / 2 is cut to 150, so 149 is the highest balance that must be refused.
    At(1, 149);
    m_Hud->ContinueGameAd();
    EXPECT_EQ(m_Popups->values.back().type, PopupType::WARNING);
    // Without a callback there is nothing to accept, so the warning cannot lead to a purchase.
    EXPECT_FALSE(m_Popups->values.back().callback);

    At(1, 150);
    m_Hud->ContinueGameAd();
    EXPECT_EQ(m_Popups->values.back().type, PopupType::CONFIRMATION);
    EXPECT_EQ(m_Popups->values.back().text, "Continue for 150?");
    Accept();
    EXPECT_EQ(raised.names.size(), 1u);
    // The price travels as a negative reward on the same event that pays rewards out. The single
    // entry also shows that the refused try charged nothing.
    EXPECT_EQ(claims->values, std::vector<int>{-150});
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
}

TEST_F(HudCanvasTest, TheGameOverWindowOffersItsThreeWaysOnAndClosesOnEach) {
    Sequence raised;
    for (const std::string_view name : {MissionEvents::RESTART_WAVE, MissionEvents::ABORT_GAME}) {
        raised.Listen(name);
    }
    const auto& window = *m_Engine.FindObjectOfType<UIGameOverWindow>(true);
    const std::string panel = "GameOverWindow/GameOverPanel/";
    // The labels check which HUD method each button calls without pressing it. The second-chance
    // button is checked this way alone; its effect on the window is covered by raising the event
    // at the end.
    EXPECT_EQ(ButtonOf(panel + "SecondChanceButton").OnClick().Labels(),
              std::vector<std::string>{"UIHUDCanvas.ContinueGameAd"});
    EXPECT_EQ(ButtonOf(panel + "RestartWaveButton").OnClick().Labels(), std::vector<std::string>{"UIHUDCanvas.RestartWave"});
    EXPECT_EQ(ButtonOf(panel + "LeaveStageButton").OnClick().Labels(),
              std::vector<std::string>{"UIHUDCanvas.ReturnToMainMenu"});
    EXPECT_FALSE(window.IsShown());

    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    EXPECT_TRUE(window.IsShown());
    ASSERT_TRUE(ButtonOf(panel + "RestartWaveButton").Press());
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(raised.names, std::vector<std::string>{"RESTART_WAVE"});

    // Each way on closes the window, so it has to be opened again before the next one is tried.
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    ASSERT_TRUE(ButtonOf(panel + "LeaveStageButton").Press());
    EXPECT_FALSE(window.IsShown());
    // The list keeps growing through the test: the second entry is the new one, and the restart
    // was not raised again.
    EXPECT_EQ(raised.names, (std::vector<std::string>{"RESTART_WAVE", "ABORT_GAME"}));

    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    // The window closes on the event itself, whoever raises it, so no popup or payment is needed
    // here.
    EventManager::NotifyEvent(MissionEvents::CONTINUE_SECOND_CHANCE);
    EXPECT_FALSE(window.IsShown());
}

TEST_F(HudCanvasTest, AMoneyChangeOnAHiddenScreenShowsTheTotalAtOnceAndOnAShownOneCountsUp) {
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    const std::string amount = std::string(MONEY) + "/Amount";
    // The event carries the new total first and the change second: 540 after gaining 40.
    EventManager::NotifyEvent<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, 540, 40);
    EXPECT_EQ(TextOf(amount), "540");
    for (const UIAttributeChangeText* change : Element(MONEY).GetComponentsInChildren<UIAttributeChangeText>(true)) {
        EXPECT_FALSE(change->GetSceneObject().ActiveSelf()) << "no floating text on a hidden screen";
    }

    // The canvas has been disabled up to here, which is why the first change skipped its
    // animation.
    SetScreenShown(true);
    EventManager::NotifyEvent<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, 440, -100);
    EXPECT_EQ(TextOf(amount), "540") << "the count waits for the floating text";
    EXPECT_EQ(TextOf(std::string(MONEY) + "/ChangeText0"), "-$100");
    // At 60 steps a second the fade takes 48 steps and the count 30, so it ends at step 78. Step
    // 60 falls inside the count, where neither the old nor the new total shows, and step 90 lies
    // past its end.
    Steps(60); // the change text fades (0.8 s), then the count runs (0.5 s)
    EXPECT_NE(TextOf(amount), "540");
    EXPECT_NE(TextOf(amount), "440");
    Steps(30);
    EXPECT_EQ(TextOf(amount), "440");
}

TEST_F(HudCanvasTest, TheClaimPaysTheWavesKillsMultipliedOnceThroughTheCoinFlight) {
    // The payment depends on the coin animation, so this test works on a visible screen.
    SetScreenShown(true);
    At(0, 0);
    auto flights = Record<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION);
    auto claims = Record<int>(EconomyEvents::CLAIM_REWARD);
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 0);
    ZombieInfo zombieInfo;
    zombieInfo.maxHealth = 10;
    // The rewards are 20 and 500, far enough apart that leaving out either kill would show in the
    // sum.
    zombieInfo.killReward = 20;
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    zombie.Init(ZombieData(zombieInfo), m_Hud->GetTransform());
    BossInfo bossInfo;
    bossInfo.maxHealth = 10;
    bossInfo.killReward = 500;
    Boss& boss = EnemyModels::BuildBoss(EnemyModels::BRUTE, nullptr);
    boss.Initialize(BossData(bossInfo), m_Hud->GetTransform(), AgentType::DEFAULT);
    // Zombies and bosses report their deaths through separate events, and both must add to the
    // same claim.
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    EventManager::NotifyEvent<Boss&>(ZombieEvents::BOSS_KILLED, boss);
    EXPECT_FALSE(Element(CLAIM).ActiveSelf());

    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 0);
    EXPECT_TRUE(Element(CLAIM).ActiveSelf());
    EXPECT_TRUE(Element(PROCEED).ActiveSelf());
    // 20 + 500 = 520, doubled once to 1040. Doubling again on the way to the payment would show as
    // 2080 in the checks below.
    EXPECT_EQ(m_Engine.FindObjectOfType<UIClaimEndWaveCoins>(true)->ClaimText(), "Claim +1040");
    EXPECT_EQ(TextOf(CLAIM), "Claim +1040 [J]") << "the caption shows the desktop key";
    // Taken after the kills and the clearing, so the difference measured later belongs to the
    // claim alone.
    const int before = m_Economy->CurrentMoney();

    ASSERT_TRUE(ButtonOf(CLAIM).Press());
    EXPECT_FALSE(Element(CLAIM).ActiveSelf());
    ASSERT_EQ(flights->values.size(), 1u);
    // The flight carries the full, already doubled amount, and its end turns it into the
    // CLAIM_REWARD event.
    EXPECT_EQ(flights->values[0].addAmount, 1040);
    EXPECT_TRUE(claims->values.empty()) << "paid when the coins have flown, not at the press";
    // Long enough for the coins to land; the reward then arrives as one payment, not one per coin.
    Steps(90);
    EXPECT_EQ(claims->values, std::vector<int>{1040});
    EXPECT_EQ(m_Economy->CurrentMoney(), before + 1040);

    // Called directly because the button is hidden after the first claim and can no longer be
    // pressed.
    m_Engine.FindObjectOfType<UIClaimEndWaveCoins>(true)->Claim();
    Steps(90);
    EXPECT_EQ(claims->values.size(), 1u) << "a second claim of the same wave pays nothing";
}

TEST_F(HudCanvasTest, TheLastWaveOfTheStageOffersNeitherProceedNorClaim) {
    // Index 4 is the fifth and last wave. There is no further wave to proceed to, so clearing it
    // leaves both buttons hidden, unlike wave 0 in the test above.
    At(WAVES_IN_STAGE - 1);
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, WAVES_IN_STAGE - 1);
    EXPECT_FALSE(Element(CLAIM).ActiveSelf());
    EXPECT_FALSE(Element(PROCEED).ActiveSelf());
}

TEST_F(HudCanvasTest, AimAndReloadShowOnlyForWeaponsThatHaveThemAndThePanelShowsTheWeapon) {
    struct Case {
        bool aimDisabled;
        bool reloadDisabled;
        std::string rounds;
    };
    // The two flags work apart: disabling aim removes just the aim button, while disabling reload
    // removes the reload button and also the "/INF" reserve, leaving the bare 7 rounds.
    for (const Case& c : {Case{false, false, "7/INF"}, Case{true, false, "7/INF"}, Case{false, true, "7"}}) {
        WeaponInfo info;
        info.weaponType = WeaponType::SINGLE;
        info.weaponClassGroup = WeaponClassGroup::SHOTGUN;
        info.bulletCount = 7;
        info.supportedAttachmentIDs = {-1, -1, -1, -1};
        info.defaultPluggablePartIds = {-1, -1, -1, -1};
        info.isPurchasedAttachmentIDs = {false, false, false, false};
        info.isAimDisabled = c.aimDisabled;
        info.isReloadingDisabled = c.reloadDisabled;
        SingleShotWeapon weapon(info);
        // Equipping is announced by the event alone, which makes the HUD refresh its buttons and
        // weapon panel at once, with no step in between.
        EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, weapon);
        EXPECT_EQ(Element("HudWindow/AimButton").ActiveSelf(), !c.aimDisabled);
        EXPECT_EQ(Element("HudWindow/ReloadButton").ActiveSelf(), !c.reloadDisabled);
        EXPECT_EQ(TextOf("HudWindow/PhoneLayout/WeaponPanel/Ammo"), c.rounds);
    }
    // The picture is compared by its texture region. All three cases use the shotgun group, so one
    // check after the loop covers them.
    EXPECT_EQ(Element("HudWindow/PhoneLayout/WeaponPanel/Silhouette").GetComponent<engine::Image>()->GetSprite().Uv,
              UISprites::Get("WeaponShotgun").Uv);
}

// Each placement of the money counter shows and hides its count on its own events.
using MoneyCounterPlacementTest = WidgetFixture;

// Uses the plain widget fixture, with no managers and no HUD screen. The alias gives the test a
// suite name of its own.
TEST_F(MoneyCounterPlacementTest, EachPlacementShowsAndHidesOnItsEvents) {
    UIMoneyCounter* hud = nullptr;
    UIMoneyCounter* menu = nullptr;
    UIMoneyCounter* inventory = nullptr;
    Build([&](engine::SceneObject& root) {
        engine::Canvas& canvas = *root.GetComponent<engine::Canvas>();
        // Each placement gets an identical pill, so differences in behaviour come from the
        // component type added to it.
        const auto pill = [&](std::string_view name) -> engine::SceneObject& {
            return widgets::MoneyCounter(root, name, {0.5f, 0.5f}, {0.0f, 0.0f});
        };
        hud = &UIMoneyCounter::AddTo<UIHUDMoneyCounter>(pill("Hud"), canvas);
        menu = &UIMoneyCounter::AddTo<UIMenuMoneyCounter>(pill("Menu"), canvas);
        inventory = &UIMoneyCounter::AddTo<UIInventoryMoneyCounter>(pill("Inventory"), canvas);
    });
    // Visibility is read from the coin text's own enabled flag, not from the active state of the
    // object that holds it.
    const auto shown = [](const UIMoneyCounter* counter) { return counter->m_CoinText->Enabled(); };
    struct Case {
        std::string_view event;
        bool hud, menu, inventory;
    };
    // Starting from all shown; each line is the state after its event.
    for (const Case& c : {Case{UIEvents::UI_INVENTORY_OPEN, false, true, true},
                          Case{UIEvents::UI_INVENTORY_CLOSE, true, true, false},
                          Case{CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, false, true, false},
                          Case{CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, true, true, false},
                          Case{MissionEvents::ABORT_GAME, false, true, true},
                          Case{SceneEvents::SCENE_LOAD_STARTED, false, false, false},
                          Case{SceneEvents::MAIN_SCENE_LOAD_FINISHED, false, true, true},
                          Case{StageEvents::STAGE_STARTED, true, true, true},
                          Case{StageEvents::STAGE_END_ANIMATION_FINISHED, true, true, true}}) {
        // The rows form one continuous story, so their order matters: a counter that ignores an
        // event keeps its state from the row before. The wave entrance, for example, hides the HUD
        // count, while the inventory count is still hidden from the earlier close.
        EventManager::NotifyEvent(c.event);
        EXPECT_EQ(shown(hud), c.hud) << c.event;
        EXPECT_EQ(shown(menu), c.menu) << c.event;
        EXPECT_EQ(shown(inventory), c.inventory) << c.event;
    }
    // Setting the money replaces the text at once with the bare number, without a step or a
    // count-up.
    EventManager::NotifyEvent<int>(EconomyEvents::SET_MONEY, 1234);
    EXPECT_EQ(menu->m_CoinText->GetText(), "1234");
}

} // namespace
} // namespace bulwark::test
