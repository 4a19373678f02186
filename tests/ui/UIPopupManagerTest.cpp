/*
 * Raises popup requests on the event bus against a built popup canvas and checks what results:
 * which popup is shown, whether the screen blocker is up, how fast game time runs and which
 * callbacks fire. The fixture makes a new engine and canvas for each test and steps one frame; a
 * test then sends a request, reads the popup's fields and presses its buttons to finish the round
 * trip. Three routes are covered: generic requests, which stop time and exclude one another,
 * purchase and upgrade requests, which leave time running, and the delayed statistics panel. Event
 * listeners, the time scale and the localization table are reached through static calls and
 * outlive an engine, so they are reset around each test.
 */
#include "ui/UIPopupManager.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/LogCapture.h"
#include "core/events/UIEvents.h"
#include "mission/StatisticsPopupData.h"
#include "scenes/PopupCanvasBuilder.h"
#include "store/IUpgradeableInfo.h"
#include "store/StoreInfo.h"
#include "ui/StatisticsPopup.h"
#include "ui/UIConfirmationPopup.h"
#include "ui/UIPurchasePopup.h"
#include "ui/UISprites.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace bulwark {
namespace {

// The step handed to the engine, in seconds. Delays and slides in these tests end on a multiple of
// it, hence the tolerances given in frames.
constexpr float FRAME = 1.0f / 60.0f;

// A catalogue entry with a name and a price, and optionally the next level it upgrades to.
class TestEntry final : public StoreInfo, public IUpgradeableInfo {
public:
    // The next level is a borrowed pointer, so it must outlive this entry. Null means that there
    // is no further level.
    TestEntry(std::string name, int cost, StoreInfo* next = nullptr) : m_Name(std::move(name)), m_Cost(cost), m_Next(next) {}

    const std::vector<DisplayData>& DisplayDatas(bool) override { return displayDatas; }
    const std::vector<StoreInfo*>& StoreInfos() const override { return m_All; }
    // A fixed id, which the upgrade test expects to find in the log line as "(id 7)".
    int ID() const override { return 7; }
    // Base and current price are the same number, so the expected texts hold whichever of the two
    // a popup reads.
    int BaseCost() const override { return m_Cost; }
    int Cost() const override { return m_Cost; }
    const std::string& Name() const override { return m_Name; }
    const std::string& Icon() const override { return m_Name; }
    void Init() override {}
    void OnItemPurchased() override {}
    StoreInfo* UpgradeableForm() const override { return m_Next; }

private:
    std::string m_Name;
    int m_Cost;
    StoreInfo* m_Next;
    // Stays empty. It is a member because StoreInfos returns a reference, which must not point at
    // a temporary.
    std::vector<StoreInfo*> m_All;
};

class UIPopupManagerTest : public ::testing::Test {
protected:
    // The order counts. Old listeners are dropped before the canvas exists, since a later reset
    // would also drop the new manager's, and the asset root is set before the localization table
    // and sprites are loaded. One frame runs before any request, and the time scale ends at 1, the
    // value the tests start from.
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        LocalizationManager::Refresh();
        UISprites::Load();
        m_Engine = std::make_unique<engine::Engine>();
        m_Manager = &BuildPopupCanvas(m_Engine->RootScene());
        m_Engine->Step(FRAME);
        engine::Time::SetTimeScale(1.0f);
    }
    // The engine goes first, so the scene is gone before the event bus is cleared. The time scale
    // needs putting back because a test may end with a popup open, as the one that finishes on
    // "Fourth" does, and would otherwise hand a stopped clock to the next.
    void TearDown() override {
        m_Engine.reset();
        engine::Time::SetTimeScale(1.0f);
        LocalizationManager::Refresh();
        EventManager::ResetForTesting();
    }

