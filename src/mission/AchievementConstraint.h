#pragma once

#include "mission/BaseConstraint.h"

namespace bulwark {

class AchievementTrack;

/// Met once an achievement track has reached a level (levels claimed); unmet, it explains itself with
/// the amount the track still needs.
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
    [[nodiscard]] const AchievementTrack* Track() const;
    [[nodiscard]] int TrackLevel() const;
    [[nodiscard]] int RequiredAmount(int level) const;
    [[nodiscard]] std::string RemainingAmountText(int level) const;

    mutable bool m_MissingTrackLogged = false;
};

} // namespace bulwark
