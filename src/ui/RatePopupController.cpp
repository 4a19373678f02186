/*
 * Runs the rating prompt by switching its canvas on and off. OnCreate claims the single instance,
 * collects the stars and connects the buttons; Show then resets the stars and count before
 * opening. A star reports its tap through a shared static event, and OnStarTapped turns the star's
 * place in the list into the rating. Submit stores that rating, and each way of closing ends in
 * Hide.
 */
#include "ui/RatePopupController.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "core/PreferencesManager.h"
#include "ui/RateStarButtonController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

void PlayClick() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(SoundType::METALLIC);
    }
}

} // namespace

// The canvas's enabled flag is the sole record of whether the prompt is open; a missing canvas
// counts as closed.
bool RatePopupController::IsVisible() const {
    const engine::Canvas* canvas = m_Canvas.Get();
    return canvas != nullptr && canvas->Enabled();
}

// Clears what the last use left behind before the canvas is enabled, because Hide resets neither
// the stars nor starCount.
void RatePopupController::Show() {
    if (engine::Button* submit = submitButton.Get()) {
        submit->SetInteractable(false);
    }
    for (const engine::Handle<RateStarButtonController>& star : rateStarButtonControllers) {
        if (RateStarButtonController* lit = star.Get()) {
            lit->SetLit(false);
        }
    }
    starCount = 0;
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetEnabled(true);
    }
}

void RatePopupController::OnBackButtonSignalReceived() {
    if (IsVisible()) {
        Hide();
    }
}

void RatePopupController::OnDisablerTapped() { Hide(); }

void RatePopupController::OnCreate() {
    // The first live instance wins. A later one returns before it connects a button or the tap
    // event, so it never reacts to taps while it waits to be destroyed.
    if (RatePopupController* existing = s_Instance.Get(); existing != nullptr && existing != this) {
        engine::Log::Warning("A second rating prompt on \"{}\" is removed", GetSceneObject().Name());
        engine::Engine::Get().Destroy(GetSceneObject());
        return;
    }
    s_Instance = engine::Handle<RatePopupController>(this);

    rateStarButtonControllers.clear();
    // The order found here defines the rating: the star at index 0 stands for one star, so
    // reordering the stars in the scene changes what a tap means.
    for (RateStarButtonController* star : GetSceneObject().GetComponentsInChildren<RateStarButtonController>(true)) {
        rateStarButtonControllers.emplace_back(star);
    }
    if (engine::Button* submit = submitButton.Get()) {
        submit->OnClick().AddListener([this] { Submit(); }, std::string(SUBMIT_LABEL));
    }
    if (engine::Button* cancel = cancelButton.Get()) {
        cancel->OnClick().AddListener([this] {
            PlayClick();
            Hide();
        }, std::string(CANCEL_LABEL));
    }
    if (engine::Button* disabler = m_Disabler.Get()) {
        disabler->OnClick().AddListener([this] { OnDisablerTapped(); }, std::string(DISABLER_LABEL));
    }
    // The event is static and outlives this object, so the id is kept for OnDestroy to remove the
    // listener.
    m_TapListener =
        RateStarButtonController::ButtonTapped.AddListener([this](RateStarButtonController& star) { OnStarTapped(star); });
    // The prompt starts closed, whatever state the canvas was set up in.
    Hide();
}

void RatePopupController::OnLateFrame() {
    if (IsVisible() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackButtonSignalReceived();
    }
}

void RatePopupController::OnDestroy() {
    // A rejected duplicate also gets here. It must not clear s_Instance, which belongs to the
    // surviving prompt, and it has no listener to remove.
    if (s_Instance.Get() != this) {
        return;
    }
    // The listener captures this; left in place, the next star tap would call into a destroyed
    // object.
    RateStarButtonController::ButtonTapped.RemoveListener(m_TapListener);
    s_Instance = {};
}

void RatePopupController::OnStarTapped(RateStarButtonController& star) {
    // The event is shared by all stars, so one that is not in this prompt's list is ignored.
    const auto tapped = std::find_if(rateStarButtonControllers.begin(), rateStarButtonControllers.end(),
                                     [&star](const engine::Handle<RateStarButtonController>& own) {
                                         return own.Get() == &star;
                                     });
    if (tapped == rateStarButtonControllers.end()) {
        return;
    }
    const auto position = static_cast<int>(tapped - rateStarButtonControllers.begin());
    // Tapping the third star gives position 2 and a count of 3; the loop below lights indices 0 to
    // 2 and darkens the rest, so a lower second choice also works.
    starCount = position + 1;
    if (engine::Button* submit = submitButton.Get()) {
        submit->SetInteractable(true);
    }
    for (std::size_t i = 0; i < rateStarButtonControllers.size(); ++i) {
        if (RateStarButtonController* each = rateStarButtonControllers[i].Get()) {
            each->SetLit(static_cast<int>(i) <= position);
        }
    }
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(SoundType::SUBTLE);
    }
}

void RatePopupController::Submit() {
    PlayClick();
    // The submit button becomes interactable only after a star tap has set starCount, so a rating
    // sent through it is at least 1.
    engine::Log::Info("Rating submitted: {} of {} stars (kept on this machine)", starCount,
                      rateStarButtonControllers.size());
    engine::Prefs::SetInt(RATING_STARS_KEY, starCount);
    PreferencesManager::SaveAll();
    Hide();
}

void RatePopupController::Hide() {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetEnabled(false);
    }
    if (engine::Button* submit = submitButton.Get()) {
        submit->SetInteractable(false);
    }
}

} // namespace bulwark