    // The enum value is the index into m_Popups, so pass only a type that has a popup on the
    // canvas; the range is not checked here.
    [[nodiscard]] UIPopupBase& Popup(PopupType type) const {
        return *m_Manager->m_Popups[static_cast<std::size_t>(type)].Get();
    }
    [[nodiscard]] static bool Shown(const engine::Component& component) {
        return component.GetSceneObject().ActiveSelf();
    }
    [[nodiscard]] bool BlockerShown() const { return Shown(*m_Manager->m_ScreenBlocker.Get()); }
    [[nodiscard]] static engine::Button& Accept(const UIPopupBase& popup) { return *popup.m_ConfirmationButton.Get(); }
    // The base class has no cancel button; two concrete popups each keep their own. The casts are
    // unchecked, and whatever is not PURCHASE is taken for a UIConfirmationPopup, so call this
    // with PURCHASE or CONFIRMATION only.
    [[nodiscard]] engine::Button& Cancel(PopupType type) const {
        if (type == PopupType::PURCHASE) {
            return *static_cast<UIPurchasePopup&>(Popup(type)).m_CancelButton.Get();
        }
        return *static_cast<UIConfirmationPopup&>(Popup(type)).m_CancelButton.Get();
    }

    // A callback left out arrives as an empty std::function, which is how the tests ask for a
    // popup that merely closes.
    static void Request(std::string text, PopupType type, std::function<void()> callback = {},
                        std::function<void()> cancelCallback = {}) {
        EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP,
                                             PopupData{std::move(text), type, std::move(callback), std::move(cancelCallback)});
    }
    // The type arguments are spelled out so that the payload is exactly a StoreInfo reference and
    // a callback, not types deduced from the arguments.
    static void AskPurchase(StoreInfo& entry, std::function<void()> callback) {
        EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION, entry,
                                                                     std::move(callback));
    }
    // Rounds to whole frames: 0.5 s gives 30 steps and 2.1 s gives 126. Without the added 0.5, a
    // quotient of 29.999 would be cut to 29.
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            m_Engine->Step(FRAME);
        }
    }

    // Constructed before SetUp runs, so messages logged while the canvas is built are counted too.
    test::LogCapture m_Log;
    // Held by pointer so that TearDown can destroy the engine at a chosen point, before the event
    // bus is reset.
    std::unique_ptr<engine::Engine> m_Engine;
    // Borrowed from the engine's scene; invalid once TearDown has reset the engine.
    UIPopupManager* m_Manager = nullptr;
};

TEST_F(UIPopupManagerTest, StartsWithEveryPopupHiddenOneOfEachKindAndButtonsFitForFingers) {
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::NONE);
    // Relies on the popup types being numbered from 0 without gaps up to POPUP_COUNT.
    for (std::size_t type = 0; type < UIPopupManager::POPUP_COUNT; ++type) {
        const UIPopupBase& popup = Popup(static_cast<PopupType>(type));
        EXPECT_FALSE(Shown(popup)) << type;
        EXPECT_GE(engine::RectTransform::Of(Accept(popup).GetSceneObject()).SizeDelta().y, 48.0f);
    }
    EXPECT_FALSE(Shown(*m_Manager->statsPopup.Get()));
    EXPECT_EQ(Accept(Popup(PopupType::WARNING)).OnClick().Labels(), (std::vector<std::string>{"UI_CLOSE_POPUP"}));
    EXPECT_EQ(m_Log.Count("does not exist"), 0u) << "every text of the canvas is in the shipped table";
}

TEST_F(UIPopupManagerTest, AGenericPopupStopsRunningTimeAndItsAcceptClosesRunsTheCallbackAndRestoresTime) {
    // Half speed instead of 1, so that restoring the remembered scale can be told from simply
    // setting it back to 1.
    engine::Time::SetTimeScale(0.5f);
    int accepted = 0;
    int cancelled = 0;
    Request("Continue the stage?", PopupType::CONFIRMATION, [&] { ++accepted; }, [&] { ++cancelled; });
    const UIPopupBase& popup = Popup(PopupType::CONFIRMATION);
    ASSERT_TRUE(Shown(popup));
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::CONFIRMATION);
    EXPECT_EQ(popup.m_PopupText.Get()->GetText(), "Continue the stage?");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The labels are compared in order: accept closes before it runs the callback, while cancel
    // plays its sound first. A reordering fails here even where the counters below would still
    // match.
    EXPECT_EQ(Accept(popup).OnClick().Labels(),
              (std::vector<std::string>{"UI_CLOSE_POPUP", "PopupData.callback", "AudioManager.PlayUIAudio METALLIC"}));
    EXPECT_EQ(Cancel(PopupType::CONFIRMATION).OnClick().Labels(),
              (std::vector<std::string>{"AudioManager.PlayUIAudio METALLIC", "UI_CLOSE_POPUP", "PopupData.cancelCallback"}));

    ASSERT_TRUE(Accept(popup).Press());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::NONE);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "the remembered scale comes back";
}

