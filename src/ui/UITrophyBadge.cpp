#include "ui/UITrophyBadge.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/AchievementEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"
#include "progression/Achievement.h"
#include "progression/AchievementManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

void UITrophyBadge::Refresh() {
    const AchievementManager* achievements = Managers::AchievementManager.Get();
    const int ready = achievements != nullptr ? achievements->GetNumberOfAchievementsReadyToRedeem() : 0;
    if (engine::Text* text = m_CountText.Get()) {
        text->SetText(std::to_string(ready));
    }
    if (engine::SceneObject* badge = m_Badge.Get()) {
        badge->SetActive(ready > 0);
    }
}

void UITrophyBadge::OnCreate() {
    // A track reaching its objective announces it (before the counter that moved is stored, so the
    // count is taken once the frame's events are done); the status changes with every money
    // change; a claimed weapon changes no money, but the menu shows again after the trophy screen.
    const auto later = [this] { m_RefreshDue = true; };
    m_Subscriptions = {
        EventManager::Subscribe<Achievement&>(AchievementEvents::ON_ACHIEVEMENT_UNLOCKED,
                                              [later](Achievement& /*reached*/) { later(); }),
        EventManager::Subscribe<>(AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED, later),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, later),
        EventManager::Subscribe<std::string>(UIEvents::UI_TRANSITION_TO_PREVIOUS,
                                             [later](const std::string& /*canvas*/) { later(); }),
    };
    // Hidden until the start-up has restored the tracks: before that they may still measure the
    // counters of a game that has gone (a restart).
    if (engine::SceneObject* badge = m_Badge.Get()) {
        badge->SetActive(false);
    }
}

void UITrophyBadge::OnLateFrame() {
    // Counted once the start-up is over, when every track measures this game's counters.
    if (m_RefreshDue && Managers::GameInit()) {
        m_RefreshDue = false;
        Refresh();
    }
}

} // namespace bulwark
