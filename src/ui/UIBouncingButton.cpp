#include "ui/UIBouncingButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

// An endless real-time yoyo of a graphic's colour to `to`.
engine::Tween PulseColor(engine::Graphic& graphic, const engine::Vec4& to, float halfCycle) {
    const engine::Handle<engine::Graphic> target(&graphic);
    return engine::Tween::ToColor([target] { return target->Color(); },
                                  [target](const engine::Vec4& color) { target->SetColor(color); }, to, halfCycle)
        .SetTarget(graphic)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::UpdateType::Real);
}

} // namespace

void UIBouncingButton::OnStart() {
    if (m_bounceByDefault) {
        StartBounce();
    }
}

void UIBouncingButton::StartBounce() {
    if (isBouncing) {
        return;
    }
    isBouncing = true;
    m_ScaleTween = engine::Tween::Scale(GetTransform(), 1.0f + m_ScaleOffset, m_BounceTime)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetUpdate(engine::UpdateType::Real);
    if (!m_ChangeColor) {
        return;
    }
    const auto pulse = [this](engine::Graphic* graphic) {
        if (graphic != nullptr) {
            graphic->SetColor(m_DefaultColor);
            m_ColorTweens.push_back(PulseColor(*graphic, m_BounceColor, m_BounceTime));
        }
    };
    for (const auto& text : m_Texts) {
        pulse(text.Get());
    }
    for (const auto& image : m_Images) {
        pulse(image.Get());
    }
}

void UIBouncingButton::StopBounce() {
    for (engine::Tween& tween : m_ColorTweens) {
        tween.Kill();
    }
    m_ColorTweens.clear();
    isBouncing = false;
    m_ScaleTween.Kill();
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

} // namespace bulwark
