#pragma once

#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {
class RectTransform;
}

namespace bulwark {

class Achievement;
class UIIngameAchievementTracker;

/// The in-game tracker panel of the HUD. When a wave is cleared it shows the play-related
/// achievements closest to their next level: the panel slides in from `m_StartAnchoredPosition` to
/// `m_ShownAnchoredPosition` over `m_SlideDuration`, holds `HOLD_TIME` and slides back, in real
/// time.
class UIIngameAchievementTrackManager final : public engine::Component {
public:
    /// Real seconds the panel stays in after sliding in.
    static constexpr float HOLD_TIME = 2.0f;

    std::vector<engine::Handle<UIIngameAchievementTracker>> m_AchievementTrackers;
    engine::Handle<engine::RectTransform> m_CachedTransform;
    engine::Vec2 m_StartAnchoredPosition{0.0f};
    engine::Vec2 m_ShownAnchoredPosition{0.0f};
    float m_SlideDuration = 0.4f;

    /// The achievements of `candidates` worth tracking during play: shown, related to play and not
    /// finished, highest progress first (ties keep their order), at most `count`.
    [[nodiscard]] static std::vector<Achievement*> SelectTracked(std::span<Achievement* const> candidates,
                                                                 std::size_t count);

    /// Loads `achievements` into the trackers in order (those past the last tracker are left out)
    /// and empties the trackers after them.
    void LoadAchievements(std::span<Achievement* const> achievements);
    /// Slides the panel in, holds it and slides it back; restarts a slide under way.
    void SlideIntoScreen();

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnWaveCleared(int wave);
    engine::Routine SlideIntoScreenRoutine();
    engine::Routine Slide(engine::Vec2 from, engine::Vec2 to);
    void PlaceAt(engine::Vec2 position);
    void UnloadAll();

    engine::RoutineHandle m_SlideIntoScreenRoutine;
    EventSubscription m_WaveClearedSubscription;
};

} // namespace bulwark
