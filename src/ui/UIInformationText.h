#pragma once

#include "ui/UITheme.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// A short notification ("You do not have enough money!"): shown at once on activation, held
/// `m_FadeInterval` real seconds, then faded out, after which it deactivates itself.
class UIInformationText final : public engine::Component {
public:
    /// Real seconds of the fade-out at the end.
    static constexpr float FADE_OUT_TIME = 1.0f;

    float m_FadeInterval = 0.5f;
    engine::Vec4 m_PositiveColor = UITheme::SUCCESS;
    engine::Vec4 m_NegativeColor = UITheme::WARNING;
    engine::Handle<engine::Text> m_Text;

    /// A pool member under `container`.
    static UIInformationText& Build(engine::SceneObject* container);

    /// Sets the text in the colour of its kind.
    void SetMessage(const std::string& text, bool positive);

protected:
    void OnEnable() override;

private:
    engine::Routine Fade();
    void SetAlpha(float alpha);

    engine::RoutineHandle m_FadeRoutine;
};

} // namespace bulwark
