/*
 * Keeps notification channels and scheduled notifications in memory, mirrors them in a JSON file
 * and shows those that have fallen due. The constructor loads the file, and from then on each
 * change rewrites it whole through Save. ShowDue needs to be called with the current time; it
 * passes due entries to the desktop notifier, then drops them or moves them to their next repeat.
 * Without a data folder, or after a failed save, the service goes on from memory alone.
 */
#include "services/LocalNotificationService.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/File.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace bulwark {

namespace {

/// A schedule is two notifications; anything near this size is not ours.
constexpr std::size_t MAX_SCHEDULE_FILE_BYTES = 1 << 20;
constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// Reads `key` of `object` as T; false with `why` naming the field when it is missing or mistyped.
template <typename T>
bool ReadField(const engine::Json& object, const char* key, T& out, std::string& why) {
    const auto found = object.find(key);
    bool typed = false;
    if (found != object.end()) {
        if constexpr (std::is_same_v<T, std::string>) {
            typed = found->is_string();
        } else if constexpr (std::is_same_v<T, bool>) {
            typed = found->is_boolean();
        } else {
            typed = found->is_number_integer();
        }
    }
    // The type is tested before get<T>, which would throw on a string where a number belongs and
    // quietly cut a fraction off. The test is strict: 2.0 is stored as a float and is refused for
    // an integer field.
    if (!typed) {
        why = fmt::format("field \"{}\" is missing or of the wrong type", key);
        return false;
    }
    out = found->get<T>();
    return true;
}

std::optional<NotificationChannel> ReadChannel(const engine::Json& value, std::string& why) {
    NotificationChannel channel;
    if (!value.is_object() || !ReadField(value, "id", channel.id, why) || !ReadField(value, "name", channel.name, why) ||
        !ReadField(value, "description", channel.description, why) ||
        !ReadField(value, "importance", channel.importance, why)) {
        // The chain above stops at the first failure, so `why` names the first bad field. It is
        // still empty only if the value was no object and no field was read, which relies on the
        // caller passing `why` in empty.
        if (why.empty()) {
            why = "a channel is not an object";
        }
        return std::nullopt;
    }
    return channel;
}

std::optional<LocalNotification> ReadNotification(const engine::Json& value, std::string& why) {
    LocalNotification notification;
    std::string fireTime;
    if (!value.is_object() || !ReadField(value, "title", notification.title, why) ||
        !ReadField(value, "text", notification.text, why) ||
        !ReadField(value, "smallIcon", notification.smallIcon, why) ||
        !ReadField(value, "largeIcon", notification.largeIcon, why) ||
        !ReadField(value, "bigTextStyle", notification.bigTextStyle, why) ||
        !ReadField(value, "fireTime", fireTime, why) || !ReadField(value, "repeatDays", notification.repeatDays, why) ||
        !ReadField(value, "channel", notification.channelId, why)) {
        if (why.empty()) {
            why = "a notification is not an object";
        }
        return std::nullopt;
    }
    std::string dateError;
    const std::optional<engine::LocalDateTime> time = engine::LocalDateTime::Parse(fireTime, &dateError);
    if (!time) {
        why = fmt::format("field \"fireTime\": {}", dateError);
        return std::nullopt;
    }
    // Zero is accepted and means a notification shown once: ShowDue removes it instead of moving
    // it on.
    if (notification.repeatDays < 0) {
        why = "field \"repeatDays\" is negative";
        return std::nullopt;
    }
    notification.fireTime = *time;
    return notification;
}

engine::Json ToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance}};
}

// The counterpart of ReadNotification: keys and value types must match what it asks for, and the
// time text must be one LocalDateTime::Parse accepts, or the next start rejects the whole file.
engine::Json ToJson(const LocalNotification& notification) {
    return {{"title", notification.title},
            {"text", notification.text},
            {"smallIcon", notification.smallIcon},
            {"largeIcon", notification.largeIcon},
            {"bigTextStyle", notification.bigTextStyle},
            {"fireTime", notification.fireTime.ToString()},
            {"repeatDays", notification.repeatDays},
            {"channel", notification.channelId}};
}

// Reads a whole schedule file; the empty text when it is sound, else what is wrong with it.
std::string ParseSchedule(const std::string& text, std::vector<NotificationChannel>& channels,
                          std::vector<LocalNotification>& scheduled) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next,
    // instead of a throw.
    const engine::Json root = engine::Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return "not a JSON object";
    }
    std::string why;
    int version = 0;
    if (!ReadField(root, "version", version, why)) {
        return why;
    }
    if (version != LocalNotificationService::FILE_VERSION) {
        return fmt::format("version {} is not {}", version, LocalNotificationService::FILE_VERSION);
    }
    const auto channelList = root.find("channels");
    const auto scheduledList = root.find("scheduled");
    if (channelList == root.end() || !channelList->is_array() || scheduledList == root.end() ||
        !scheduledList->is_array()) {
        return "\"channels\" and \"scheduled\" must be arrays";
    }
    // One bad entry rejects the whole file. Entries read before it stay in the output vectors, so
    // the caller must ignore both vectors when an error text comes back.
    for (const engine::Json& value : *channelList) {
        std::optional<NotificationChannel> channel = ReadChannel(value, why);
        if (!channel) {
            return why;
        }
        channels.push_back(std::move(*channel));
    }
    for (const engine::Json& value : *scheduledList) {
        std::optional<LocalNotification> notification = ReadNotification(value, why);
        if (!notification) {
            return why;
        }
        scheduled.push_back(std::move(*notification));
    }
    return {};
}

} // namespace

