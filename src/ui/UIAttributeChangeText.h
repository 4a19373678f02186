#pragma once

#include "ui/UITheme.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// A floating change text ("+$20"): rises the last stretch to its anchor while it fades out in
/// real time, then calls back and deactivates itself. A pooled member.
class UIAttributeChangeText final : public engine::Component {
public:
    /// Canvas units below the anchor where the text starts.
    static constexpr float RISE = 50.0f;

    engine::Handle<engine::Text> m_Text;
    engine::Vec4 m_PositiveColor = UITheme::COIN;
    engine::Vec4 m_NegativeColor = UITheme::DANGER;
    /// Real-time seconds of the fade [Limit: > 0].
    float m_FadeTime = 0.8f;

    /// A pool member under `container`, its text in the theme's heading size.
    static UIAttributeChangeText& Build(engine::SceneObject* container);

    /// Activates the text and starts its rise; `faded` runs when it has faded.
    void Show(const std::string& text, bool positive, std::function<void()> faded);

private:
    engine::Routine Fade(std::function<void()> faded);

    engine::RoutineHandle m_FadeRoutine;
};

} // namespace bulwark
