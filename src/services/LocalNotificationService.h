#pragma once

#include "services/NotificationService.h"

#include "engine/platform/DesktopNotifier.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace bulwark {

/// The desktop's local notifications. The channels and the schedule are kept in
/// "notifications.json" in the data folder (each change written atomically), so they outlive the
/// run as a phone's do; a damaged file is replaced with an empty schedule. While the game runs, a
/// due notification is logged ("Notification due: <title>: <text>") and shown through the desktop's
/// notification service when there is one. A missing data folder keeps the schedule in memory only.
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    /// The sender's name the desktop shows.
    static constexpr std::string_view APP_NAME = "Bulwark";
    /// Versions of the file this reads.
    static constexpr int FILE_VERSION = 1;

    /// Reads the kept schedule.
    explicit LocalNotificationService(engine::DesktopNotifier notifier = engine::DesktopNotifier());

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllScheduled() override;
    void Schedule(const LocalNotification& notification) override;
    /// Shows each notification whose time has come, once however many of its repeats were missed,
    /// and moves it to its next time after `now` (drops it when it does not repeat).
    void ShowDue(const engine::LocalDateTime& now) override;

    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const noexcept { return m_Channels; }
    [[nodiscard]] const std::vector<LocalNotification>& Scheduled() const noexcept { return m_Scheduled; }

    /// The file the schedule is kept in (empty when there is no data folder).
    [[nodiscard]] static std::filesystem::path FilePath();

private:
    void Load();
    void Save();

    engine::DesktopNotifier m_Notifier;
    std::vector<NotificationChannel> m_Channels;
    std::vector<LocalNotification> m_Scheduled;
    bool m_SaveFailed = false;
};

} // namespace bulwark
