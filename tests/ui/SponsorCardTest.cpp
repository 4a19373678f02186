// The local advert backend as the game builds it: the sponsor card over the play screen, its
// countdown in real time, its one answer per advert, and the game-over window's second chance for
// a watched advert.
#include "WidgetFixture.h"

#include "core/LocalizationManager.h"
#include "core/events/EconomyEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "scenes/HudCanvasBuilder.h"
#include "scenes/SponsorCardBuilder.h"
#include "services/AdService.h"
#include "services/AnalyticsSender.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UIGameOverWindow.h"
#include "ui/UIHUDCanvas.h"
#include "ui/UILocalizedText.h"
#include "ui/UISponsorCard.h"
#include "ui/UISprites.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bulwark::test {
namespace {

// Object names for ClickByName. Active() also uses the first two as paths below "SponsorCard", so
// those buttons must stay direct children of that object.
constexpr std::string_view SKIP = "SponsorSkipButton";
constexpr std::string_view COLLECT = "SponsorCollectButton";
constexpr std::string_view AD_SECOND_CHANCE = "SecondChanceAdButton";

// Builds the real HUD and card over a temporary data directory. Advert answers go to m_Results,
// popups to m_Popups and analytics to a file, so a test can compare what the player sees with how
// often an answer was given.
class SponsorCardTest : public WidgetFixture {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        LocalizationManager::Refresh();
        UISprites::Load();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        // The process id keeps parallel test processes apart. The directory is emptied first, so
        // that AnalyticsLines() does not count lines left by an earlier run with the same id.
        m_DataDir =
            std::filesystem::temp_directory_path() / ("bulwark_sponsor_card_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_DataDir);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_DataDir).IsOk());
        // Recording starts before the scene is built, so popups raised while it starts are kept as
        // well.
        m_Popups = Record<PopupData>(UIEvents::UI_TRIGGER_POPUP);
        m_Engine.BuildRootScene([this](engine::Scene& scene) {
            engine::SceneObject& managers = scene.CreateObject("Managers");
            m_Economy = &managers.AddComponent<EconomyManager>();
            scene.CreateObject("AnalyticsSender").AddComponent<AnalyticsSender>();
            BuildHudCanvas(scene);
            m_Card = &BuildSponsorCard(scene);
        });
        Managers::EconomyManager = m_Economy;
        // Init and the starting money are routines, so two frames are stepped before a test relies
        // on them.
        m_Economy->StartRoutine(m_Economy->Init());
        m_Economy->StartRoutine(m_Economy->UpdateData(std::int32_t{MONEY}));
        Steps(2);
        m_Hud = m_Engine.FindObjectOfType<UIHUDCanvas>(true);
        ASSERT_NE(m_Hud, nullptr);
        // The play screen is up, as when the base falls.
        m_Hud->GetSceneObject().GetComponent<engine::Canvas>()->SetEnabled(true);
    }
    // The manager handle, the resource cache, the screen size and the text table are reached
    // through statics and outlive the fixture, so they are cleared or reloaded here for the next
    // test.
    void TearDown() override {
        Managers::EconomyManager.Reset();
        engine::Resources::ClearCache();
        engine::Screen::Reset();
        LocalizationManager::Refresh();
        std::filesystem::remove_all(m_DataDir);
    }

