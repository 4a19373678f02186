#pragma once

#include "core/EventSubscription.h"
#include "progression/IAchievementSlot.h"
#include "ui/PrizeSlot.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class Achievement;

/// The banner that announces an achievement whose objective was just reached
/// ("ON_ACHIEVEMENT_UNLOCKED"): its icon, description and prize fade in over `m_FadeTime`, stay
/// `m_StayTime` and fade out, in real time (a paused game still sees it). A new unlock while it
/// shows takes over the banner from the alpha reached.
class UIAchievementNotification final : public engine::Component, public IAchievementNotification {
public:
    engine::Handle<engine::Image> m_BGImage;
    engine::Handle<engine::Image> m_AchievementIcon;
    engine::Handle<engine::Text> m_AchievementTitle;
    engine::Handle<engine::Text> m_AchievementDescription;
    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    float m_FadeTime = 0.35f;
    float m_StayTime = 2.5f;
    std::vector<PrizeSlot> m_PrizeSlots;

    /// Fills the banner with `achievement` and runs it from the start.
    void Show(Achievement& achievement);
    /// Whether the banner is up (fading or staying).
    [[nodiscard]] bool IsShowing() const;

    // IAchievementNotification
    void SetDescriptionText(std::string_view text) override;
    [[nodiscard]] int PrizeSlotCount() const override { return static_cast<int>(m_PrizeSlots.size()); }
    void FillPrizeSlot(int index, const PrizeLook& look) override;
    void HidePrizeSlot(int index) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    /// Enables or disables the background, icon and texts (not the prize slots, which the prize
    /// fills).
    void SetPartsEnabled(bool enabled);
    void SetAlpha(float alpha);
    [[nodiscard]] float Alpha() const;

    engine::RoutineHandle m_AchievementUnlockRoutine;
    EventSubscription m_UnlockSubscription;
};

} // namespace bulwark
