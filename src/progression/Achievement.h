#pragma once

#include "progression/AchievementIdentifier.h"
#include "progression/IAchievementSlot.h"
#include "progression/IPrizeDisplay.h"

#include <string>

namespace engine {
class Text;
}

namespace bulwark {

class TraceWriter;

/// A goal the player claims a prize for: an achievement track's level or a daily task. It fills
/// the screen slot it is put into and refreshes it itself when its state changes.
class Achievement {
public:
    Achievement() = default;
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;
    virtual ~Achievement();

    [[nodiscard]] virtual bool IsFinished() const { return false; }
    [[nodiscard]] virtual float ProgressPercentage() const { return m_ProgressPercentage; }
    [[nodiscard]] virtual bool HasCompletedButNotReedemed(int level) const;
    [[nodiscard]] virtual std::string Description(int level) const;
    virtual void Init() = 0;
    /// Writes the progress ("12/50") into `text`.
    virtual void SetProgressText(engine::Text& text) const;
    /// Remembers `slot` as the one that shows this entry (and fills it).
    virtual void PutIntoSlot(IAchievementSlot& slot);
    virtual void FillAchievementUnlockedPopup(IAchievementNotification& popup) const;
    virtual void FillAchievementTrackNotification(IAchievementTracker& tracker) const;
    /// The claim of the current level (or task): pays its prize from `at`.
    virtual void Complete(const PrizeClaimPoints& at) = 0;
    [[nodiscard]] virtual bool IsCompleted() const = 0;

    /// Hides every prize slot of the current slot.
    void HidePrizeSlots();
    /// Forgets the slot (its screen is going away).
    void ClearSlot() noexcept { m_CurrentSlot = nullptr; }
    [[nodiscard]] IAchievementSlot* CurrentSlot() const noexcept { return m_CurrentSlot; }

    AchievementIdentifier m_Identifier = AchievementIdentifier::LEVEL;
    std::string m_AchievementIcon; ///< interface picture name
    std::string m_AchievementName; ///< the asset's name (its file name)
    bool m_ShouldShow = true;
    bool m_IsRelatedToGamePlay = false;

protected:
    IAchievementSlot* m_CurrentSlot = nullptr;

private:
    float m_ProgressPercentage = 0.0f;
};

/// The payload of "ON_ACHIEVEMENT_UNLOCKED" in the event trace: the entry's asset name.
void WriteTraceValue(TraceWriter& writer, const Achievement& achievement);

} // namespace bulwark
