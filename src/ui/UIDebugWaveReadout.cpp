/*
 * Shows the wave flow as two lines of text, a countdown or end line in the centre and a status
 * line in the corner. Build makes the canvas, both texts and the component that holds handles to
 * them. Mission events then reach handlers that change the stored wave, state and health values,
 * and these handlers end in Refresh, which formats the values and writes both texts. Visibility
 * takes a separate path: OnFrame compares the canvas with the mission's state on each frame, so
 * events never show or hide anything.
 */
#include "ui/UIDebugWaveReadout.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace bulwark {

namespace {

// Layout in canvas units of the 1280 × 720 reference; the play HUD (sorting order 5) draws over it.
constexpr int SORTING_ORDER = 4;
constexpr float CENTER_FONT_SIZE = 64.0f;
constexpr float STATUS_FONT_SIZE = 26.0f;
constexpr engine::Vec4 CENTER_COLOUR{1.0f, 0.95f, 0.75f, 1.0f};
constexpr engine::Vec4 STATUS_COLOUR{1.0f, 1.0f, 1.0f, 0.9f};

// The same point serves as both anchors and as the pivot, so a text hangs from its corner or edge
// whatever its size. With anchor {0.5, 1} and position {0, -30}, the text's top edge lies 30 units
// below the middle of the parent's top edge.
engine::Text& AddText(engine::SceneObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size, float fontSize, engine::TextAnchor alignment, engine::Vec4 colour) {
    engine::SceneObject& object = parent.CreateChild(name);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    // A line longer than the given width runs on instead of wrapping to a second row.
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return text;
}

} // namespace

UIDebugWaveReadout& UIDebugWaveReadout::Build(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("DebugWaveReadout");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    // Starts hidden; OnFrame enables the canvas once a mission is in game.
    canvas.SetEnabled(false);
    auto& readout = root.AddComponent<UIDebugWaveReadout>();
    readout.m_Canvas = &canvas;
    readout.m_CenterText = &AddText(root, "WaveCountdown", {0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 80.0f},
                                    CENTER_FONT_SIZE, engine::TextAnchor::MiddleCenter, CENTER_COLOUR);
    readout.m_StatusText = &AddText(root, "WaveStatus", {0.0f, 1.0f}, {24.0f, -20.0f}, {700.0f, 40.0f},
                                    STATUS_FONT_SIZE, engine::TextAnchor::MiddleLeft, STATUS_COLOUR);
    return readout;
}

void UIDebugWaveReadout::OnCreate() {
    // A repeated call keeps the existing subscriptions, so no handler is registered twice.
    if (m_Subscriptions) {
        return;
    }
    m_Subscriptions = {
        EventManager::Subscribe(MissionEvents::WAVE_COUNTDOWN_TIMER_UPDATE, this, &UIDebugWaveReadout::OnWaveTimer),
        EventManager::Subscribe(MissionEvents::START_NEW_WAVE, this, &UIDebugWaveReadout::OnWaveStarted),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIDebugWaveReadout::OnWaveCleared),
        EventManager::Subscribe(MissionEvents::BASE_HEALTH_CHANGE, this, &UIDebugWaveReadout::OnBaseHealthChanged),
        EventManager::Subscribe(MissionEvents::GAME_OVER, this, &UIDebugWaveReadout::OnGameOver),
        EventManager::Subscribe(MissionEvents::CONTINUE_SECOND_CHANCE, this, &UIDebugWaveReadout::OnPlayGoesOn),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &UIDebugWaveReadout::OnPlayGoesOn),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &UIDebugWaveReadout::OnPlayGoesOn),
    };
}

void UIDebugWaveReadout::OnDestroy() { m_Subscriptions.Reset(); }

void UIDebugWaveReadout::OnFrame() {
    const MissionManager* mission = Managers::MissionManager.Get();
    const bool shown = mission != nullptr && mission->InGame();
    // The canvas is touched only when its state differs from the wanted one, not on every frame.
    if (engine::Canvas* canvas = m_Canvas.Get(); canvas != nullptr && canvas->Enabled() != shown) {
        canvas->SetEnabled(shown);
    }
}

void UIDebugWaveReadout::OnWaveTimer(float secondsLeft) {
    ReadWave();
    // Rounding up makes 2.1 seconds read as 3, so 0 appears only when no time is left.
    m_Center = fmt::format("Wave {} in {}", m_Wave, static_cast<int>(std::ceil(secondsLeft)));
    m_WaveState = "coming";
    Refresh();
}

void UIDebugWaveReadout::OnWaveStarted(int /*wave*/) {
    ReadWave();
    m_Center.clear();
    m_WaveState = "fighting";
    Refresh();
}

// Does not call ReadWave, so the status keeps the numbers read at the last countdown or wave
// start.
void UIDebugWaveReadout::OnWaveCleared(int /*wave*/) {
    m_WaveState = "cleared";
    Refresh();
}

void UIDebugWaveReadout::OnBaseHealthChanged(int health, int fullHealth) {
    m_BaseHealth = health;
    m_FullBaseHealth = fullHealth;
    Refresh();
}

void UIDebugWaveReadout::OnGameOver() {
    m_Center = "GAME OVER";
    m_WaveState = "lost";
    Refresh();
}

// Shared by the second chance, restart and abort events, which all need the centre line emptied,
// above all of "GAME OVER".
void UIDebugWaveReadout::OnPlayGoesOn() {
    m_Center.clear();
    Refresh();
}

void UIDebugWaveReadout::ReadWave() {
    const MissionManager* mission = Managers::MissionManager.Get();
    const StageController* stages = Managers::StageController.Get();
    // Without both managers or without stages, the numbers last read stay in place. The count is
    // tested before the current stage is asked for.
    if (mission == nullptr || stages == nullptr || stages->StageCount() == 0) {
        return;
    }
    const StageController::StagePosition current = stages->CurrentStageData();
    // Stage and wave are counted from 0 by their sources, so stage index 0 with wave 2 is shown as
    // stage 1, wave 3.
    m_Stage = current.stageIndex + 1;
    m_Wave = mission->StageWave() + 1;
    m_StageWaves = current.stage != nullptr ? static_cast<int>(current.stage->waveDatas.size()) : 0;
}

// The strings are stored before the handles are tested, so CenterLine and StatusLine stay current
// even when a text is gone. A typical status is "Stage 1  Wave 3/10 fighting  Base 80/100".
void UIDebugWaveReadout::Refresh() {
    m_Status = fmt::format("Stage {}  Wave {}/{} {}  Base {}/{}", m_Stage, m_Wave, m_StageWaves, m_WaveState,
                           m_BaseHealth, m_FullBaseHealth);
    if (engine::Text* center = m_CenterText.Get()) {
        center->SetText(m_Center);
    }
    if (engine::Text* status = m_StatusText.Get()) {
        status->SetText(m_Status);
    }
}

} // namespace bulwark
