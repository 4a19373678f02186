/*
 * Decides whether an achievement track has reached a required level and supplies the texts for
 * when it has not. The queries get the track through Track, by name and without caching it; a
 * missing one reads as level 0, amount 0 and empty text. ReadFields takes the settings from JSON
 * and checks them against the track.
 */
#include "mission/AchievementConstraint.h"

#include "progression/AchievementTrack.h"

#include "engine/platform/Log.h"
#include "engine/resources/JsonReader.h"

namespace bulwark {

// Looked up at each use: the catalogue outlives every constraint, but tests may replace it.
const AchievementTrack* AchievementConstraint::Track() const {
    const AchievementTrack* track = AchievementTrack::Find(m_AchievementTrack);
    if (track == nullptr && !m_MissingTrackLogged) {
        engine::Log::Error("AchievementConstraint: m_AchievementTrack: no achievement track \"{}\"; the constraint "
                           "stays unmet",
                           m_AchievementTrack);
        // Set from a const method so that each constraint reports a missing track once and not at
        // every query.
        m_MissingTrackLogged = true;
    }
    return track;
}

int AchievementConstraint::TrackLevel() const {
    const AchievementTrack* track = Track();
    return track != nullptr ? track->CurrentTrackLevel() : 0;
}

int AchievementConstraint::RequiredAmount(int level) const {
    const AchievementTrack* track = Track();
    return track != nullptr ? track->RequiredAmountForTrackCompletion(level) : 0;
}

std::string AchievementConstraint::RemainingAmountText(int level) const {
    const AchievementTrack* track = Track();
    return track != nullptr ? track->RemainingAmountDescription(level) : std::string{};
}

std::string AchievementConstraint::ErrorKey() const {
    // Track steps are counted from 0 here while the required level counts from 1: required level 3
    // asks about step 2. The completed key is returned only when that step requires nothing more
    // and the level is still not reached.
    const bool stillRequires = RequiredAmount(m_RequiredTrackLevel - 1) > 0;
    return stillRequires || IsConstraintMet() ? m_ErrorKey : m_CompletedErrorKey;
}

std::optional<std::vector<std::string>> AchievementConstraint::GetReplacementValues() const {
    // A met constraint has no message to fill in, hence no list at all; an unmet one gives exactly
    // one value.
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
    const AchievementTrack* track = AchievementTrack::Find(m_AchievementTrack);
    // The range check below dereferences the track, so this relies on Fail not returning.
    if (track == nullptr) {
        reader.Fail("m_AchievementTrack", "no achievement track \"Achievements/" + m_AchievementTrack + "\"");
    }
    // Level 0 is refused because it would be met at once, even by a missing track.
    if (m_RequiredTrackLevel < 1 || m_RequiredTrackLevel > track->MaxLevel()) {
        reader.Fail("m_RequiredTrackLevel", "must be 1.." + std::to_string(track->MaxLevel()) + " (the track's levels)");
    }
}

} // namespace bulwark
