/*
 * Keeps a running count of the wave's zombies and draws it as a number and a bar. A wave start
 * loads m_Count from the wave's zombie list, each zombie killed or past the border takes one off,
 * and both redraw through SetCount. The inventory, entrance animation and abort events only switch
 * the scene object on or off and leave the count alone.
 */
#include "ui/UIZombieCounter.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Zombie.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "ui/UIDynamicFillBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

void UIZombieCounter::OnCreate() {
    if (MathUtils::ShouldDisable(m_IsForTablet)) {
        return; // the other device class's variant does nothing
    }
    const auto hide = [this] { SetShown(false); };
    const auto show = [this] { SetShown(true); };
    // Ten entries, matching EventSubscriptions<10> in the header; another subscription needs that
    // number raised too.
    m_Subscriptions = {
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &UIZombieCounter::OnStageStarted),
        EventManager::Subscribe<>(MissionEvents::RESTART_WAVE, [this] { SetCount(0); }),
        EventManager::Subscribe(MissionEvents::START_NEW_WAVE, this, &UIZombieCounter::OnWaveStarted),
        EventManager::Subscribe<>(UIEvents::UI_INVENTORY_OPEN, hide),
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, hide),
        EventManager::Subscribe<>(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, hide),
        EventManager::Subscribe<>(UIEvents::UI_INVENTORY_CLOSE, show),
        EventManager::Subscribe<>(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, show),
        EventManager::Subscribe(ZombieEvents::ZOMBIE_PASSED_BORDER, this, &UIZombieCounter::OnZombieGone),
        EventManager::Subscribe(ZombieEvents::ZOMBIE_KILLED, this, &UIZombieCounter::OnZombieGone),
    };
}

// The wave index must be below the wave total before RetrieveWave is called: with 10 waves, index
// 9 is looked up and index 10 gives 0.
int UIZombieCounter::WaveSize() {
    const MissionManager* mission = Managers::MissionManager.Get();
    const StageController* stages = Managers::StageController.Get();
    if (mission == nullptr || stages == nullptr || mission->CurrentPlayedWave() >= stages->TotalWaveCount()) {
        return 0;
    }
    return static_cast<int>(stages->RetrieveWave(mission->CurrentPlayedWave()).waveZombieType.size());
}

// Draws a number without storing it; m_Count is the callers' business. With 3 left of a wave of 12
// the bar gets Fill(3, 12) and the text "3". Bar and text are each optional.
void UIZombieCounter::SetCount(int count) {
    if (UIDynamicFillBar* bar = m_ProgressBar.Get()) {
        const int size = WaveSize();
        // A wave without zombies shows an empty bar (0 of 1), not a division by zero.
        bar->Fill(static_cast<float>(count), static_cast<float>(size > 0 ? size : 1));
    }
    if (engine::Text* text = m_CountText.Get()) {
        text->SetText(std::to_string(count));
    }
}

void UIZombieCounter::OnStageStarted() {
    if (engine::Text* text = m_CountText.Get()) {
        text->SetText("0");
    }
    SetShown(true);
    SetCount(0);
}

void UIZombieCounter::OnWaveStarted(int /*wave*/) {
    // Replaces whatever the previous wave left in m_Count, so counts never carry over.
    m_Count = WaveSize();
    SetCount(m_Count);
}

// Serves both the killed and the passed-border event, as either way the zombie is out of the wave.
void UIZombieCounter::OnZombieGone(Zombie& /*zombie*/) {
    --m_Count;
    SetCount(m_Count);
}

void UIZombieCounter::SetShown(bool shown) { GetSceneObject().SetActive(shown); }

} // namespace bulwark
