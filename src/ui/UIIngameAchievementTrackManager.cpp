/*
 * Reacts to a cleared wave by picking achievements, loading them into the trackers and sliding the
 * panel in and out. The selection is made afresh for each wave and is limited by the number of
 * trackers. One routine runs the whole slide; it empties the trackers only once the panel is back
 * at its start, and disabling the object resets both position and content.
 */
#include "ui/UIIngameAchievementTrackManager.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "progression/AchievementTrack.h"
#include "ui/UIIngameAchievementTracker.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bulwark {

std::vector<Achievement*> UIIngameAchievementTrackManager::SelectTracked(std::span<Achievement* const> candidates,
                                                                         std::size_t count) {
    std::vector<Achievement*> tracked;
    for (Achievement* achievement : candidates) {
        if (achievement != nullptr && achievement->m_ShouldShow && achievement->m_IsRelatedToGamePlay &&
            !achievement->IsFinished()) {
            tracked.push_back(achievement);
        }
    }
    // Sorts by falling progress. With progress 0.4, 0.9 and 0.4 and a count of 2, the 0.9 comes
    // first, then the earlier of the two 0.4s.
    std::stable_sort(tracked.begin(), tracked.end(), [](const Achievement* a, const Achievement* b) {
        return a->ProgressPercentage() > b->ProgressPercentage();
    });
    // The minimum matters: resizing to a larger count would pad the list with null pointers.
    tracked.resize(std::min(tracked.size(), count));
    return tracked;
}

void UIIngameAchievementTrackManager::OnCreate() {
    m_WaveClearedSubscription =
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIIngameAchievementTrackManager::OnWaveCleared);
    // The panel begins in the state a finished slide leaves: at its start position with empty
    // trackers.
    PlaceAt(m_StartAnchoredPosition);
    UnloadAll();
}

void UIIngameAchievementTrackManager::OnDisable() {
    // Its routine stops with the object: the panel starts off screen again rather than halfway.
    PlaceAt(m_StartAnchoredPosition);
    UnloadAll();
}

void UIIngameAchievementTrackManager::OnDestroy() { m_WaveClearedSubscription.Reset(); }

void UIIngameAchievementTrackManager::OnWaveCleared(int /*wave*/) {
    std::vector<Achievement*> candidates;
    try {
        for (const auto& track : AchievementTrack::Catalogue()) {
            candidates.push_back(track.get());
        }
    } catch (const engine::ResourceError& error) {
        // The start-up reports bad achievement data; the wave goes on without a tracker.
        engine::Log::Error("Achievement tracker: {}", error.what());
        // Candidates gathered before the error are dropped too, so no partial list is shown.
        return;
    }
    const std::vector<Achievement*> tracked = SelectTracked(candidates, m_AchievementTrackers.size());
    // With nothing to track the panel is left alone; a slide already under way carries on with
    // what it shows.
    if (tracked.empty()) {
        return;
    }
    LoadAchievements(tracked);
    SlideIntoScreen();
}

void UIIngameAchievementTrackManager::LoadAchievements(std::span<Achievement* const> achievements) {
    for (std::size_t i = 0; i < m_AchievementTrackers.size(); ++i) {
        UIIngameAchievementTracker* tracker = m_AchievementTrackers[i].Get();
        if (tracker == nullptr) {
            continue;
        }
        // With two achievements and three trackers the third is emptied, so nothing stays from an
        // earlier wave.
        if (i < achievements.size() && achievements[i] != nullptr) {
            tracker->LoadAchievement(*achievements[i]);
        } else {
            tracker->UnloadAchievement();
        }
    }
}

void UIIngameAchievementTrackManager::SlideIntoScreen() {
    StopRoutine(m_SlideIntoScreenRoutine);
    m_SlideIntoScreenRoutine = StartRoutine(SlideIntoScreenRoutine());
}

engine::Routine UIIngameAchievementTrackManager::SlideIntoScreenRoutine() {
    const engine::RectTransform* panel = m_CachedTransform.Get();
    // Starts from where the panel stands, so a restart in mid-slide does not make it jump. The way
    // in still takes the full duration, however short the rest is.
    const engine::Vec2 from = panel != nullptr ? panel->AnchoredPosition() : m_StartAnchoredPosition;
    co_await Slide(from, m_ShownAnchoredPosition);
    co_await engine::WaitForSecondsRealtime(HOLD_TIME);
    co_await Slide(m_ShownAnchoredPosition, m_StartAnchoredPosition);
    // Reached only when the slide runs to its end. A routine stopped by a restart never gets here,
    // so it cannot empty the trackers that were just loaded.
    UnloadAll();
}

engine::Routine UIIngameAchievementTrackManager::Slide(engine::Vec2 from, engine::Vec2 to) {
    // A duration of 0 skips the loop, and with it the division. With 0.4 seconds, 0.1 elapsed puts
    // the panel a quarter of the way.
    for (float elapsed = 0.0f; elapsed < m_SlideDuration; elapsed += engine::Time::UnscaledDeltaTime()) {
        PlaceAt(glm::mix(from, to, elapsed / m_SlideDuration));
        co_await engine::NextFrame{};
    }
    // The last frame in the loop falls short of the target, so the exact end is set here.
    PlaceAt(to);
}

void UIIngameAchievementTrackManager::PlaceAt(engine::Vec2 position) {
    if (engine::RectTransform* panel = m_CachedTransform.Get()) {
        panel->SetAnchoredPosition(position);
    }
}

void UIIngameAchievementTrackManager::UnloadAll() {
    for (const auto& handle : m_AchievementTrackers) {
        if (UIIngameAchievementTracker* tracker = handle.Get()) {
            tracker->UnloadAchievement();
        }
    }
}

} // namespace bulwark
