#include "ui/UIAnimatedWindow.h"

#include "core/UIAnimationParameters.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiAnimator.h"

namespace bulwark {

void UIAnimatedWindow::OnCreate() {
    engine::SceneObject& object = GetSceneObject();
    engine::UiAnimator* animator = object.GetComponent<engine::UiAnimator>();
    if (animator == nullptr) {
        animator = &object.AddComponent<engine::UiAnimator>();
    }
    m_Animator = animator;
    m_AudioSource = object.GetComponent<engine::AudioSource>();
    const engine::Handle<UIAnimatedWindow> self(this);
    animator->OnFinished().AddListener(
        [self](const std::string& animation) {
            if (UIAnimatedWindow* window = self.Get()) {
                window->OnAnimationFinished(animation);
            }
        },
        "UIAnimatedWindow.WindowClosed");
}

void UIAnimatedWindow::Open() {
    // A window that finished closing is inactive: it comes back before it animates.
    GetSceneObject().SetActive(true);
    Show();
    Play(m_OpenClip);
    if (engine::UiAnimator* animator = m_Animator.Get()) {
        animator->SetTrigger(UIAnimationParameters::OPEN_WINDOW);
    }
}

void UIAnimatedWindow::Close() {
    Play(m_CloseClip);
    engine::UiAnimator* animator = m_Animator.Get();
    if (animator == nullptr || !GetSceneObject().ActiveInHierarchy()) {
        Hide();
        return;
    }
    SetTakesInput(false);
    animator->SetTrigger(UIAnimationParameters::CLOSE_WINDOW);
}

void UIAnimatedWindow::OnAnimationFinished(const std::string& animation) {
    if (animation == UIAnimationParameters::CLOSE_WINDOW) {
        Hide();
        WindowClosed();
    }
}

void UIAnimatedWindow::Play(const engine::AudioClipPtr& clip) const {
    engine::AudioSource* source = m_AudioSource.Get();
    if (clip != nullptr && source != nullptr) {
        source->PlayOneShot(clip);
    }
}

} // namespace bulwark
