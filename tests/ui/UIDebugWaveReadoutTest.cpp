/*
 * Drives the debug wave readout through events alone and reads back its centre and status texts.
 * The fixture resets the event manager, builds the readout into a fresh engine and steps one
 * frame, so each test starts without leftover subscribers. One test follows a whole run from
 * countdown to second chance; the other checks that the canvas is hidden off stage and that a
 * destroyed readout gets no more events.
 */
#include "ui/UIDebugWaveReadout.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace bulwark {
namespace {

class UIDebugWaveReadoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Readout = &UIDebugWaveReadout::Build(m_Engine->RootScene());
        m_Engine->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        // The readout goes with its engine before the event manager is reset, so the reset never
        // runs while the readout is still alive.
        m_Engine.reset();
        EventManager::ResetForTesting();
    }

    [[nodiscard]] std::string Center() const { return m_Readout->m_CenterText.Get()->GetText(); }
    [[nodiscard]] std::string Status() const { return m_Readout->m_StatusText.Get()->GetText(); }

    std::unique_ptr<engine::Engine> m_Engine;
    UIDebugWaveReadout* m_Readout = nullptr;
};

TEST_F(UIDebugWaveReadoutTest, FollowsTheCountdownTheWaveAndTheBaseUntilGameOverAndAfter) {
    // The arguments are current health, then maximum: -2 and 100 later read as "Base -2/100".
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, 100, 100);
    EventManager::NotifyWaveTimerEvent(5.0f);
    EXPECT_NE(Center().find("in 5"), std::string::npos) << Center();
    EventManager::NotifyWaveTimerEvent(1.0f);
    EXPECT_NE(Center().find("in 1"), std::string::npos) << Center();
    EXPECT_NE(Status().find("coming"), std::string::npos) << Status();

    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 0);
    EXPECT_EQ(Center(), "") << "the countdown leaves once the wave starts";
    EXPECT_NE(Status().find("fighting"), std::string::npos) << Status();

    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, -2, 100);
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    EXPECT_EQ(Center(), "GAME OVER");
    EXPECT_NE(Status().find("Base -2/100"), std::string::npos) << "health below zero is shown as reported";

    EventManager::NotifyEvent(MissionEvents::CONTINUE_SECOND_CHANCE);
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, 100, 100);
    EXPECT_EQ(Center(), "");
    EXPECT_NE(Status().find("Base 100/100"), std::string::npos) << Status();
}

TEST_F(UIDebugWaveReadoutTest, StaysHiddenOffStageAndStopsListeningOnceDestroyed) {
    EXPECT_FALSE(m_Readout->m_Canvas.Get()->Enabled()) << "no stage is played";
    m_Engine->Destroy(m_Readout->GetSceneObject());
    // The step lets the destruction finish before the events are raised. No assertion follows
    // them; the test passes if both run through without touching the readout.
    m_Engine->Step(1.0f / 60.0f);
    EventManager::NotifyWaveTimerEvent(3.0f); // reaches no destroyed readout
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
}

} // namespace
} // namespace bulwark
