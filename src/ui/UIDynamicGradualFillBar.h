#pragma once

#include "ui/UIDynamicFillBarWithText.h"

#include "engine/routine/RoutineHandle.h"

namespace bulwark {

/// A fill bar with text whose bars move to a new value over half a second of real time: a loss
/// leaves the negative bar behind and shrinks it, a gain grows the concrete bar. A bar that is
/// not shown takes a new value at once.
class UIDynamicGradualFillBar final : public UIDynamicFillBarWithText {
public:
    /// Seconds of real time a change takes.
    static constexpr float UPDATE_DURATION = 0.5f;

    /// Every fill grows from 0 (the concrete and negative bars start from the negative target,
    /// the projection bar from the concrete target).
    bool m_FillFromZero = false;
    engine::Handle<engine::Image> m_Background;

    /// Enables the three bars and the background.
    void Activate();
    /// Disables the three bars and the background.
    void DeActivate();

    /// All three bars to `amount` at once.
    void SetFillAmount(float amount) override;
    void FillTheBars(float concrete, float projection, float negativeProjection) override;

private:
    struct Fills {
        float concrete = 0.0f;
        float projection = 0.0f;
        float negative = 0.0f;
    };
    void SetAll(bool enabled);
    void SetFills(const Fills& fills);
    engine::Routine UpdateFill(Fills from, Fills to);

    engine::RoutineHandle m_UpdateFillRoutine;
};

} // namespace bulwark