TEST_F(UIPopupManagerTest, CancelRunsOnlyTheCancelCallback) {
    int accepted = 0;
    int cancelled = 0;
    Request("Exit the stage?", PopupType::CONFIRMATION, [&] { ++accepted; }, [&] { ++cancelled; });
    ASSERT_TRUE(Cancel(PopupType::CONFIRMATION).Press());
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(Shown(Popup(PopupType::CONFIRMATION)));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIPopupManagerTest, APopupWhileTheGameIsPausedLeavesItPausedWhenItCloses) {
    // With the scale already at 0 the popup has nothing to stop. A close that set 1 regardless
    // would resume a paused game.
    engine::Time::SetTimeScale(0.0f);
    Request("You don't have enough money", PopupType::WARNING);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Accept(Popup(PopupType::WARNING)).Press());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // The flag of a change is spent by the close that restored it: a later close finds nothing to restore.
    engine::Time::SetTimeScale(1.0f);
    Request("Notice", PopupType::NOTIFICATION);
    ASSERT_TRUE(Accept(Popup(PopupType::NOTIFICATION)).Press());
    // The previous popup remembered 1 and gave it back. This one opens at 0, so a leftover flag
    // would show as a scale of 1 after the close.
    engine::Time::SetTimeScale(0.0f);
    Request("Again", PopupType::NOTIFICATION);
    ASSERT_TRUE(Accept(Popup(PopupType::NOTIFICATION)).Press());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(UIPopupManagerTest, APopupWithoutCallbackJustClosesEvenAfterOneWithACallback) {
    int accepted = 0;
    Request("First", PopupType::ERROR, [&] { ++accepted; });
    ASSERT_TRUE(Accept(Popup(PopupType::ERROR)).Press());
    EXPECT_EQ(accepted, 1);

    // The same popup object serves both requests, so the first callback must be taken off its
    // accept button; otherwise the press below would bring the counter to 2.
    Request("Second", PopupType::ERROR);
    EXPECT_EQ(Accept(Popup(PopupType::ERROR)).OnClick().Labels(), (std::vector<std::string>{"UI_CLOSE_POPUP"}));
    ASSERT_TRUE(Accept(Popup(PopupType::ERROR)).Press());
    EXPECT_EQ(accepted, 1) << "the first request's callback is not run again";
    EXPECT_FALSE(Shown(Popup(PopupType::ERROR)));
    EXPECT_FALSE(BlockerShown());
}

TEST_F(UIPopupManagerTest, ASecondGenericPopupWhileOneIsOpenIsDroppedAndItsCallbacksNeverRun) {
    int first = 0;
    int second = 0;
    Request("First", PopupType::CONFIRMATION, [&] { ++first; });
    // A different kind from the open popup. All callbacks of the dropped requests share one
    // counter, so a single stray run makes it nonzero.
    Request("Second", PopupType::NOTIFICATION, [&] { ++second; }, [&] { ++second; });
    EXPECT_FALSE(Shown(Popup(PopupType::NOTIFICATION)));
    // The same kind as the open popup, so accepting it would overwrite the text and listeners that
    // still belong to "First".
    Request("Third", PopupType::CONFIRMATION, [&] { ++second; }, [&] { ++second; });
    EXPECT_EQ(Popup(PopupType::CONFIRMATION).m_PopupText.Get()->GetText(), "First");

    ASSERT_TRUE(Accept(Popup(PopupType::CONFIRMATION)).Press());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The dropped requests must not record the scale either: they arrived at 0, and the close
    // would then have left time stopped.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    Request("Fourth", PopupType::NOTIFICATION);
    EXPECT_TRUE(Shown(Popup(PopupType::NOTIFICATION))) << "once closed, the next request is shown";
}

