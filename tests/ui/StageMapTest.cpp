/*
 * Checks the stage map against the mission's progress. Reach() feeds a save to the mission and
 * then announces the menu canvas; the tests read the status, texts, selection and place of the
 * indicators. Pressing an indicator raises an event that changes the mission's selection, and the
 * indicators and the menu's play button have to follow it. Waves are counted from zero through the
 * whole campaign, so a stage's first wave is the sum of the waves before it.
 */
#include "mission/MissionFixture.h"

#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionSaveData.h"
#include "mission/StageMapLayout.h"
#include "scenes/MenuCanvasBuilder.h"
#include "ui/StageIndicatorController.h"
#include "ui/UIBonusStageIndicator.h"
#include "ui/UIManager.h"
#include "ui/UIMenuWindow.h"
#include "ui/UISprites.h"
#include "ui/UIStageIndicator.h"
#include "ui/UITheme.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bulwark {
namespace {

using Status = UIStageIndicator::StageStatus;

// The mission of five stages (3, 4, 5, 3 and 2 waves, stage i centred at x = 10 i) under the real
// menu screen and its stage indicators, with a map camera straight above stage 3's indicator.
class StageMapTest : public test::MissionFixture {
protected:
    // Stage 1 has waves 0 to 2 and stage 2 has waves 3 to 6, so stage 3 begins at wave 7 and runs
    // to 11.
    static constexpr int STAGE_3_FIRST_WAVE = 3 + 4;

    void SetUp() override {
        test::MissionFixture::SetUp();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        UISprites::Load();
        // The table is made before the screens, so that the map is built over these five stages.
        MakeTable({3, 4, 5, 3, 2});
        m_Manager = &m_Engine->CreateObject("UIManager").AddComponent<UIManager>();
        Managers::UIManager = m_Manager;
        engine::SceneObject& camera = m_Engine->CreateObject(StageMapLayout::MENU_CAMERA);
        // Stage 3 has index 2 and so its centre at x = 20; the indicator stands 5 further along z.
        // The pitch of 90 degrees turns the camera straight down.
        camera.GetTransform().SetPosition({20.0f, 60.0f, 5.0f});
        camera.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        m_Camera = &camera.AddComponent<engine::Camera>();
        BuildMenuCanvas(m_Engine->RootScene());
        // Init is a routine that needs some frames. The event that the main scene has loaded is
        // sent only once the manager reports ready.
        m_Manager->StartRoutine(m_Manager->Init());
        Run(0.1f);
        ASSERT_TRUE(m_Manager->IsReady());
        EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
        m_Engine->Step(FRAME);
    }
    // Undoes this class's own additions first and leaves the base fixture to the end, the reverse
    // of SetUp.
    void TearDown() override {
        Managers::UIManager.Reset();
        engine::Screen::Reset();
        UISprites::Unload();
        test::MissionFixture::TearDown();
    }
    // A save whose furthest wave is `wave`, back on the map.
    void Reach(int wave, std::vector<std::int32_t> clearedBonusStages = {}) {
        MissionSaveData save;
        save.baseHealth = 100;
        save.waveIndex = wave;
        // The last played wave is set to the furthest one, so the map comes up with that wave's
        // stage selected.
        save.lastPlayedWaveIndex = wave;
        save.clearedBonusStages = std::move(clearedBonusStages);
        // The save is taken in by a routine, so a frame is stepped before the menu canvas is
        // announced.
        m_Mission->StartRoutine(m_Mission->UpdateData(save));
        m_Engine->Step(FRAME);
        // The type is spelled out so that the event carries a std::string and not a character
        // pointer.
        EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    }
    // Indicators by number, hidden (off the screen) or not.
    [[nodiscard]] StageIndicatorController& Controller() const {
        return *m_Engine->FindObjectOfType<StageIndicatorController>();
    }
    // Stages are numbered from one and the list from zero, so stage 3 is at index 2. A number
    // outside the list makes at() throw.
    [[nodiscard]] UIStageIndicator& Stage(int number) const {
        return *Controller().m_StageIndicators.at(static_cast<std::size_t>(number - 1)).Get();
    }
    [[nodiscard]] UIBonusStageIndicator& Bonus(int number) const {
        return *Controller().m_BonusStageIndicators.at(static_cast<std::size_t>(number - 1)).Get();
    }
    [[nodiscard]] UIMenuWindow& Menu() const { return *m_Engine->FindObjectOfType<UIMenuWindow>(); }
    [[nodiscard]] static bool Shows(const engine::Handle<engine::Text>& text) {
        return text.Get()->GetSceneObject().ActiveSelf();
    }
    static void Press(const UIStageIndicator& indicator) {
        ASSERT_TRUE(indicator.m_SelectStageButton.Get()->Press());
    }
    // The place on the canvas, where (0, 0) is the point the camera looks at.
    [[nodiscard]] engine::Vec2 PlaceOf(const UIStageIndicator& indicator) const {
        return indicator.GetSceneObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }

    UIManager* m_Manager = nullptr;
    engine::Camera* m_Camera = nullptr;
};

TEST_F(StageMapTest, WithTheFurthestWaveInStage3TheFirstTwoAreCompletedThe3rdOpenAndTheRestLocked) {
    Reach(STAGE_3_FIRST_WAVE);
    struct Look {
        Status status;
        bool lock;
        bool wave;
        bool completed;
        bool selected;
    };
    // The furthest wave is the first of stage 3, so the stages before it are completed and those
    // after it locked. Only the open stage shows its wave text, and it is also the selected one.
    const std::vector<Look> looks{{Status::COMPLETED, false, false, true, false},
                                  {Status::COMPLETED, false, false, true, false},
                                  {Status::OPEN, false, true, false, true},
                                  {Status::LOCKED, true, false, false, false},
                                  {Status::LOCKED, true, false, false, false}};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const UIStageIndicator& indicator = Stage(static_cast<int>(i) + 1);
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        EXPECT_EQ(indicator.GetStageStatus(), looks[i].status);
        EXPECT_EQ(indicator.m_ImageLock.Get()->ActiveSelf(), looks[i].lock);
        EXPECT_EQ(Shows(indicator.m_TextWave), looks[i].wave);
        EXPECT_EQ(Shows(indicator.m_TextCompleted), looks[i].completed);
        EXPECT_EQ(indicator.IsSelected(), looks[i].selected);
        EXPECT_EQ(indicator.m_TextStageNumber.Get()->GetText(), "Stage " + std::to_string(i + 1));
    }
    // Wave 7 is the first of stage 3's five waves: 7 - 7 + 1 = 1.
    EXPECT_EQ(Stage(3).m_TextWave.Get()->GetText(), "Wave 1/5");
    // The number's colour tells three looks apart: the selected stage, an unlocked one that is not
    // selected, and a locked one.
    EXPECT_EQ(Stage(3).m_TextStageNumber.Get()->Color(), UITheme::SELECTED_BORDER);
    EXPECT_EQ(Stage(2).m_TextStageNumber.Get()->Color(), UITheme::TEXT);
    EXPECT_EQ(Stage(4).m_TextStageNumber.Get()->Color(), UITheme::UNSELECTED_BORDER);
    EXPECT_TRUE(Menu().IsPlayEnabled());
}

TEST_F(StageMapTest, TheOpenStageShowsTheWaveReachedInsideIt) {
    // Wave 9 lies in stage 3, which starts at 7: 9 - 7 + 1 = 3.
    Reach(STAGE_3_FIRST_WAVE + 2);
    EXPECT_EQ(Stage(3).m_TextWave.Get()->GetText(), "Wave 3/5");
}

TEST_F(StageMapTest, AfterTheLastWaveOfTheCampaignEveryStageIsCompleted) {
    // The sum is 17, one past the last wave, which has index 16. No stage contains that wave, yet
    // the last stage has to stay selected.
    Reach(3 + 4 + 5 + 3 + 2);
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_EQ(Stage(stage).GetStageStatus(), Status::COMPLETED) << "stage " << stage;
    }
    EXPECT_TRUE(Stage(5).IsSelected()) << "the last stage stays selected for a replay";
    EXPECT_TRUE(Menu().IsPlayEnabled());
}

TEST_F(StageMapTest, IndicatorsSelectTheirStageAndPlayFollowsWhetherItIsUnlocked) {
    Reach(STAGE_3_FIRST_WAVE);
    // The event carries the stage's index, so stage 2 sends 1.
    EXPECT_EQ(Stage(2).m_SelectStageButton.Get()->OnClick().Labels(),
              std::vector<std::string>{"UI_STAGE_SELECTED 1"});
    Press(Stage(2));
    // Choosing a stage sets the wave to be played to its first one: stage 1 has waves 0 to 2, so
    // stage 2 starts at 3.
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
    EXPECT_TRUE(Stage(2).IsSelected());
    EXPECT_FALSE(Stage(3).IsSelected());
    EXPECT_EQ(Stage(2).m_TextCompleted.Get()->Color(), UITheme::SELECTED_BORDER);
    EXPECT_TRUE(Menu().IsPlayEnabled());

    // The indicator of a locked stage still takes the press. It is the play button that turns off
    // and then refuses its own press.
    Press(Stage(4));
    EXPECT_FALSE(Stage(4).IsSelected()) << "a locked stage never shows selected";
    EXPECT_FALSE(Menu().IsPlayEnabled());
    EXPECT_FALSE(Menu().m_PlayButton.Get()->Press());
}

