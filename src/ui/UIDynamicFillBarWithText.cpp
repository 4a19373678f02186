/*
 * Draws a value and its possible change with three overlaid fills and a text. Fill and
 * FillWithProjection turn values into fractions, pass them to the virtual FillTheBars, where a
 * subclass can animate them, and then set the text and its width. Init runs as a routine from
 * OnStart and supplies the full width that the text is scaled by.
 */
#include "ui/UIDynamicFillBarWithText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace bulwark {

std::string UIDynamicFillBarWithText::ValueText(float value, float projection) {
    const float difference = projection - value;
    // An unchanged value gets no sign, so plain Fill, which passes the value twice, shows "40"
    // alone.
    if (difference == 0.0f) {
        return fmt::format("{}", value);
    }
    return fmt::format("{}{}{}", value, difference > 0.0f ? '+' : '-', std::fabs(difference));
}

void UIDynamicFillBarWithText::OnStart() { StartRoutine(Init()); }

engine::Routine UIDynamicFillBarWithText::Init() {
    // The flag is read for visibility only here, so it must be set before the start; changing it
    // later does not show or hide this bar.
    SetShown(m_ProjectionFillBar, m_UsingProjection);
    SetShown(m_NegativeProjectionFillBar, false);
    co_await engine::NextFrame();
    if (engine::Text* text = m_Text.Get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(text->GetSceneObject());
        m_TextTransform = engine::Handle<engine::RectTransform>(&rect);
        m_MaxWidth = rect.GetRect().Width;
    }
}

void UIDynamicFillBarWithText::Fill(float value, float max) {
    const float fraction = Fraction(value, max);
    FillTheBars(fraction, fraction, 0.0f);
    ShowText(ValueText(value, value), fraction);
}

void UIDynamicFillBarWithText::FillWithProjection(float value, float projectionValue, float max) {
    if (!m_UsingProjection) {
        Fill(value, max);
        return;
    }
    const float current = Fraction(value, max);
    const float projected = Fraction(projectionValue, max);
    // For a loss the main bar shows the lower value and the negative bar the old one. From 40 to
    // 30 of 100 the fills are 0.3, 0.3 and 0.4, with the text "40-10" at 0.4 of its width. No
    // change also comes here, with all three fills equal.
    if (projectionValue - value <= 0.0f) {
        SetShown(m_NegativeProjectionFillBar, true);
        FillTheBars(projected, projected, current);
        ShowText(ValueText(value, projectionValue), current);
    } else {
        SetShown(m_NegativeProjectionFillBar, false);
        // For a gain the main bar stays at the present value. From 40 to 50 of 100 the fills are
        // 0.4, 0.5 and 0.4, and the text "40+10" takes 0.5 of its width.
        FillTheBars(current, projected, current);
        ShowText(ValueText(value, projectionValue), projected);
    }
}

void UIDynamicFillBarWithText::FillTheBars(float concrete, float projection, float negativeProjection) {
    SetFill(m_FillBar, concrete);
    SetFill(m_ProjectionFillBar, projection);
    SetFill(m_NegativeProjectionFillBar, negativeProjection);
}

void UIDynamicFillBarWithText::ShowText(const std::string& text, float widthFraction) {
    if (engine::Text* shown = m_Text.Get()) {
        shown->SetText(text);
    }
    // The handle is empty until Init has measured the text, so an earlier fill changes the words
    // but does not shrink the width to 0.
    if (engine::RectTransform* rect = m_TextTransform.Get()) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_MaxWidth * widthFraction);
    }
}

void UIDynamicFillBarWithText::SetFill(const engine::Handle<engine::Image>& bar, float amount) {
    if (engine::Image* image = bar.Get()) {
        image->SetFillAmount(amount);
    }
}

float UIDynamicFillBarWithText::FillOf(const engine::Handle<engine::Image>& bar) {
    const engine::Image* image = bar.Get();
    return image != nullptr ? image->FillAmount() : 0.0f;
}

void UIDynamicFillBarWithText::SetShown(const engine::Handle<engine::Image>& bar, bool shown) {
    if (engine::Image* image = bar.Get()) {
        image->SetEnabled(shown);
    }
}

} // namespace bulwark