TEST_F(UIPopupManagerTest, ARequestOfAnUnknownTypeIsReportedAndShowsNothing) {
    Request("Nowhere", PopupType::NONE);
    // NONE and a number without a popup end the same way: one log line each, no blocker, and time
    // still running.
    Request("Nowhere", static_cast<PopupType>(42));
    EXPECT_EQ(m_Log.Count("UI_TRIGGER_POPUP: no popup of type"), 2u);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::NONE);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIPopupManagerTest, ThePurchasePopupShowsThePriceAndTheTextAndLeavesTimeRunning) {
    TestEntry rifle("Rifle", 750);
    int bought = 0;
    AskPurchase(rifle, [&] { ++bought; });
    const auto& popup = static_cast<UIPurchasePopup&>(Popup(PopupType::PURCHASE));
    ASSERT_TRUE(Shown(popup));
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(popup.m_AcceptButtonText.Get()->GetText(), "750");
    EXPECT_EQ(popup.m_PopupText.Get()->GetText(), "Do you want to buy Rifle for 750?");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // ActivePopup tracks generic popups, so an open purchase popup does not appear in it.
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::NONE);
    EXPECT_EQ(Cancel(PopupType::PURCHASE).OnClick().Labels(),
              (std::vector<std::string>{"UI_CLOSE_POPUP", "AudioManager.PlayUIAudio METALLIC"}));

    ASSERT_TRUE(Cancel(PopupType::PURCHASE).Press());
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(BlockerShown());

    // Asks again on the same popup after a cancel. Both requests raise one counter, so a result of
    // 1 also shows that the cancelled callback was not kept; with both attached it would be 2.
    AskPurchase(rifle, [&] { ++bought; });
    ASSERT_TRUE(Accept(popup).Press());
    EXPECT_EQ(bought, 1);
}

TEST_F(UIPopupManagerTest, ThePurchasePopupTakesNoPartInTheOneGenericPopupRule) {
    TestEntry rifle("Rifle", 750);
    int bought = 0;
    Request("Exit the stage?", PopupType::CONFIRMATION);
    AskPurchase(rifle, [&] { ++bought; });
    EXPECT_TRUE(Shown(Popup(PopupType::PURCHASE))) << "asked over an open generic popup";
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::CONFIRMATION);

    // The blocker is shared between popups, so closing the upper one must not lower it while the
    // lower one is still open.
    ASSERT_TRUE(Accept(Popup(PopupType::PURCHASE)).Press());
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(BlockerShown()) << "the generic popup is still open";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "and still holds time";
    EXPECT_EQ(m_Manager->ActivePopup(), PopupType::CONFIRMATION);

    ASSERT_TRUE(Cancel(PopupType::CONFIRMATION).Press());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(BlockerShown());

    // The reverse order of the case above: the purchase popup is open first and the generic
    // request follows.
    AskPurchase(rifle, {});
    Request("Notice", PopupType::NOTIFICATION);
    EXPECT_TRUE(Shown(Popup(PopupType::NOTIFICATION))) << "an open purchase popup does not hold back a generic one";
}

TEST_F(UIPopupManagerTest, TheUpgradePopupNamesBothLevelsAndAsksTheNextLevelsPrice) {
    // Declared before the first level, which keeps a pointer to it. The prices differ, so 900 in
    // the text can only come from the next level and not from the 400 of the current one.
    TestEntry second("Turret II", 900);
    TestEntry first("Turret I", 400, &second);
    EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_UPGRADE_CONFIRMATION, first, [] {});
    const auto& popup = static_cast<UIPurchasePopup&>(Popup(PopupType::PURCHASE));
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup.m_PopupText.Get()->GetText(), "Do you want to upgrade Turret I to Turret II for 900?");
    EXPECT_EQ(popup.m_AcceptButtonText.Get()->GetText(), "900");
    ASSERT_TRUE(Cancel(PopupType::PURCHASE).Press());

    // The last level has a null upgrade form, so the request ends in a log line and neither popup
    // nor blocker appears.
    EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_UPGRADE_CONFIRMATION, second, [] {});
    EXPECT_EQ(m_Log.Count("UI_TRIGGER_UPGRADE_CONFIRMATION: Turret II (id 7) has no upgrade form"), 1u);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(BlockerShown());
}

