/*
 * Loads achievement tracks from JSON, follows their counters and pays their levels. The catalogue
 * is read on first use, one track per file; InitCatalogue then gives the shown tracks their event,
 * getter and claimed level, so the manager must have its saved levels by then. After that
 * OnProgress announces a goal as the counter crosses it, and Complete pays the prize, moves to the
 * next level, refreshes the slot, hands the level to the manager and asks for a save. Progress is
 * measured through ProgressAmountAt, which a subclass can override.
 */
#include "progression/AchievementTrack.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/AchievementEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/UIEvents.h"
#include "progression/AchievementManager.h"
#include "progression/Prize.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace bulwark {
namespace {

/// Tracks listen to the counter events only: those carry (previous, current).
constexpr int COUNTER_EVENT_COUNT = 10;

std::vector<std::shared_ptr<AchievementTrack>>& CatalogueSlot() {
    static std::vector<std::shared_ptr<AchievementTrack>> catalogue;
    return catalogue;
}

} // namespace
} // namespace bulwark

template <>
struct engine::JsonValue<bulwark::AchievementTrack::TrackLevel> {
    static bulwark::AchievementTrack::TrackLevel Read(const nlohmann::json& value, JsonContext& context,
                                                      const std::string& path) {
        const JsonReader reader(value, context, path);
        bulwark::AchievementTrack::TrackLevel level;
        level.requiredAmount = reader.Required<std::int32_t>("requiredAmount");
        // ProgressPercentage divides by this amount, and 0 would also make the level complete
        // before play begins.
        if (level.requiredAmount <= 0) {
            reader.Fail("requiredAmount", "must be above 0");
        }
        level.prize = reader.Required<std::shared_ptr<bulwark::Prize>>("prize");
        return level;
    }
};

template <>
struct engine::JsonValue<std::shared_ptr<bulwark::AchievementTrack>> {
    static std::shared_ptr<bulwark::AchievementTrack> Read(const nlohmann::json& value, JsonContext& context,
                                                           const std::string& path) {
        return bulwark::AchievementTrack::Create(JsonReader(value, context, path), context.AssetName());
    }
};

