#pragma once

#include "engine/math/Math.h"

#include "progression/IPrizeDisplay.h"

#include <string_view>

namespace bulwark {

/// One slot of an achievement or daily-task list, as the entry that fills it sees it.
class IAchievementSlot : public IPrizeDisplay {
public:
    virtual void SetIcon(std::string_view picture) = 0;
    virtual void SetNameText(std::string_view text) = 0;
    virtual void SetDescriptionText(std::string_view text) = 0;
    virtual void SetProgressText(std::string_view text) = 0;
    /// The progress bar at current / max (a max of 0 or less shows it empty).
    virtual void SetProgress(float current, float max) = 0;
    virtual void SetFinishTextEnabled(bool enabled) = 0;
    virtual void SetClaimButtonShown(bool shown) = 0;
    virtual void SetClaimButtonInteractable(bool interactable) = 0;
    virtual void StartBounce() = 0;
    virtual void StopBounce() = 0;
};

/// The banner that announces an achievement whose objective was just reached.
class IAchievementNotification : public IPrizeDisplay {
public:
    virtual void SetDescriptionText(std::string_view text) = 0;
};

/// The in-game tracker that shows a track's progress during a stage.
class IAchievementTracker : public IPrizeDisplay {
public:
    virtual void SetDescriptionText(std::string_view text) = 0;
    virtual void SetProgressText(std::string_view text) = 0;
    /// The progress bar at current / max, in `color`.
    virtual void SetProgress(float current, float max, const engine::Vec4& color) = 0;
};

} // namespace bulwark