TEST_F(UIPopupManagerTest, TheStatisticsPanelWaitsTwoGameSecondsStopsTimeAndSlidesInOverOneRealSecond) {
    int confirmed = 0;
    StatisticsPopupData data;
    // Each figure is different, so two values swapped between the panel's texts would be noticed.
    data.stageStats = StageStatistic{.zombieKilled = 42, .bossKilled = 1, .headshotCount = 17, .moneyGained = 1450,
                                     .stageReward = 300};
    data.confirmationCallback = [&] { ++confirmed; };
    EventManager::NotifyEvent<StatisticsPopupData>(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP, data);
    StatisticsPopup& panel = *m_Manager->statsPopup.Get();
    EXPECT_TRUE(BlockerShown()) << "at once";

    const double requested = engine::Time::GameTime();
    // The bound of three game seconds ends the wait if the panel fails to appear on time, and the
    // assertion after the loop then reports it.
    while (!Shown(panel) && engine::Time::GameTime() - requested < 3.0) {
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        m_Engine->Step(FRAME);
    }
    ASSERT_TRUE(Shown(panel));
    // The panel can only appear on a frame, so two frames, about 0.033 s, are allowed around the
    // delay.
    EXPECT_NEAR(engine::Time::GameTime() - requested, UIPopupManager::STATISTICS_DELAY, 2.0 * FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const auto y = [&] { return engine::RectTransform::Of(panel.GetSceneObject()).AnchoredPosition().y; };
    EXPECT_GT(y(), 850.0f) << "starts above the screen";
    EXPECT_EQ(panel.zombieKilledText.Get()->GetText(), "42");
    EXPECT_EQ(panel.bossKilledText.Get()->GetText(), "1");
    EXPECT_EQ(panel.headshotCountText.Get()->GetText(), "17");
    EXPECT_EQ(panel.stageRewardText.Get()->GetText(), "300");
    EXPECT_EQ(panel.moneyGainedText.Get()->GetText(), "1450");

    StepSeconds(0.5f); // real time moves the panel while game time stands still
    EXPECT_LT(y(), 800.0f);
    EXPECT_GT(y(), StatisticsPopup::END_POSITION_Y);
    // Together with the half second above this makes 1.1 s, past the one-second slide, so the
    // panel must have stopped on its end position and not run beyond it.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(y(), StatisticsPopup::END_POSITION_Y);

    EXPECT_EQ(Accept(panel).OnClick().Labels(),
              (std::vector<std::string>{"UI_CLOSE_POPUP", "StatisticsPopupData.confirmationCallback",
                                        "AudioManager.PlayUIAudio METALLIC"}));
    ASSERT_TRUE(Accept(panel).Press());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIPopupManagerTest, AGenericPopupOverTheStatisticsPanelLeavesTimeStoppedUntilThePanelCloses) {
    EventManager::NotifyEvent<StatisticsPopupData>(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP, StatisticsPopupData{});
    // Just past the two-second delay, so the panel is up but still sliding when the notification
    // arrives.
    StepSeconds(2.1f);
    StatisticsPopup& panel = *m_Manager->statsPopup.Get();
    ASSERT_TRUE(Shown(panel));
    // Opens with time already stopped by the panel. Its close therefore has nothing to restore,
    // and time returns to 1 only when the panel itself is accepted.
    Request("Notice", PopupType::NOTIFICATION);
    ASSERT_TRUE(Accept(Popup(PopupType::NOTIFICATION)).Press());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(Accept(panel).OnClick().Labels(), (std::vector<std::string>{"UI_CLOSE_POPUP"})) << "no callback given";
    ASSERT_TRUE(Accept(panel).Press());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(BlockerShown());
}

} // namespace
} // namespace bulwark