    /// Asks for an advert; its answers are recorded in `m_Results`.
    void Request(std::string_view placement = "weapon_purchase") {
        // The answer can come within this call, as when no card exists, or later, when the card is
        // skipped, collected or destroyed. Each one is appended, so an advert that answered twice
        // would show as an extra element.
        RequestRewardedAd(placement, [this](AdResult result) { m_Results.push_back(result); });
    }
    // Returns the status and does not assert it, because many tests expect a refusal. A frame is
    // stepped in either case.
    [[nodiscard]] engine::Status Click(std::string_view name) {
        const engine::Status clicked = m_Engine.GetOrAddSystem<engine::EventSystem>().ClickByName(name);
        Steps(1);
        return clicked;
    }
    /// Real-time frames at 60 per second, with game time stopped as under a popup or a game over.
    void StoppedSeconds(float seconds) {
        // The time scale is left at zero on return. Rounding keeps a product just below a whole
        // number from losing a frame: half a second gives 30 frames.
        engine::Time::SetTimeScale(0.0f);
        Steps(static_cast<int>(std::lround(seconds * 60.0f)));
    }
    // Whether the card is up is judged by its canvas being enabled, while Active() looks at single
    // elements within it.
    [[nodiscard]] bool CardShown() const {
        return m_Card->GetSceneObject().GetComponent<engine::Canvas>()->Enabled();
    }
    /// Whether the card's element `name` is active.
    [[nodiscard]] bool Active(std::string_view name) const {
        const engine::SceneObject* found = m_Card->GetSceneObject().Find("SponsorCard/" + std::string(name));
        // A name that is not found also gives false, so a check for an inactive element depends on
        // the name being spelled right.
        return found != nullptr && found->ActiveInHierarchy();
    }
    [[nodiscard]] std::string CardText(std::string_view name) const {
        return m_Card->GetSceneObject()
            .Find("SponsorCard/" + std::string(name))
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    [[nodiscard]] float Duration(std::size_t card) const { return m_Card->m_Cards.at(card).duration; }
    /// The "rewarded_ad" analytics lines as "placement result".
    [[nodiscard]] std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> lines;
        std::ifstream file(AnalyticsSender::FilePath());
        for (std::string line; std::getline(file, line);) {
            const engine::Json event = engine::Json::parse(line);
            if (event["event"] == UISponsorCard::ANALYTICS_EVENT) {
                lines.push_back(event["params"]["placement"].get<std::string>() + " " +
                                event["params"]["result"].get<std::string>());
            }
        }
        return lines;
    }

    // The money each test starts with, compared again at the end to show that a watched advert
    // costs nothing.
    static constexpr int MONEY = 500;
    std::filesystem::path m_DataDir;
    EconomyManager* m_Economy = nullptr;
    UISponsorCard* m_Card = nullptr;
    UIHUDCanvas* m_Hud = nullptr;
    std::vector<AdResult> m_Results;
    std::unique_ptr<Raised<PopupData>> m_Popups;
};

TEST_F(SponsorCardTest, SkippingEndsTheAdvertAtOnceAndAnswersSkippedOnce) {
    // The card has registered itself as the advert service. The cast makes both sides pointers to
    // the same base type.
    EXPECT_EQ(Managers::AdService.Get(), static_cast<AdService*>(m_Card));
    EXPECT_FALSE(CardShown());
    Request();
    Steps(1);
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(Active(SKIP));
    EXPECT_FALSE(Active(COLLECT));
    EXPECT_TRUE(m_Results.empty());

    ASSERT_TRUE(Click(SKIP).IsOk());
    EXPECT_EQ(m_Results, std::vector<AdResult>{AdResult::SKIPPED});
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(Click(SKIP).IsOk()) << "a hidden card takes no second skip";
    // Runs past the point where the countdown would have ended, to show that a skipped advert does
    // not answer a second time.
    StoppedSeconds(Duration(0) + 1.0f);
    EXPECT_EQ(m_Results.size(), 1u);
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"weapon_purchase SKIPPED"});
}

TEST_F(SponsorCardTest, TheCountdownRunsInRealTimeUnderAStoppedGameAndOnlyItsEndOffersTheReward) {
    Request();
    // Stops half a second short of the end. The text rounds the rest up, so 0.5 s still reads as 1
    // s, and the bar is nearly full: with a duration d it stands at (d - 0.5) / d, which is above
    // 0.85 once d is more than about 3.3 seconds.
    StoppedSeconds(Duration(0) - 0.5f);
    EXPECT_FALSE(Active(COLLECT));
    EXPECT_TRUE(Active(SKIP));
    EXPECT_EQ(CardText("CountdownText"), "Reward in 1 s");
    const float fill = m_Card->m_CountdownBar->FillAmount();
    EXPECT_GT(fill, 0.85f);
    EXPECT_LT(fill, 1.0f);
    // Calls the card directly, because its button is still hidden. The card itself has to refuse
    // an early collect.
    m_Card->Collect();
    EXPECT_TRUE(m_Results.empty()) << "nothing to collect before the end";

    StoppedSeconds(0.5f);
    EXPECT_TRUE(Active(COLLECT));
    EXPECT_FALSE(Active(SKIP));
    EXPECT_FLOAT_EQ(m_Card->m_CountdownBar->FillAmount(), 1.0f);
    ASSERT_TRUE(Click(COLLECT).IsOk());
    // The advert was already answered by the tap above, so this second collect must add nothing to
    // the results.
    m_Card->Collect();
    EXPECT_EQ(m_Results, std::vector<AdResult>{AdResult::WATCHED});
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"weapon_purchase WATCHED"});
}

