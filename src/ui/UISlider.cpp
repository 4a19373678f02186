/*
 * Keeps a slider and a bus event in step: values from the event go to Show, and moves of the
 * slider go through OnValueChanged back to the same event.
 */
#include "ui/UISlider.h"

#include "core/EventManager.h"

#include "engine/ui/Slider.h"

namespace bulwark {

void UISlider::OnCreate() {
    m_Subscription = EventManager::Subscribe(m_UIEventCode, this, &UISlider::Show);
    if (engine::Slider* slider = m_Slider.Get()) {
        const engine::Handle<UISlider> self(this);
        slider->OnValueChanged().AddListener(
            [self](float value) {
                if (UISlider* bound = self.Get()) {
                    bound->OnValueChanged(value);
                }
            },
            m_UIEventCode);
    }
}

void UISlider::OnDestroy() { m_Subscription.Reset(); }

void UISlider::OnValueChanged(float value) { EventManager::NotifyEvent<float>(m_UIEventCode, value); }

void UISlider::Show(float value) {
    if (engine::Slider* slider = m_Slider.Get()) {
        // Setting the value without notifying breaks the circle; otherwise showing a value would
        // raise the event again.
        slider->SetValueWithoutNotify(value);
    }
}

} // namespace bulwark