LocalNotificationService::LocalNotificationService(engine::DesktopNotifier notifier) : m_Notifier(std::move(notifier)) {
    Load();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // The id is the key: registering a known id overwrites that channel in place, so ids stay
    // unique among registered channels.
    const auto same = std::find_if(m_Channels.begin(), m_Channels.end(),
                                   [&channel](const NotificationChannel& kept) { return kept.id == channel.id; });
    if (same != m_Channels.end()) {
        *same = channel;
    } else {
        m_Channels.push_back(channel);
    }
    Save();
}

void LocalNotificationService::CancelAllScheduled() {
    m_Scheduled.clear();
    Save();
}

void LocalNotificationService::Schedule(const LocalNotification& notification) {
    // Nothing looks for duplicates: the same notification scheduled twice is kept and shown twice,
    // unless CancelAllScheduled runs in between.
    m_Scheduled.push_back(notification);
    Save();
}

void LocalNotificationService::ShowDue(const engine::LocalDateTime& now) {
    bool changed = false;
    for (auto it = m_Scheduled.begin(); it != m_Scheduled.end();) {
        // A fire time equal to now already counts as due, so the lateness computed below is never
        // negative.
        if (it->fireTime > now) {
            ++it;
            continue;
        }
        engine::Log::Info("Notification due: {}: {}", it->title, it->text);
        (void)m_Notifier.Show(APP_NAME, it->smallIcon, it->title, it->text);
        changed = true;
        if (it->repeatDays <= 0) {
            it = m_Scheduled.erase(it);
            continue;
        }
        // Straight to the first repeat after now, however long the game was away.
        const int64_t period = it->repeatDays * SECONDS_PER_DAY;
        const int64_t late = now.SecondsSinceEpoch() - it->fireTime.SecondsSinceEpoch();
        // Adds whole repeats until the time lies strictly after now. With repeatDays 2 and five
        // days late, 432000 / 172800 is 2, so 3 repeats or 6 days are added, one day past now.
        // Exactly two days late gives 1 + 1 repeats, or 4 days. Missed repeats are therefore shown
        // as one notification, not one each.
        it->fireTime = it->fireTime.AddDays((late / period + 1) * it->repeatDays);
        ++it;
    }
    if (changed) {
        Save();
    }
}

std::filesystem::path LocalNotificationService::FilePath() {
    const std::filesystem::path folder = engine::Paths::DataDir();
    return folder.empty() ? std::filesystem::path{} : folder / FILE_NAME;
}

void LocalNotificationService::Load() {
    const std::filesystem::path path = FilePath();
    std::error_code error;
    if (path.empty()) {
        return;
    }
    // Before anything is written: a write cut short by a crash leaves its temporary file.
    (void)engine::AtomicFile::RemoveStaleTemporaryFiles(path);
    // No file is the normal state before the first save, so it passes without a warning.
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    std::string why;
    std::string text;
    if (const engine::Status read = engine::File::ReadAll(path, text, MAX_SCHEDULE_FILE_BYTES); !read) {
        why = read.Error();
    } else if (text.size() > MAX_SCHEDULE_FILE_BYTES) {
        why = "the file is too large";
    }
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    if (why.empty()) {
        why = ParseSchedule(text, channels, scheduled);
    }
    if (!why.empty()) {
        engine::Log::Warning("Notifications: {} is damaged ({}); it is replaced with a fresh schedule", path.string(),
                             why);
        // Load runs from the constructor, so both member lists are still empty and this writes an
        // empty schedule over the damaged file.
        Save();
        return;
    }
    m_Channels = std::move(channels);
    m_Scheduled = std::move(scheduled);
}

void LocalNotificationService::Save() {
    const std::filesystem::path path = FilePath();
    if (path.empty() || m_SaveFailed) {
        return;
    }
    // Both arrays are created even when nothing is stored, because ParseSchedule refuses a file
    // that lacks either of them.
    engine::Json root{{"version", FILE_VERSION},
                      {"channels", engine::Json::array()},
                      {"scheduled", engine::Json::array()}};
    for (const NotificationChannel& channel : m_Channels) {
        root["channels"].push_back(ToJson(channel));
    }
    for (const LocalNotification& notification : m_Scheduled) {
        root["scheduled"].push_back(ToJson(notification));
    }
    // The write is tried only once the folder is there, and `status` ends up holding whichever
    // step failed, for the one warning below.
    engine::Status status = engine::Paths::EnsureDataDir();
    if (status) {
        status = engine::AtomicFile::Write(path, root.dump(2) + "\n");
    }
    if (!status) {
        // Once: the schedule goes on in memory, and the log is not flooded each frame.
        engine::Log::Warning("Notifications: the schedule is kept in memory only: {}", status.Error());
        m_SaveFailed = true;
    }
}

} // namespace bulwark
