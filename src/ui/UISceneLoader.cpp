/*
 * Shows and hides the loading screen by following the loading events: the start empties and shows
 * the bar, progress moves it, and the finish hides it with the background.
 */
#include "ui/UISceneLoader.h"

#include "ui/UIDynamicFillBar.h"

#include "core/EventManager.h"
#include "core/events/LoadingEvents.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace bulwark {

void UISceneLoader::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(LoadingEvents::LOADING_STARTED, this, &UISceneLoader::OnLoadingStarted),
        EventManager::Subscribe(LoadingEvents::LOADING_PROGRESS, this, &UISceneLoader::OnLoadingProgress),
        EventManager::Subscribe(LoadingEvents::LOADING_FINISHED, this, &UISceneLoader::OnLoadingFinished),
    };
}

void UISceneLoader::OnDestroy() { m_Subscriptions.Reset(); }

// Read from the background itself and not from a flag, so it is false without one, and true before
// the first event if the scene starts with it shown.
bool UISceneLoader::IsLoading() const {
    const engine::Image* background = m_Background.Get();
    return background != nullptr && background->IsActiveAndEnabled();
}

void UISceneLoader::OnLoadingStarted() {
    // Emptied before it is shown, so the last load's fill does not appear.
    if (UIDynamicFillBar* bar = m_LoadingBar.Get()) {
        bar->SetFillAmount(0.0f);
    }
    SetShown(true);
}

void UISceneLoader::OnLoadingProgress(int ready, int total) {
    if (UIDynamicFillBar* bar = m_LoadingBar.Get()) {
        bar->Fill(static_cast<float>(ready), static_cast<float>(total));
    }
}

void UISceneLoader::OnLoadingFinished() { SetShown(false); }

void UISceneLoader::SetShown(bool shown) {
    if (engine::Image* background = m_Background.Get()) {
        background->GetSceneObject().SetActive(shown);
    }
    if (UIDynamicFillBar* bar = m_LoadingBar.Get()) {
        bar->GetSceneObject().SetActive(shown);
    }
}

} // namespace bulwark
