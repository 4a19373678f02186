#include "ui/UITrophyBadge.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/AchievementEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"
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
    // The status changes with every money change; a claimed weapon changes no money, but the
    // menu shows again after the trophy screen.
    m_Subscriptions = {
        EventManager::Subscribe(AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED, this, &UITrophyBadge::Refresh),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { Refresh(); }),
        EventManager::Subscribe<std::string>(UIEvents::UI_TRANSITION_TO_PREVIOUS,
                                             [this](const std::string& /*canvas*/) { Refresh(); }),
    };
    Refresh();
}

} // namespace bulwark