TEST_F(SponsorCardTest, ASecondRequestWhileOneShowsIsRefusedAndTheFirstGoesOn) {
    Request("weapon_purchase");
    std::vector<AdResult> second;
    // The first attempt goes through the general request and the second straight to the card. Both
    // are refused within the call, with no frame stepped before the check.
    RequestRewardedAd("second_chance", [&second](AdResult result) { second.push_back(result); });
    m_Card->ShowRewardedAd("second_chance", [&second](AdResult result) { second.push_back(result); });
    EXPECT_EQ(second, (std::vector<AdResult>{AdResult::UNAVAILABLE, AdResult::UNAVAILABLE}));
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(m_Results.empty());

    // The refusals must not have replaced the first advert's callback: the skip still answers that
    // request, and the refused ones get nothing more.
    ASSERT_TRUE(Click(SKIP).IsOk());
    EXPECT_EQ(m_Results, std::vector<AdResult>{AdResult::SKIPPED});
    EXPECT_EQ(second.size(), 2u);
    // The one the backend itself turned down is counted; the first was refused before reaching it.
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{"second_chance UNAVAILABLE", "weapon_purchase SKIPPED"}));
}

TEST_F(SponsorCardTest, TheCardsTakeTurnsInTheirOrderAndStartOverAfterTheLast) {
    const std::size_t count = m_Card->m_Cards.size();
    ASSERT_GE(count, 2u);
    // Runs one time more than there are cards, so the last round has to show the first card again:
    // three cards would give 0, 1, 2, 0.
    for (std::size_t shown = 0; shown <= count; ++shown) {
        Request();
        const SponsorCardCatalogue::Card& card = m_Card->m_Cards[shown % count];
        EXPECT_EQ(m_Card->CurrentCard(), shown % count);
        EXPECT_EQ(CardText("SponsorName"), LocalizationManager::GetValueOrKey(card.nameKey));
        EXPECT_EQ(CardText("Tagline"), LocalizationManager::GetValueOrKey(card.taglineKey));
        // The lookup gives back the key when the table has no text for it, so a name equal to its
        // key would mean a missing text. Without this check the two comparisons above would pass
        // on bare keys.
        EXPECT_NE(CardText("SponsorName"), card.nameKey) << "every card's texts are in the table";
        EXPECT_EQ(m_Card->m_Picture->GetSprite().Uv, UISprites::Get(card.picture).Uv);
        // The skip frees the card for the next round; a request made while it still shows would be
        // refused.
        ASSERT_TRUE(Click(SKIP).IsOk());
    }
}

TEST_F(SponsorCardTest, ACardGoneWhileItShowsAnswersSkippedAndWithoutItNoAdvertIsAvailable) {
    Request();
    // Destroying the card must not leave the asker waiting: the open request is answered as
    // skipped, and the global service handle turns null.
    m_Engine.Destroy(m_Card->GetSceneObject());
    Steps(1);
    EXPECT_EQ(m_Results, std::vector<AdResult>{AdResult::SKIPPED});
    EXPECT_EQ(Managers::AdService.Get(), nullptr);

    // With no service registered the answer comes within the call, so no frame is stepped.
    Request();
    EXPECT_EQ(m_Results, (std::vector<AdResult>{AdResult::SKIPPED, AdResult::UNAVAILABLE}));
}