TEST_F(StageMapTest, SelectingABonusStageDeselectsEveryStage) {
    // Keeps the five stages and adds a single bonus stage with default values, so the map's first
    // bonus indicator has something behind it.
    m_Stages->SetStageDatas(m_Stages->StageDatas(), std::vector<StageController::BonusStageData>(1));
    Reach(STAGE_3_FIRST_WAVE, {1});
    ASSERT_TRUE(Stage(3).IsSelected());
    EXPECT_EQ(Bonus(1).m_SelectStageButton.Get()->OnClick().Labels(),
              std::vector<std::string>{"UI_BONUS_STAGE_SELECTED 0"});
    Press(Bonus(1));
    EXPECT_EQ(m_Mission->CurrentSelectedBonusStage(), 0);
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_FALSE(Stage(stage).IsSelected()) << "stage " << stage;
    }
    // Stage 3 is still unlocked, so it falls back to the plain text colour and not to that of a
    // locked stage.
    EXPECT_EQ(Stage(3).m_TextStageNumber.Get()->Color(), UITheme::TEXT);
    // The bonus stage has no feature to unlock and has been cleared.
    EXPECT_TRUE(Bonus(1).IsSelected());
    EXPECT_EQ(Bonus(1).GetStageStatus(), Status::COMPLETED);
    EXPECT_TRUE(Shows(Bonus(1).m_TextCompleted));
    EXPECT_TRUE(Menu().IsPlayEnabled());

    // The map's second bonus site (off the screen here) has no bonus stage yet: locked, and play
    // with it is not possible.
    EventManager::NotifyEvent<int>(UIEvents::UI_BONUS_STAGE_SELECTED, 1);
    // Index 1 belongs to the second bonus indicator, while the list set above ends at index 0.
    EXPECT_EQ(Bonus(2).GetStageStatus(), Status::LOCKED);
    EXPECT_FALSE(Bonus(2).IsSelected());
    EXPECT_FALSE(Menu().IsPlayEnabled());

    Press(Stage(3));
    // No bonus stage is selected when the index is -1; picking an ordinary stage has to bring that
    // back, or both kinds would show as selected.
    EXPECT_EQ(m_Mission->CurrentSelectedBonusStage(), -1);
    EXPECT_TRUE(Stage(3).IsSelected());
    EXPECT_FALSE(Bonus(1).IsSelected());
    EXPECT_TRUE(Menu().IsPlayEnabled());
}

TEST_F(StageMapTest, IndicatorsStandWhereTheirStageShowsAndHideDuringStages) {
    const engine::Canvas& canvas = *m_Engine->Find("StageIndicatorCanvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas.RenderMode(), engine::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.WorldCamera(), m_Camera);
    EXPECT_TRUE(canvas.Enabled());
    // The places are read only after another frame, as after each camera move below.
    m_Engine->Step(FRAME);
    // The camera looks straight down at stage 3's indicator (5 units along +z from its centre).
    EXPECT_NEAR(PlaceOf(Stage(3)).x, 0.0f, 0.01f);
    EXPECT_NEAR(PlaceOf(Stage(3)).y, 0.0f, 0.01f);
    // Stage 4 lies 10 units to the right of the camera and stage 2 as far to the left, so they
    // fall on opposite sides of the middle, at the same height as stage 3.
    EXPECT_GT(PlaceOf(Stage(4)).x, 50.0f);
    EXPECT_LT(PlaceOf(Stage(2)).x, -50.0f);
    EXPECT_NEAR(PlaceOf(Stage(4)).y, 0.0f, 0.01f);
    // The map has more indicators than this table has stages, and the spare ones must stay hidden.
    EXPECT_FALSE(Stage(6).GetSceneObject().ActiveSelf()) << "the table has five stages";
    m_Camera->GetTransform().SetPosition({30.0f, 60.0f, 5.0f});
    m_Engine->Step(FRAME);
    EXPECT_NEAR(PlaceOf(Stage(4)).x, 0.0f, 0.01f) << "the indicators follow the camera";
    EXPECT_TRUE(Stage(1).GetSceneObject().ActiveSelf());
    // Stage 5 is now 40 units away and stage 1 is 80. The nearer one is still in view, the farther
    // one is not, so its object is switched off.
    m_Camera->GetTransform().SetPosition({80.0f, 60.0f, 5.0f});
    m_Engine->Step(FRAME);
    EXPECT_FALSE(Stage(1).GetSceneObject().ActiveSelf()) << "off the screen";
    EXPECT_TRUE(Stage(5).GetSceneObject().ActiveSelf());

    // The whole canvas is switched by the events themselves, without a frame between: off when a
    // stage starts, on again when the game is aborted.
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    EXPECT_FALSE(canvas.Enabled());
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    EXPECT_TRUE(canvas.Enabled());
}

TEST_F(StageMapTest, TheMenuWindowsButtonsSayWhatTheyDoAndQuitEndsTheApp) {
    EXPECT_EQ(Menu().m_PlayButton.Get()->OnClick().Labels(),
              std::vector<std::string>{"UIMenuWindow.StartGame"});
    engine::Button& quit = *Menu().m_QuitButton.Get();
    EXPECT_EQ(quit.OnClick().Labels(), std::vector<std::string>{"UIMenuWindow.Quit"});
    EXPECT_FALSE(m_Engine->QuitRequested());
    // Quitting only sets a request on the engine, so the test can press the button and go on to
    // read the flag.
    ASSERT_TRUE(quit.Press());
    EXPECT_TRUE(m_Engine->QuitRequested());
}

} // namespace
} // namespace bulwark
