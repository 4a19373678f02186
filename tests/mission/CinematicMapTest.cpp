// The new-stage ending and the real map screen: the menu builder hands the stage markers to the
// cinematic manager, and a repaint shows the counters' new looks while the map is up.
#include "mission/MissionFixture.h"

#include "core/Managers.h"
#include "core/events/SceneEvents.h"
#include "mission/CinematicManager.h"
#include "mission/MissionSaveData.h"
#include "mission/StageMapLayout.h"
#include "scenes/MenuCanvasBuilder.h"
#include "ui/StageIndicatorController.h"
#include "ui/UIManager.h"
#include "ui/UISprites.h"
#include "ui/UIStageIndicator.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace bulwark {
namespace {

class CinematicMapTest : public test::MissionFixture {
protected:
    void SetUp() override {
        test::MissionFixture::SetUp();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        UISprites::Load();
        m_Cinematics = &m_Engine->CreateObject("CinematicManager").AddComponent<CinematicManager>();
        m_Manager = &m_Engine->CreateObject("UIManager").AddComponent<UIManager>();
        Managers::UIManager = m_Manager;
        m_Engine->CreateObject(StageMapLayout::MENU_CAMERA).AddComponent<engine::Camera>();
        BuildMenuCanvas(m_Engine->RootScene());
        m_Manager->StartRoutine(m_Manager->Init());
        Run(0.1f);
        EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
        m_Engine->Step(FRAME);
    }
    void TearDown() override {
        Managers::UIManager.Reset();
        engine::Screen::Reset();
        UISprites::Unload();
        test::MissionFixture::TearDown();
    }
    // The mission's counters after a first clear of the stage before `wave`'s, with no screen change.
    void Reach(int wave) {
        MissionSaveData save;
        save.baseHealth = 100;
        save.waveIndex = wave;
        save.lastPlayedWaveIndex = wave;
        m_Mission->StartRoutine(m_Mission->UpdateData(save));
        m_Engine->Step(FRAME);
    }
    [[nodiscard]] UIStageIndicator& Marker(int stage) const {
        return *m_Engine->FindObjectOfType<StageIndicatorController>()->m_StageIndicators.at(stage).Get();
    }
    [[nodiscard]] static bool Shows(const engine::Handle<engine::Text>& text) {
        return text.Get()->GetSceneObject().ActiveSelf();
    }

    CinematicManager* m_Cinematics = nullptr;
    UIManager* m_Manager = nullptr;
};

TEST_F(CinematicMapTest, TheMapsMarkersRepaintTheClearedStageCompletedAndTheNextOpen) {
    StageMarkers* const markers = m_Cinematics->stageIndicatorController.Get();
    ASSERT_EQ(markers, m_Engine->FindObjectOfType<StageIndicatorController>())
        << "handed over by the builder";
    ASSERT_FALSE(Shows(Marker(0).m_TextCompleted)) << "stage 1 open at the start";

    Reach(3); // stage 2's first wave
    ASSERT_FALSE(Shows(Marker(0).m_TextCompleted)) << "the counters alone repaint nothing";
    markers->RepaintStageMarker(0);
    markers->RepaintStageMarker(1);
    EXPECT_TRUE(Shows(Marker(0).m_TextCompleted));
    EXPECT_TRUE(Shows(Marker(1).m_TextWave));
    EXPECT_FALSE(Marker(1).m_ImageLock.Get()->ActiveSelf());

    // A stage the map has no marker for is ignored.
    markers->RepaintStageMarker(-1);
    markers->RepaintStageMarker(99);
}

} // namespace
} // namespace bulwark
