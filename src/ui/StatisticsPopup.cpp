/*
 * Fills the end-of-stage panel from its data and slides it into view by tweening the anchored y of
 * its own rect. Initialize may run again on the same panel: the earlier slide is stopped first, so
 * a single tween writes the height.
 */
#include "ui/StatisticsPopup.h"

#include "mission/StatisticsPopupData.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

namespace {

void Show(const engine::Handle<engine::Text>& text, std::int32_t value) {
    if (engine::Text* shown = text.Get()) {
        shown->SetText(std::to_string(value));
    }
}

} // namespace

void StatisticsPopup::Initialize(const StatisticsPopupData& data) {
    engine::RectTransform& rect = engine::RectTransform::Of(GetSceneObject());
    // A slide still running would go on writing y over the start height set next.
    m_Slide.Kill();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, START_POSITION_Y});
    BindConfirmation(data.confirmationCallback, "StatisticsPopupData.confirmationCallback");
    const StageStatistic& stats = data.stageStats;
    Show(zombieKilledText, stats.zombieKilled);
    Show(bossKilledText, stats.bossKilled);
    Show(headshotCountText, stats.headshotCount);
    Show(stageRewardText, stats.stageReward);
    Show(moneyGainedText, stats.moneyGained);
    // The lambdas hold the rect by reference, so the slide must not step once the panel's object
    // is gone.
    m_Slide = engine::Tween::ToFloat([&rect] { return rect.AnchoredPosition().y; },
                                     [&rect](float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); },
                                     END_POSITION_Y, SLIDE_DURATION)
                  .SetUpdate(engine::UpdateType::Real)
                  .SetTarget(*this);
}

} // namespace bulwark