namespace bulwark {

void AchievementTrack::TrackLevel::Claim(const PrizeClaimPoints& at) const { prize->Claim(at); }

// ---- catalogue --------------------------------------------------------------------------------

const std::vector<std::shared_ptr<AchievementTrack>>& AchievementTrack::Catalogue() {
    // Empty means not loaded yet, so a folder without tracks is read again at each call.
    if (CatalogueSlot().empty()) {
        LoadCatalogue(engine::Resources::Root() / "Achievements");
    }
    return CatalogueSlot();
}

void AchievementTrack::LoadCatalogue(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload answers false instead of throwing, so a missing folder ends in the
    // ResourceError with its path.
    if (!std::filesystem::is_directory(folder, error)) {
        throw engine::ResourceError(folder.string() + ": the achievements folder is missing");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the catalogue's order the same from
    // run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<AchievementTrack>> tracks;
    tracks.reserve(files.size());
    for (const auto& file : files) {
        tracks.push_back(engine::JsonReader::ReadDocument<std::shared_ptr<AchievementTrack>>(
            engine::Resources::ParseFile(file), file.string(), file.stem().string(), engine::Resources::Strict()));
    }
    // Swapped in only once every file has read well: bad data leaves the previous catalogue.
    CatalogueSlot() = std::move(tracks);
}

// Compares the file stem, case included, and returns a pointer the catalogue owns; loading the
// catalogue again may destroy the track behind it.
AchievementTrack* AchievementTrack::Find(std::string_view assetName) {
    for (const auto& track : Catalogue()) {
        if (track->m_AchievementName == assetName) {
            return track.get();
        }
    }
    return nullptr;
}

std::shared_ptr<AchievementTrack> AchievementTrack::Create(const engine::JsonReader& reader, std::string assetName) {
    const auto type = reader.Required<std::string>("type");
    std::shared_ptr<AchievementTrack> track;
    if (type == "PersistentAchievementTrack") {
        track = std::make_shared<PersistentAchievementTrack>();
    } else if (type == "VolatileAchievementTrack") {
        track = std::make_shared<VolatileAchievementTrack>();
    } else {
        // Relies on Fail not returning, since track is still null here and is used right below.
        reader.Fail("type", "unknown track type \"" + type +
                                "\" (expected PersistentAchievementTrack or VolatileAchievementTrack)");
    }
    track->m_AchievementName = std::move(assetName);
    track->ReadFields(reader);
    return track;
}

void AchievementTrack::InitCatalogue() {
    for (const auto& track : Catalogue()) {
        track->Init();
    }
}

void AchievementTrack::ReadFields(const engine::JsonReader& reader) {
    m_Identifier = reader.Required<AchievementIdentifier>("m_Identifier");
    if (m_Identifier == AchievementIdentifier::COUNT) {
        reader.Fail("m_Identifier", "COUNT is not a counter");
    }
    selectedEventIndex = reader.Required<std::int32_t>("selectedEventIndex");
    // Init uses this index on AchievementEvents::VALUES without a further test, so the limit is
    // enforced here.
    if (selectedEventIndex < 0 || selectedEventIndex >= COUNTER_EVENT_COUNT) {
        reader.Fail("selectedEventIndex", "must be 0.." + std::to_string(COUNTER_EVENT_COUNT - 1) +
                                              " (one of the counter events)");
    }
    m_AchievementIcon = reader.Required<std::string>("m_AchievementIcon");
    m_ShouldShow = reader.Optional<bool>("m_ShouldShow", true);
    m_IsRelatedToGamePlay = reader.Optional<bool>("m_IsRelatedToGamePlay", false);
    m_TaskNameKey = reader.Required<std::string>("m_TaskNameKey");
    m_TextKey = reader.Required<std::string>("m_TextKey");
    m_Tracks = reader.Required<std::vector<TrackLevel>>("m_Tracks");
    // LevelAt clamps between 0 and the last index, which needs at least one entry.
    if (m_Tracks.empty()) {
        reader.Fail("m_Tracks", "needs at least one level");
    }
    m_MaxLevel = reader.Required<std::int32_t>("m_MaxLevel");
    // Checked after m_Tracks, whose size is the upper limit. It may be smaller: with 5 levels
    // listed and m_MaxLevel 3, levels 0 to 2 can be claimed and the track then counts as finished.
    if (m_MaxLevel < 1 || m_MaxLevel > static_cast<int>(m_Tracks.size())) {
        reader.Fail("m_MaxLevel", "must be 1.." + std::to_string(m_Tracks.size()) + " (the number of levels)");
    }
}

// ---- start ------------------------------------------------------------------------------------

void AchievementTrack::Init() {
    if (!m_ShouldShow) {
        return;
    }
    // The event comes from selectedEventIndex and the getter from m_Identifier. The data has to
    // pair them, because OnProgress tests the event's numbers while the screens show the getter's.
    eventName = std::string(AchievementEvents::VALUES[static_cast<std::size_t>(selectedEventIndex)]);
    if (const AchievementManager* manager = Managers::AchievementManager.Get()) {
        // The catalogue outlives the managers (a game reset builds new ones): the getter finds the
        // live manager at each read instead of keeping this one.
        m_CurrentProgressGetter = [identifier = m_Identifier] {
            const AchievementManager* live = Managers::AchievementManager.Get();
            // The nullptr becomes an empty ProgressGetter, so a read without a manager gives 0.
            const auto getter =
                live != nullptr ? live->GetCorrespondingProgressTrackerForAchievement(identifier) : nullptr;
            return getter ? getter() : 0;
        };
        // A save made with more levels than the data has now ends at the last one.
        m_CurrentTrackLevel = std::clamp(manager->GetLevelForAchievementTrack(m_Identifier), 0, m_MaxLevel);
    } else {
        engine::Log::Warning("Achievement track {}: there is no achievement manager; its progress reads 0",
                             m_AchievementName);
        m_CurrentProgressGetter = nullptr;
        m_CurrentTrackLevel = 0;
    }
    // On a finished track the level is one past the last claimable one, so the amount of the last
    // is kept: m_MaxLevel 3 and level 3 use level 2. This must come before the description, which
    // has the string inserted.
    requiredAmountString = std::to_string(RequiredAmount(IsFinished() ? m_CurrentTrackLevel - 1 : m_CurrentTrackLevel));
    UpdateDescriptionText(static_cast<int>(LocalizationManager::CurrentLanguage()));
    engine::Log::Info("Achievement track {} follows {}", m_AchievementName, eventName);
    // Members, so that a second Init replaces the listeners rather than doubling them.
    m_ProgressSubscription = EventManager::Subscribe(eventName, this, &AchievementTrack::OnProgress);
    m_LanguageSubscription =
        EventManager::Subscribe(UIEvents::UI_LANGUAGE_CHANGED, this, &AchievementTrack::UpdateDescriptionText);
}

void AchievementTrack::OnProgress(int previous, int current) {
    if (IsFinished()) {
        return;
    }
    // The payload, not the getter: some counters raise before they store the new value.
    const int objective = RequiredAmount(m_CurrentTrackLevel);
    // Fires on the crossing alone: with an objective of 50, (49, 50) raises the event, (50, 51)
    // does not, and a jump such as (40, 70) raises it once. A level already reached when it
    // becomes current crosses nothing here; Complete makes the slot bounce for it instead.
    if (ProgressAmountAt(previous) < objective && ProgressAmountAt(current) >= objective) {
        EventManager::NotifyEvent<Achievement&>(AchievementEvents::ON_ACHIEVEMENT_UNLOCKED, *this);
    }
}

void AchievementTrack::UpdateDescriptionText(int /*newLanguageIndex*/) {
    // Starts from the template again, as the cached text has no {VALUE} left: "Kill {VALUE}" with
    // "50" gives "Kill 50". The language index is not used, so Init and Complete can call this for
    // a new amount too.
    cachedDescriptionString = LocalizationManager::GetValueOrKey(m_TextKey);
    LocalizationManager::ReplaceAll(cachedDescriptionString, "{VALUE}", requiredAmountString);
    if (m_CurrentSlot != nullptr) {
        m_CurrentSlot->SetNameText(LocalizationManager::GetValueOrKey(m_TaskNameKey));
    }
}

// ---- progress ---------------------------------------------------------------------------------

int AchievementTrack::Counter() const { return m_CurrentProgressGetter ? m_CurrentProgressGetter() : 0; }

int AchievementTrack::RequiredAmount(int level) const { return LevelAt(level).requiredAmount; }

// Out-of-range levels land on the nearest entry: with 3 levels, -1 gives 0 and 3 gives 2. A
// finished track can hold such a level, and its popup and texts still find an entry.
const AchievementTrack::TrackLevel& AchievementTrack::LevelAt(int level) const {
    const int last = static_cast<int>(m_Tracks.size()) - 1;
    return m_Tracks[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

// m_CurrentTrackLevel is both the number of claimed levels and the index of the next one to claim,
// so reaching m_MaxLevel means none is left.
bool AchievementTrack::IsFinished() const { return m_CurrentTrackLevel >= m_MaxLevel; }

int AchievementTrack::CurrentProgressAmount() const { return ProgressAmountAt(Counter()); }

// True for a finished track as well; code that looks for a claimable level must test IsFinished
// too.
bool AchievementTrack::IsCompleted() const {
    return IsFinished() || CurrentProgressAmount() >= RequiredAmount(m_CurrentTrackLevel);
}

float AchievementTrack::ProgressPercentage() const {
    if (IsFinished()) {
        return 1.0f;
    }
    return static_cast<float>(CurrentProgressAmount()) / static_cast<float>(RequiredAmount(m_CurrentTrackLevel));
}

bool AchievementTrack::HasCompletedButNotReedemed(int level) const {
    // Claimed levels and levels past m_MaxLevel answer false. With requirements 10, 50 and 100,
    // one level claimed and a progress of 60, level 0 is false, 1 is true and 2 is false.
    if (level < m_CurrentTrackLevel || level >= m_MaxLevel) {
        return false;
    }
    return CurrentProgressAmount() >= RequiredAmount(level);
}

int AchievementTrack::PreviousRequiredAmount() const {
    return m_CurrentTrackLevel == 0 ? 0 : RequiredAmount(m_CurrentTrackLevel - 1);
}

int AchievementTrack::CurrentObjective() const { return IsFinished() ? -1 : RequiredAmount(m_CurrentTrackLevel); }

int AchievementTrack::RequiredAmountForTrackCompletion(int level) const {
    if (IsFinished()) {
        return 0;
    }
    return std::max(0, RequiredAmount(level) - CurrentProgressAmount());
}

std::string AchievementTrack::RemainingAmountDescription(int level) const {
    std::string text = LocalizationManager::GetValueOrKey(m_TextKey);
    LocalizationManager::ReplaceAll(text, "{VALUE}", std::to_string(RequiredAmountForTrackCompletion(level)));
    return text;
}

// The cached text belongs to the current level, so the argument has no effect.
std::string AchievementTrack::Description(int /*level*/) const { return cachedDescriptionString; }

std::string AchievementTrack::ProgressText() const {
    return std::to_string(CurrentProgressAmount()) + "/" + std::to_string(RequiredAmount(m_CurrentTrackLevel));
}

void AchievementTrack::SetProgressText(engine::Text& text) const { text.SetText(ProgressText()); }

engine::Vec4 AchievementTrack::ProgressColor() const {
    const float progress = ProgressPercentage();
    // Two blends meet at one half: 0.25 lies midway between the unfinished and the half colour,
    // 0.75 midway between the half and the finished one. The clamp stops progress above 1 from
    // overshooting.
    if (progress > 0.5f) {
        return glm::mix(HalfFinishedProgressColor, FinishedProgressBarColor, std::clamp(2.0f * progress - 1.0f, 0.0f, 1.0f));
    }
    return glm::mix(UnFinishedProgressBarColor, HalfFinishedProgressColor, std::clamp(2.0f * progress, 0.0f, 1.0f));
}

// ---- claim ------------------------------------------------------------------------------------

void AchievementTrack::Complete(const PrizeClaimPoints& at) {
    // IsCompleted alone would let a finished track pay out again.
    if (IsFinished() || !IsCompleted()) {
        engine::Log::Warning("Achievement track {}: level {} is not ready to claim", m_AchievementName,
                             m_CurrentTrackLevel);
        return;
    }
    // Paid before the level moves on, while m_CurrentTrackLevel still names the completed one.
    LevelAt(m_CurrentTrackLevel).Claim(at);
    ++m_CurrentTrackLevel;
    if (!IsFinished()) {
        requiredAmountString = std::to_string(RequiredAmount(m_CurrentTrackLevel));
    }
    UpdateDescriptionText(static_cast<int>(LocalizationManager::CurrentLanguage()));
    if (m_CurrentSlot != nullptr) {
        // The counter may already cover the next level, which is then ready to claim at once.
        if (IsCompleted() && !IsFinished()) {
            m_CurrentSlot->StartBounce();
        } else {
            m_CurrentSlot->StopBounce();
        }
    }
    UpdateTrack();
    // The manager's copy is what gets saved, so it must hold the new level before the save event
    // goes out.
    if (AchievementManager* manager = Managers::AchievementManager.Get()) {
        manager->UpdateAchievementTrackLevel(m_Identifier, m_CurrentTrackLevel);
    }
    EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
}

// ---- screens ----------------------------------------------------------------------------------

void AchievementTrack::PutIntoSlot(IAchievementSlot& slot) {
    // The base stores the slot first; without it UpdateTrack returns at once.
    Achievement::PutIntoSlot(slot);
    UpdateTrack();
}

void AchievementTrack::UpdateTrack() {
    if (m_CurrentSlot == nullptr) {
        return;
    }
    m_CurrentSlot->SetDescriptionText(Description(m_CurrentTrackLevel));
    m_CurrentSlot->SetIcon(m_AchievementIcon);
    m_CurrentSlot->SetNameText(LocalizationManager::GetValueOrKey(m_TaskNameKey));
    if (IsFinished()) {
        // Undoes what an unfinished track may have left in the slot, and blanks the description
        // set a few lines above.
        m_CurrentSlot->SetFinishTextEnabled(true);
        m_CurrentSlot->SetDescriptionText("");
        HidePrizeSlots();
        m_CurrentSlot->SetClaimButtonShown(false);
    } else {
        UpdateTrackParts();
    }
}

void AchievementTrack::UpdateTrackParts() {
    if (m_CurrentSlot == nullptr) {
        return;
    }
    m_CurrentSlot->SetProgressText(ProgressText());
    m_CurrentSlot->SetProgress(static_cast<float>(CurrentProgressAmount()),
                               static_cast<float>(RequiredAmount(m_CurrentTrackLevel)));
    m_CurrentSlot->SetDescriptionText(Description(m_CurrentTrackLevel));
    m_CurrentSlot->SetClaimButtonInteractable(IsCompleted());
    LevelAt(m_CurrentTrackLevel).prize->UpdateGraphic(*m_CurrentSlot);
    // Set back explicitly, as the slot may have shown a finished track before.
    m_CurrentSlot->SetFinishTextEnabled(false);
    m_CurrentSlot->SetClaimButtonShown(true);
}

void AchievementTrack::FillAchievementUnlockedPopup(IAchievementNotification& popup) const {
    // Shows the level not yet claimed; after a claim the same call describes the next one.
    popup.SetDescriptionText(Description(m_CurrentTrackLevel));
    LevelAt(m_CurrentTrackLevel).prize->UpdateGraphic(popup);
}

void AchievementTrack::FillAchievementTrackNotification(IAchievementTracker& tracker) const {
    tracker.SetProgressText(ProgressText());
    tracker.SetProgress(static_cast<float>(CurrentProgressAmount()),
                        static_cast<float>(RequiredAmount(m_CurrentTrackLevel)), ProgressColor());
    tracker.SetDescriptionText(Description(-1));
    LevelAt(m_CurrentTrackLevel).prize->UpdateGraphic(tracker);
}

// ---- the two measures -------------------------------------------------------------------------

int PersistentAchievementTrack::RequiredAmountForTrackCompletion(int level) const {
    return std::max(0, RequiredAmount(level) - CurrentProgressAmount());
}

// Counts from the requirement of the level before: with requirements 10 and 20, at level 1 a
// counter of 25 gives 15, shown as 15/20. At level 0 nothing is taken off.
int VolatileAchievementTrack::ProgressAmountAt(int counter) const { return counter - PreviousRequiredAmount(); }

int VolatileAchievementTrack::RequiredAmountForTrackCompletion(int level) const {
    const int progress = CurrentProgressAmount();
    if (level < m_CurrentTrackLevel || (level == m_CurrentTrackLevel && RequiredAmount(level) < progress)) {
        return 0;
    }
    // Requirements add up from the current level on: with 10, 20 and 30, at level 1 and progress
    // 15, level 2 needs 20 + 30 - 15 = 35. The sum is 64 bits wide because several amounts
    // together can pass the 32-bit limit.
    std::int64_t sum = 0;
    for (int step = m_CurrentTrackLevel; step <= level; ++step) {
        sum += RequiredAmount(step);
    }
    return static_cast<int>(std::clamp<std::int64_t>(sum - progress, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace bulwark
