#pragma once

#include "engine/platform/LocalDateTime.h"

#include <string>
#include <string_view>

namespace bulwark {

/// A group of notifications the player can govern as one (a phone's notification channel).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; ///< the platform's default importance
};

/// One scheduled local notification.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    bool bigTextStyle = false;
    engine::LocalDateTime fireTime;
    int repeatDays = 0; ///< shown again every that many days; 0 shows it once
    std::string channelId;
};

/// The platform's local notifications: channels, a schedule that outlives the run, and showing
/// what falls due.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Drops every scheduled notification of the app.
    virtual void CancelAllScheduled() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    /// Shows what is due at `now` (a platform that shows them itself does nothing here).
    virtual void ShowDue(const engine::LocalDateTime& now) = 0;

protected:
    NotificationService() = default;
};

} // namespace bulwark