TEST_F(SponsorCardTest, AWatchedAdvertContinuesTheLostStageForNothingOnceAnAttempt) {
    auto continued = Record<int>(EconomyEvents::CLAIM_REWARD);
    int continues = 0;
    // Declared after the counter its handler refers to, so it is destroyed before it.
    const EventSubscription listener =
        EventManager::Subscribe<>(MissionEvents::CONTINUE_SECOND_CHANCE, [&continues] { ++continues; });
    const UIGameOverWindow& window = *m_Engine.FindObjectOfType<UIGameOverWindow>(true);
    EXPECT_EQ(m_Hud->m_SecondChanceAdButton->OnClick().Labels(),
              std::vector<std::string>{"UIHUDCanvas.WatchAdForSecondChance"});

    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    ASSERT_TRUE(Click(AD_SECOND_CHANCE).IsOk());
    EXPECT_TRUE(CardShown());
    EXPECT_FALSE(Click("RestartWaveButton").IsOk())
        << "the card takes every tap meant for the window under it";
    // The whole countdown passes, yet the stage goes on only once the reward is collected.
    StoppedSeconds(Duration(0));
    EXPECT_EQ(continues, 0) << "nothing goes on before the advert is watched";
    ASSERT_TRUE(Click(COLLECT).IsOk());
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(continued->values.empty()) << "no money changes hands";
    EXPECT_EQ(m_Economy->CurrentMoney(), MONEY);

    // The same attempt falls again: the advert is spent, the paid second chance still offered.
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    EXPECT_FALSE(m_Hud->IsAdSecondChanceOffered());
    EXPECT_FALSE(Click(AD_SECOND_CHANCE).IsOk());
    // Goes past the button that was just refused: the HUD itself must not start another advert
    // once the attempt's one is spent.
    m_Hud->WatchAdForSecondChance();
    EXPECT_FALSE(CardShown());
    ASSERT_TRUE(Click("SecondChanceButton").IsOk());
    // The paid way only asks for confirmation at this point. The counter checked at the end of the
    // test shows that it did not continue the stage.
    EXPECT_EQ(m_Popups->values.back().type, PopupType::CONFIRMATION);

    // A restart, and a new stage, are new attempts that offer it again.
    for (const std::string_view attempt : {MissionEvents::RESTART_WAVE, StageEvents::STAGE_STARTED}) {
        // The offer returns on the event itself, before the base falls again.
        EventManager::NotifyEvent(attempt);
        EXPECT_TRUE(m_Hud->IsAdSecondChanceOffered()) << attempt;
        EventManager::NotifyEvent(MissionEvents::GAME_OVER);
        ASSERT_TRUE(Click(AD_SECOND_CHANCE).IsOk()) << attempt;
        EXPECT_TRUE(CardShown()) << attempt;
        ASSERT_TRUE(Click(SKIP).IsOk());
    }
    // Only the one watched advert continued the stage; the skipped ones in the loop did not.
    EXPECT_EQ(continues, 1);
}

TEST_F(SponsorCardTest, ASkippedOrUnavailableAdvertLeavesTheGameOverWindowAsItWas) {
    int continues = 0;
    const EventSubscription listener =
        EventManager::Subscribe<>(MissionEvents::CONTINUE_SECOND_CHANCE, [&continues] { ++continues; });
    const UIGameOverWindow& window = *m_Engine.FindObjectOfType<UIGameOverWindow>(true);
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);

    ASSERT_TRUE(Click(AD_SECOND_CHANCE).IsOk());
    ASSERT_TRUE(Click(SKIP).IsOk());
    EXPECT_EQ(continues, 0);
    EXPECT_TRUE(window.IsShown());
    // A skip does not use up the attempt's advert, unlike one that was watched.
    EXPECT_TRUE(m_Hud->IsAdSecondChanceOffered());

    m_Engine.Destroy(m_Card->GetSceneObject());
    Steps(1);
    // The button still takes the tap although the card is gone. The request then ends as
    // unavailable, which leaves the window and the offer as they were.
    ASSERT_TRUE(Click(AD_SECOND_CHANCE).IsOk());
    EXPECT_EQ(continues, 0);
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(m_Hud->IsAdSecondChanceOffered());
    // Only the skip is logged, because the unavailable answer was given without a card to record
    // it.
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"second_chance SKIPPED"});
}

} // namespace
} // namespace bulwark::test
