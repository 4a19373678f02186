#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Shows a notification through the desktop's notification service on the session D-Bus
/// (org.freedesktop.Notifications). The bus library is loaded when first needed, so the game
/// runs where it is missing; without it, or without a session bus, `Show` answers false and the
/// caller decides what to do instead. Nothing is started to find a bus: only the address the
/// session announces in DBUS_SESSION_BUS_ADDRESS is used. Main thread only.
class DesktopNotifier {
public:
    /// The bus library the game loads by default.
    static constexpr std::string_view DEFAULT_LIBRARY = "libdbus-1.so.3";

    /// `library` is the shared library to load (tests name a missing one).
    explicit DesktopNotifier(std::string library = std::string(DEFAULT_LIBRARY));
    DesktopNotifier(DesktopNotifier&&) noexcept;
    DesktopNotifier& operator=(DesktopNotifier&&) noexcept;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;
    ~DesktopNotifier();

    /// Hands the notification to the desktop service. False when there is none (logged once, the
    /// first time, with the reason); the service's own answer is not awaited.
    bool Show(std::string_view appName, std::string_view icon, std::string_view title, std::string_view text);

private:
    class Connection;

    std::string m_Library;
    std::unique_ptr<Connection> m_Connection;
    bool m_Unavailable = false;
};

} // namespace engine
