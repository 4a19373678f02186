#pragma once

#include "ui/UIDynamicFillBar.h"

#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace bulwark {

/// A fill bar with a value text whose width follows the fill, and optionally two projection bars
/// that show what a purchase or an upgrade would change: the projection bar the gain, the negative
/// projection bar the loss.
class UIDynamicFillBarWithText : public UIDynamicFillBar {
public:
    engine::Handle<engine::Image> m_ProjectionFillBar;
    engine::Handle<engine::Image> m_NegativeProjectionFillBar;
    engine::Handle<engine::Text> m_Text;
    bool m_UsingProjection = false;

    /// The text shown for `value` projected to `projection`: "40", "40+10", "40-5".
    [[nodiscard]] static std::string ValueText(float value, float projection);

    void Fill(float value, float max) override;
    /// Shows `value` and how `projection` would change it; without projection it is Fill.
    void FillWithProjection(float value, float projectionValue, float max);
    /// Shows the projection bar only with projection, hides the negative bar and, a frame later
    /// (once laid out), takes the text's width as the width of a full bar.
    engine::Routine Init();
    /// Sets the concrete, projection and negative projection fills (0..1) at once.
    virtual void FillTheBars(float concrete, float projection, float negativeProjection);

    [[nodiscard]] float MaxWidth() const noexcept { return m_MaxWidth; }

protected:
    void OnStart() override;

    static void SetFill(const engine::Handle<engine::Image>& bar, float amount);
    [[nodiscard]] static float FillOf(const engine::Handle<engine::Image>& bar);
    static void SetShown(const engine::Handle<engine::Image>& bar, bool shown);

private:
    void ShowText(const std::string& text, float widthFraction);

    engine::Handle<engine::RectTransform> m_TextTransform;
    float m_MaxWidth = 0.0f;
};

} // namespace bulwark
