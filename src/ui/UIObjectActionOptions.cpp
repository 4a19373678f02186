/*
 * Runs a menu of action buttons whose appearance and disappearance are animated. Init decides how
 * many options are in use and stores that count, which UpdateStatus relies on later. OnEnable
 * triggers the expanding animation, while Hide only triggers the shrinking one and leaves the
 * deactivation to the listener added in OnStart.
 */
#include "ui/UIObjectActionOptions.h"

#include "core/UIAnimationParameters.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

namespace bulwark {

void UIObjectActionOptions::Init(const std::vector<std::function<void()>>& callbacks,
                                 const std::vector<std::string>& texts, const std::vector<bool>& status) {
    // Callbacks beyond the number of buttons are dropped. With two callbacks and three options,
    // options 0 and 1 are wired and option 2 is deactivated.
    m_WiredCount = std::min(callbacks.size(), m_Options.size());
    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        engine::Button* option = m_Options[i].Get();
        if (option == nullptr) {
            continue;
        }
        const bool wired = i < m_WiredCount;
        option->GetSceneObject().SetActive(wired);
        if (!wired) {
            continue;
        }
        const std::string text = i < texts.size() ? texts[i] : std::string();
        // Init may be called again for another object, and without clearing, a click would also
        // run the earlier action.
        option->OnClick().RemoveAllListeners();
        option->OnClick().AddListener(callbacks[i], text);
        option->SetInteractable(i < status.size() && status[i]);
        if (engine::Text* caption = i < m_OptionTexts.size() ? m_OptionTexts[i].Get() : nullptr) {
            caption->SetText(text);
        }
    }
}

// Before the first Init the wired count is 0, so this does nothing.
void UIObjectActionOptions::UpdateStatus(const std::vector<bool>& status) {
    for (std::size_t i = 0; i < m_WiredCount; ++i) {
        if (engine::Button* option = m_Options[i].Get()) {
            option->SetInteractable(i < status.size() && status[i]);
        }
    }
}

void UIObjectActionOptions::Hide() {
    engine::UiAnimator* animator = m_Animator.Get();
    // Without an animator no finish signal would ever come, so the menu is deactivated at once.
    if (animator == nullptr) {
        GetSceneObject().SetActive(false);
        return;
    }
    animator->SetTrigger(UIAnimationParameters::SHRINK);
}

void UIObjectActionOptions::OnStart() {
    if (engine::UiAnimator* animator = m_Animator.Get()) {
        animator->OnFinished().AddListener(
            [menu = engine::Handle<UIObjectActionOptions>(this)](const std::string& finished) {
                UIObjectActionOptions* self = menu.Get();
                // The signal carries the name of the finished animation; without this test the end
                // of the expanding one would also close the menu.
                if (self != nullptr && finished == UIAnimationParameters::SHRINK) {
                    self->GetSceneObject().SetActive(false);
                }
            },
            "UIObjectActionOptions.Hide");
    }
}

void UIObjectActionOptions::OnEnable() {
    if (engine::UiAnimator* animator = m_Animator.Get()) {
        animator->SetTrigger(UIAnimationParameters::EXPAND);
    }
}

} // namespace bulwark
