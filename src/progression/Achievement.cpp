/*
 * Gives the base behaviour of an achievement: neutral answers and empty fills that a subclass
 * overrides where it has something to show, plus the link to the slot on screen.
 */
#include "progression/Achievement.h"

#include "core/EventTracer.h"

#include "engine/ui/Text.h"

namespace bulwark {

Achievement::~Achievement() = default;

bool Achievement::HasCompletedButNotReedemed(int /*level*/) const { return false; }

std::string Achievement::Description(int /*level*/) const { return {}; }

void Achievement::SetProgressText(engine::Text& text) const { text.SetText({}); }

// Stores a plain pointer without owning the slot, so ClearSlot must run before the slot is
// destroyed.
void Achievement::PutIntoSlot(IAchievementSlot& slot) { m_CurrentSlot = &slot; }

void Achievement::FillAchievementUnlockedPopup(IAchievementNotification& /*popup*/) const {}

void Achievement::FillAchievementTrackNotification(IAchievementTracker& /*tracker*/) const {}

void Achievement::HidePrizeSlots() {
    if (m_CurrentSlot == nullptr) {
        return;
    }
    for (int slot = 0; slot < m_CurrentSlot->PrizeSlotCount(); ++slot) {
        m_CurrentSlot->HidePrizeSlot(slot);
    }
}

void WriteTraceValue(TraceWriter& writer, const Achievement& achievement) {
    writer.String(achievement.m_AchievementName);
}

} // namespace bulwark
