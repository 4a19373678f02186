#pragma once

#include "services/NotificationService.h"

#include "engine/platform/LocalDateTime.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <string_view>

namespace bulwark {

/// Invites the player back with two local notifications a day. Every start replaces the schedule
/// (before the first frame): the day after today, or two days after on a Thursday, at 14:00 and at
/// 18:55, each repeated daily with a title and text drawn from the seven below. Times come from
/// engine::Clock. One controller runs at a time; it owns the desktop backend and publishes it for
/// the static operations.
class NotificationController final : public engine::Component {
public:
    static constexpr std::string_view ChannelId = "game_channel0";
    static constexpr std::string_view ICON_SMALL = "icon_small";
    static constexpr std::string_view ICON_LARGE = "icon_large";
    /// The channel every notification goes to.
    static constexpr std::string_view NEXT_DAY_CHANNEL_ID = "nextday";
    /// Hour and minute of the two daily notifications.
    static constexpr int FIRST_HOUR = 14, FIRST_MINUTE = 0;
    static constexpr int SECOND_HOUR = 18, SECOND_MINUTE = 55;

    /// The texts and titles, by index.
    static constexpr std::array<std::string_view, 7> notifications{
        "A horde is nearby",
        "Defend your position",
        "Laser turret is the best weapon to fry them zombies",
        "The helicopter can help you in bonus stages",
        "Boss zombies reacts only to headshots",
        "Kick some zombies",
        "We need you",
    };
    static constexpr std::array<std::string_view, 7> notificationTitle{
        "Kill the zombies",         "Your colony needs you", "Did you know this?", "Did you know this?",
        "Did you know this?",       "The city is silent again", "Captain come back",
    };
    static const NotificationChannel nextDayNotificationChannel;

    NotificationController();
    ~NotificationController() override;

    /// Uses `service` in place of the desktop backend (tests; before the first frame).
    void SetService(std::unique_ptr<NotificationService> service);

    /// Registers the channel and schedules the notifications anew.
    static void Init();
    /// Cancels every scheduled notification and, when `enabled`, schedules the two daily ones.
    static void SetNotificationsState(bool enabled);

    /// Midnight of the day the first notifications fire when the game starts at `now`.
    [[nodiscard]] static engine::LocalDateTime FirstFireDate(const engine::LocalDateTime& now) noexcept;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    static inline NotificationService* s_Service = nullptr;

    std::unique_ptr<NotificationService> m_Service;
};

} // namespace bulwark
