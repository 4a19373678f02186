#include "mission/AchievementConstraint.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

// The achievement tracks are built with the achievements; until then no track has a level or an
// amount, so the constraint stays unmet and explains itself with its plain key.
int AchievementConstraint::TrackLevel() const { return 0; }

int AchievementConstraint::RequiredAmount(int /*level*/) const { return 0; }

std::string AchievementConstraint::RemainingAmountText(int /*level*/) const { return {}; }

std::string AchievementConstraint::ErrorKey() const {
    const bool stillRequires = RequiredAmount(m_RequiredTrackLevel - 1) > 0;
    return stillRequires || IsConstraintMet() ? m_ErrorKey : m_CompletedErrorKey;
}

std::optional<std::vector<std::string>> AchievementConstraint::GetReplacementValues() const {
    if (IsConstraintMet()) {
        return std::nullopt;
    }
    return std::vector<std::string>{RemainingAmountText(m_RequiredTrackLevel - 1)};
}

bool AchievementConstraint::IsConstraintMet() const { return TrackLevel() >= m_RequiredTrackLevel; }

void AchievementConstraint::ReadFields(const engine::JsonReader& reader) {
    BaseConstraint::ReadFields(reader);
    m_AchievementTrack = reader.Required<std::string>("m_AchievementTrack");
    m_RequiredTrackLevel = reader.Required<int>("m_RequiredTrackLevel");
    m_CompletedErrorKey = reader.Optional<std::string>("m_CompletedErrorKey", "");
}

} // namespace bulwark
