#pragma once

#include "ui/UIPopupBase.h"

#include "engine/tween/Tween.h"

namespace bulwark {

struct StatisticsPopupData;

/// The end-of-stage panel: the stage's five counters and a confirmation button. It slides in from
/// above the screen in real time, so it moves while game time stands still.
class StatisticsPopup final : public UIPopupBase {
public:
    /// Anchored heights (canvas units) of the slide: off the top of the screen, then shown.
    static constexpr float START_POSITION_Y = 918.0f;
    static constexpr float END_POSITION_Y = -22.0f;
    /// Real seconds the slide takes.
    static constexpr float SLIDE_DURATION = 1.0f;

    engine::Handle<engine::Text> zombieKilledText;
    engine::Handle<engine::Text> bossKilledText;
    engine::Handle<engine::Text> headshotCountText;
    engine::Handle<engine::Text> stageRewardText;
    engine::Handle<engine::Text> moneyGainedText;

    /// Places the panel at the start height, binds the confirmation callback (after closing,
    /// before the click sound; without one the button only closes), writes the counters and starts the slide. The caller activates it.
    void Initialize(const StatisticsPopupData& data);

private:
    engine::Tween m_Slide;
};

} // namespace bulwark
