#pragma once

#include "core/EventSubscription.h"
#include "progression/Achievement.h"

#include "engine/math/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

class Prize;

/// A lifetime achievement: a ladder of levels on one counter of the achievement manager, each
/// with the amount it needs and its prize. A data asset under "Achievements/" ("type":
/// PersistentAchievementTrack or VolatileAchievementTrack).
class AchievementTrack : public Achievement {
public:
    struct TrackLevel {
        std::int32_t requiredAmount = 0;
        std::shared_ptr<Prize> prize;

        void Claim(const PrizeClaimPoints& at) const;
    };

    static constexpr engine::Vec4 FinishedProgressBarColor{0.0f, 0.9098f, 0.2156f, 1.0f};
    static constexpr engine::Vec4 HalfFinishedProgressColor{0.898f, 0.898f, 0.0f, 1.0f};
    static constexpr engine::Vec4 UnFinishedProgressBarColor{0.937f, 0.4f, 0.0f, 1.0f};

    /// Every track under "Achievements/" of the resources, in file-name order; loaded on first use.
    /// Bad data throws naming the file and the field.
    [[nodiscard]] static const std::vector<std::shared_ptr<AchievementTrack>>& Catalogue();
    /// Replaces the catalogue with the tracks of `folder` (tests, other data folders).
    static void LoadCatalogue(const std::filesystem::path& folder);
    /// The catalogue track whose asset name is `assetName`, or nullptr.
    [[nodiscard]] static AchievementTrack* Find(std::string_view assetName);
    /// Builds one track from its JSON object; `assetName` is its file name.
    [[nodiscard]] static std::shared_ptr<AchievementTrack> Create(const engine::JsonReader& reader,
                                                                  std::string assetName);
    /// `Init` of every catalogue track (start-up, and when an achievement screen initialises).
    static void InitCatalogue();

    // Achievement
    [[nodiscard]] bool IsFinished() const override;
    [[nodiscard]] float ProgressPercentage() const override;
    [[nodiscard]] bool HasCompletedButNotReedemed(int level) const override;
    [[nodiscard]] std::string Description(int level) const override;
    void Init() override;
    void SetProgressText(engine::Text& text) const override;
    void PutIntoSlot(IAchievementSlot& slot) override;
    void FillAchievementUnlockedPopup(IAchievementNotification& popup) const override;
    void FillAchievementTrackNotification(IAchievementTracker& tracker) const override;
    void Complete(const PrizeClaimPoints& at) override;
    [[nodiscard]] bool IsCompleted() const override;

    /// The amount still missing for `level` (0 once reached).
    [[nodiscard]] virtual int RequiredAmountForTrackCompletion(int level) const;
    /// The progress measured against the current level's amount.
    [[nodiscard]] virtual int CurrentProgressAmount() const;
    [[nodiscard]] virtual int RequiredAmountGenerator(int level) const { return level; }
    virtual void UpdateTrackParts();

    /// The description with "{VALUE}" replaced by the amount still missing for `level`.
    [[nodiscard]] std::string RemainingAmountDescription(int level) const;
    [[nodiscard]] int CurrentTrackLevel() const noexcept { return m_CurrentTrackLevel; }
    [[nodiscard]] int MaxLevel() const noexcept { return m_MaxLevel; }
    [[nodiscard]] int PreviousRequiredAmount() const;
    /// -1 when finished, else the current level's required amount.
    [[nodiscard]] int CurrentObjective() const;
    /// The progress bar's colour for the current progress.
    [[nodiscard]] engine::Vec4 ProgressColor() const;
    /// Refreshes the slot this track was put into (nothing without one).
    void UpdateTrack();

    std::string eventName;
    std::int32_t selectedEventIndex = 0;
    std::vector<TrackLevel> m_Tracks;
    std::string m_TaskNameKey;
    std::string m_TextKey;

protected:
    virtual void ReadFields(const engine::JsonReader& reader);
    /// The progress the counter value `counter` makes at the current level.
    [[nodiscard]] virtual int ProgressAmountAt(int counter) const { return counter; }
    /// The counter's value (0 without a getter).
    [[nodiscard]] int Counter() const;
    /// The amount of `level`, clamped to the levels there are.
    [[nodiscard]] int RequiredAmount(int level) const;

    std::int32_t m_CurrentTrackLevel = 0;
    std::int32_t m_MaxLevel = -1;
    std::string requiredAmountString;
    std::string cachedDescriptionString;
    std::function<int()> m_CurrentProgressGetter;

private:
    void OnProgress(int previous, int current);
    void UpdateDescriptionText(int newLanguageIndex);
    [[nodiscard]] const TrackLevel& LevelAt(int level) const;
    [[nodiscard]] std::string ProgressText() const;

    EventSubscription m_ProgressSubscription;
    EventSubscription m_LanguageSubscription;
};

/// Measures the counter itself against each level's amount.
class PersistentAchievementTrack final : public AchievementTrack {
public:
    [[nodiscard]] int RequiredAmountForTrackCompletion(int level) const override;
};

/// Measures the counter less the previous level's amount; the amount missing for a later level
/// adds up the amounts of the levels on the way.
class VolatileAchievementTrack final : public AchievementTrack {
public:
    [[nodiscard]] int RequiredAmountForTrackCompletion(int level) const override;

protected:
    [[nodiscard]] int ProgressAmountAt(int counter) const override;
};

} // namespace bulwark
