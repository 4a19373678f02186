#pragma once

namespace bulwark {

/// The daily-task screen as the daily-task manager drives it: its list, its daily bar with the
/// bar's prize, and its countdown to the next renewal.
class IDailyTaskScreen {
public:
    virtual ~IDailyTaskScreen() = default;

    /// False when the screen belongs to the other device class (phone or tablet).
    [[nodiscard]] virtual bool IsForCurrentDevice() const = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    /// Hands every catalogue task its slot again.
    virtual void RefillSlots() = 0;
    /// The daily bar at `fraction` (0..1) of full; a full bar offers its prize unless claimed.
    virtual void UpdateProgressBar(float fraction) = 0;
    /// Writes the countdown to midnight for the local time of day (seconds run 60 down to 01).
    virtual void UpdateClock(int hour, int minute, int second) = 0;
    /// Remembers the time of day while the screen is closed.
    virtual void UpdateClockValues(int hour, int minute) = 0;
    /// A new day: the bar's prize can be earned again.
    virtual void ResetProgress() = 0;
    [[nodiscard]] virtual bool HasClaimed() const = 0;
    virtual void SetHasClaimed(bool claimed) = 0;
};

} // namespace bulwark
