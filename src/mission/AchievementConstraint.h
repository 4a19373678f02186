#pragma once

#include "mission/BaseConstraint.h"

namespace bulwark {

/// Met once an achievement track has reached a level. The tracks join with the achievements; until
/// then a track's level reads as 0 and its remaining amount as unknown.
class AchievementConstraint final : public BaseConstraint {
public:
    [[nodiscard]] std::string ErrorKey() const override;
    [[nodiscard]] std::optional<std::vector<std::string>> GetReplacementValues() const override;
    [[nodiscard]] bool IsConstraintMet() const override;

    std::string m_AchievementTrack; ///< the track's asset name
    int m_RequiredTrackLevel = 0;
    std::string m_CompletedErrorKey;

protected:
    void ReadFields(const engine::JsonReader& reader) override;

private:
    [[nodiscard]] int TrackLevel() const;
    [[nodiscard]] int RequiredAmount(int level) const;
    [[nodiscard]] std::string RemainingAmountText(int level) const;
};

} // namespace bulwark
