#include "ui/UIDynamicGradualFillBar.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

void UIDynamicGradualFillBar::Activate() { SetAll(true); }

void UIDynamicGradualFillBar::DeActivate() { SetAll(false); }

void UIDynamicGradualFillBar::SetAll(bool enabled) {
    SetShown(m_FillBar, enabled);
    SetShown(m_ProjectionFillBar, enabled);
    SetShown(m_NegativeProjectionFillBar, enabled);
    SetShown(m_Background, enabled);
}

void UIDynamicGradualFillBar::SetFillAmount(float amount) { SetFills({amount, amount, amount}); }

void UIDynamicGradualFillBar::SetFills(const Fills& fills) {
    SetFill(m_FillBar, fills.concrete);
    SetFill(m_ProjectionFillBar, fills.projection);
    SetFill(m_NegativeProjectionFillBar, fills.negative);
}

void UIDynamicGradualFillBar::FillTheBars(float concrete, float projection, float negativeProjection) {
    if (!IsActiveAndEnabled()) {
        UIDynamicFillBarWithText::FillTheBars(concrete, projection, negativeProjection);
        return;
    }
    StopRoutine(m_UpdateFillRoutine);
    Fills target{concrete, projection, negativeProjection};
    if (m_FillFromZero) {
        SetFills({negativeProjection, concrete, negativeProjection});
    } else if (const float current = FillOf(m_FillBar); current > concrete) {
        // A loss: the negative bar keeps the old value and shrinks to the new one.
        SetFills({concrete, concrete, current});
        target.projection = concrete;
        target.negative = concrete;
    } else {
        // A gain: the projection shows at once and the concrete bar grows to its own value (not
        // to the projection, which would show a purchase not made as made).
        SetFill(m_ProjectionFillBar, projection);
        SetFill(m_NegativeProjectionFillBar, current);
        target.negative = current;
    }
    const Fills from{FillOf(m_FillBar), FillOf(m_ProjectionFillBar), FillOf(m_NegativeProjectionFillBar)};
    m_UpdateFillRoutine = StartRoutine(UpdateFill(from, target));
}

engine::Routine UIDynamicGradualFillBar::UpdateFill(Fills from, Fills to) {
    float elapsed = 0.0f;
    while (elapsed < UPDATE_DURATION) {
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        const float factor = std::min(elapsed / UPDATE_DURATION, 1.0f);
        SetFills({std::lerp(from.concrete, to.concrete, factor), std::lerp(from.projection, to.projection, factor),
                  std::lerp(from.negative, to.negative, factor)});
    }
}

} // namespace bulwark
