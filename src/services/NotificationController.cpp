/*
 * Keeps two daily reminder notifications scheduled through whichever notification service is
 * currently published. The first controller created publishes its own service in a static pointer.
 * The start then registers the channel and rebuilds the schedule, and each frame asks the service
 * to show what is due. The static operations work only through that pointer, so they log a warning
 * and do nothing while it is null.
 */
#include "services/NotificationController.h"

#include "services/LocalNotificationService.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/RandomStream.h"

#include <string>
#include <utility>

namespace bulwark {

namespace {

constexpr int THURSDAY = 4;
constexpr int SECONDS_PER_HOUR = 60 * 60;
constexpr int SECONDS_PER_MINUTE = 60;

} // namespace

const NotificationChannel NotificationController::nextDayNotificationChannel{
    std::string(NEXT_DAY_CHANNEL_ID), std::string(NEXT_DAY_CHANNEL_ID), std::string(NEXT_DAY_CHANNEL_ID), 3};

NotificationController::NotificationController() : m_Service(std::make_unique<LocalNotificationService>()) {}

NotificationController::~NotificationController() {
    // Only the controller that published its service withdraws it, so destroying an ignored second
    // controller leaves the running one working.
    if (s_Service == m_Service.get()) {
        s_Service = nullptr;
    }
}

void NotificationController::SetService(std::unique_ptr<NotificationService> service) {
    if (service == nullptr) {
        return;
    }
    // Compared before the move, because the assignment destroys the old service and the static
    // pointer would then dangle.
    const bool published = s_Service == m_Service.get();
    m_Service = std::move(service);
    if (published) {
        s_Service = m_Service.get();
    }
}

void NotificationController::OnCreate() {
    // A second controller still owns a service, but since that one is never published here, its
    // start and frame steps skip themselves.
    if (s_Service != nullptr && s_Service != m_Service.get()) {
        engine::Log::Warning("A second NotificationController on \"{}\" is ignored", GetSceneObject().Name());
        return;
    }
    s_Service = m_Service.get();
}

void NotificationController::OnStart() {
    if (s_Service == m_Service.get()) {
        Init();
    }
}

void NotificationController::OnFrame() {
    if (s_Service == m_Service.get()) {
        m_Service->ShowDue(engine::Clock::Now());
    }
}

void NotificationController::Init() {
    if (s_Service == nullptr) {
        engine::Log::Warning("Notifications: no NotificationController runs; nothing is scheduled");
        return;
    }
    s_Service->RegisterChannel(nextDayNotificationChannel);
    SetNotificationsState(true);
}

void NotificationController::SetNotificationsState(bool enabled) {
    if (s_Service == nullptr) {
        engine::Log::Warning("Notifications: no NotificationController runs; the state {} is not applied", enabled);
        return;
    }
    // Cancelling comes first even when enabling, so repeated starts replace the pair instead of
    // piling up duplicates.
    s_Service->CancelAllScheduled();
    if (!enabled) {
        return;
    }
    const engine::LocalDateTime now = engine::Clock::Now();
    const engine::LocalDateTime date = FirstFireDate(now);
    // Seeded from the clock: a set clock draws the same texts on every run, and the game's shared
    // random numbers are left alone.
    engine::RandomStream random(static_cast<uint64_t>(now.SecondsSinceEpoch()));
    for (const auto& [hour, minute] : {std::pair{FIRST_HOUR, FIRST_MINUTE}, std::pair{SECOND_HOUR, SECOND_MINUTE}}) {
        // One index picks both title and text, which keeps each pair matched. The two draws are
        // independent, so both notifications may carry the same pair.
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(notifications.size())));
        LocalNotification notification;
        notification.title = std::string(notificationTitle[index]);
        notification.text = std::string(notifications[index]);
        notification.smallIcon = std::string(ICON_SMALL);
        notification.largeIcon = std::string(ICON_LARGE);
        notification.bigTextStyle = true;
        // The offset counts from midnight: 18:55 gives 18 * 3600 + 55 * 60 = 68100 seconds.
        notification.fireTime = date.AddSeconds(hour * SECONDS_PER_HOUR + minute * SECONDS_PER_MINUTE);
        notification.repeatDays = 1;
        notification.channelId = nextDayNotificationChannel.id;
        s_Service->Schedule(notification);
    }
}

engine::LocalDateTime NotificationController::FirstFireDate(const engine::LocalDateTime& now) noexcept {
    // The time of day is dropped first, so a start on Wednesday at 20:00 gives Thursday 00:00,
    // while any time on Thursday gives Saturday 00:00.
    return now.StartOfDay().AddDays(now.DayOfWeek() == THURSDAY ? 2 : 1);
}

} // namespace bulwark
