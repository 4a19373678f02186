/*
 * Sends desktop notifications over the session D-Bus through a library loaded at run time, whose
 * functions are found by name rather than linked. The first Show builds a Connection, whose Open
 * checks the bus address, loads the library, looks up its functions and connects; the object is
 * kept only when all of that succeeds. Later calls reuse it, and Notify builds, queues and flushes
 * one message per call. A failed Open is remembered and ends further attempts, while a failed send
 * leaves the connection in place for the next call.
 */
#include "engine/platform/DesktopNotifier.h"

#include "engine/platform/Log.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine {

/// The loaded bus library and one connection to the session bus. Only the calls a Notify needs
/// are looked up; the types come from the library's header, the code from the loaded library.
class DesktopNotifier::Connection {
public:
    static constexpr const char* SERVICE = "org.freedesktop.Notifications";
    static constexpr const char* OBJECT_PATH = "/org/freedesktop/Notifications";
    static constexpr const char* INTERFACE = "org.freedesktop.Notifications";
    static constexpr const char* METHOD = "Notify";
    /// Milliseconds the service shows it; -1 lets the service decide.
    static constexpr int32_t EXPIRE_DEFAULT = -1;

    // Also cleans up after an Open that stopped halfway, hence the null checks. The bus goes
    // first: its unref function lives in the library that dlclose may unmap. The connection from
    // dbus_bus_get is shared, so it is unreferenced, not closed.
    ~Connection() {
        if (m_Bus != nullptr) {
            m_ConnectionUnref(m_Bus);
        }
        if (m_Handle != nullptr) {
            dlclose(m_Handle);
        }
    }

    /// Loads `library` and connects; false with `why` set when either fails.
    bool Open(const std::string& library, std::string& why) {
        // Checked before loading anything, because libdbus may try to launch a bus itself when no
        // address is set.
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
            why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
            return false;
        }
        // RTLD_NOW makes an unresolved dependency fail here instead of at a later call; RTLD_LOCAL
        // keeps the library's symbols from serving other libraries' lookups.
        m_Handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_Handle == nullptr) {
            const char* error = dlerror();
            why = error != nullptr ? error : "cannot load " + library;
            return false;
        }
        if (!Resolve(why)) {
            return false;
        }
        DBusError error;
        m_ErrorInit(&error);
        m_Bus = m_BusGet(DBUS_BUS_SESSION, &error);
        if (m_Bus == nullptr) {
            // The message belongs to `error`, so it is copied into `why` before dbus_error_free
            // releases it.
            why = m_ErrorIsSet(&error) && error.message != nullptr ? error.message : "cannot connect to the session bus";
            m_ErrorFree(&error);
            return false;
        }
        // The library's default ends the process when the bus goes away; the game outlives it.
        m_SetExitOnDisconnect(m_Bus, FALSE);
        return true;
    }

    /// Sends one Notify call without waiting for the answer. False when the message cannot be built
    /// (text that is not UTF-8, no memory) or the connection is gone.
    bool Notify(const std::string& appName, const std::string& icon, const std::string& title, const std::string& text) {
        // libdbus requires valid UTF-8 in string arguments and treats anything else as a caller's
        // mistake, so all four texts are checked before a message exists.
        for (const std::string* value : {&appName, &icon, &title, &text}) {
            if (!m_ValidateUtf8(value->c_str(), nullptr)) {
                return false;
            }
        }
        DBusMessage* message = m_NewMethodCall(SERVICE, OBJECT_PATH, INTERFACE, METHOD);
        if (message == nullptr) {
            return false;
        }
        m_SetNoReply(message, TRUE);
        // A message that Append filled only partly is not sent. Sending just queues it; the queue
        // takes its own reference, so ours is dropped either way.
        const bool sent = Append(message, appName, icon, title, text) && m_Send(m_Bus, message, nullptr);
        m_MessageUnref(message);
        // No main loop here drives the connection, so the queue is written out now; this blocks
        // until it is empty.
        if (sent) {
            m_Flush(m_Bus);
        }
        return sent;
    }

private:
    // `F` is deduced from the member, so the untyped address from dlsym gets the signature
    // declared in the library's header.
    template <typename F>
    bool Find(F& function, const char* name, std::string& why) {
        function = reinterpret_cast<F>(dlsym(m_Handle, name));
        if (function == nullptr) {
            why = std::string("the bus library lacks ") + name;
            return false;
        }
        return true;
    }

    // Stops at the first missing function, which `why` then names. The pointers after it stay
    // null, so Open must not go on after a false.
    bool Resolve(std::string& why) {
        return Find(m_ErrorInit, "dbus_error_init", why) && Find(m_ErrorFree, "dbus_error_free", why) &&
               Find(m_ErrorIsSet, "dbus_error_is_set", why) && Find(m_BusGet, "dbus_bus_get", why) &&
               Find(m_SetExitOnDisconnect, "dbus_connection_set_exit_on_disconnect", why) &&
               Find(m_ConnectionUnref, "dbus_connection_unref", why) && Find(m_Send, "dbus_connection_send", why) &&
               Find(m_Flush, "dbus_connection_flush", why) &&
               Find(m_NewMethodCall, "dbus_message_new_method_call", why) &&
               Find(m_SetNoReply, "dbus_message_set_no_reply", why) &&
               Find(m_MessageUnref, "dbus_message_unref", why) &&
               Find(m_IterInitAppend, "dbus_message_iter_init_append", why) &&
               Find(m_AppendBasic, "dbus_message_iter_append_basic", why) &&
               Find(m_OpenContainer, "dbus_message_iter_open_container", why) &&
               Find(m_CloseContainer, "dbus_message_iter_close_container", why) &&
               Find(m_ValidateUtf8, "dbus_validate_utf8", why);
    }

    // Notify(s app_name, u replaces_id, s app_icon, s summary, s body, as actions, a{sv} hints,
    // i expire_timeout): a new notification, no actions, no hints.
    bool Append(DBusMessage* message, const std::string& appName, const std::string& icon, const std::string& title,
                const std::string& text) {
        DBusMessageIter arguments;
        m_IterInitAppend(message, &arguments);
        const char* app = appName.c_str();
        const uint32_t replaces = 0;
        const char* iconName = icon.c_str();
        const char* summary = title.c_str();
        const char* body = text.c_str();
        const int32_t expire = EXPIRE_DEFAULT;
        // The order of these calls forms the signature and must match the one above. libdbus takes
        // the address of each value, for a string the address of its char pointer, which is why
        // every argument is a named local.
        return m_AppendBasic(&arguments, DBUS_TYPE_STRING, &app) &&
               m_AppendBasic(&arguments, DBUS_TYPE_UINT32, &replaces) &&
               m_AppendBasic(&arguments, DBUS_TYPE_STRING, &iconName) &&
               m_AppendBasic(&arguments, DBUS_TYPE_STRING, &summary) &&
               m_AppendBasic(&arguments, DBUS_TYPE_STRING, &body) && AppendEmpty(arguments, "s") &&
               AppendEmpty(arguments, "{sv}") && m_AppendBasic(&arguments, DBUS_TYPE_INT32, &expire);
    }

    // Writes an array with no elements. The element signature is still needed, as it gives the
    // array its type: "s" makes `as` and "{sv}" makes `a{sv}`.
    bool AppendEmpty(DBusMessageIter& arguments, const char* elementSignature) {
        DBusMessageIter array;
        return m_OpenContainer(&arguments, DBUS_TYPE_ARRAY, elementSignature, &array) &&
               m_CloseContainer(&arguments, &array);
    }

    void* m_Handle = nullptr;
    DBusConnection* m_Bus = nullptr;

    // Filled by Resolve and usable only while m_Handle stays loaded. decltype does not evaluate
    // its operand, so naming the functions here creates no reference for the linker.
    decltype(&dbus_error_init) m_ErrorInit = nullptr;
    decltype(&dbus_error_free) m_ErrorFree = nullptr;
    decltype(&dbus_error_is_set) m_ErrorIsSet = nullptr;
    decltype(&dbus_bus_get) m_BusGet = nullptr;
    decltype(&dbus_connection_set_exit_on_disconnect) m_SetExitOnDisconnect = nullptr;
    decltype(&dbus_connection_unref) m_ConnectionUnref = nullptr;
    decltype(&dbus_connection_send) m_Send = nullptr;
    decltype(&dbus_connection_flush) m_Flush = nullptr;
    decltype(&dbus_message_new_method_call) m_NewMethodCall = nullptr;
    decltype(&dbus_message_set_no_reply) m_SetNoReply = nullptr;
    decltype(&dbus_message_unref) m_MessageUnref = nullptr;
    decltype(&dbus_message_iter_init_append) m_IterInitAppend = nullptr;
    decltype(&dbus_message_iter_append_basic) m_AppendBasic = nullptr;
    decltype(&dbus_message_iter_open_container) m_OpenContainer = nullptr;
    decltype(&dbus_message_iter_close_container) m_CloseContainer = nullptr;
    decltype(&dbus_validate_utf8) m_ValidateUtf8 = nullptr;
};

DesktopNotifier::DesktopNotifier(std::string library) : m_Library(std::move(library)) {}
// Defaulted here rather than in the header because destroying the unique_ptr's Connection needs
// the complete type, which only this file has.
DesktopNotifier::DesktopNotifier(DesktopNotifier&&) noexcept = default;
DesktopNotifier& DesktopNotifier::operator=(DesktopNotifier&&) noexcept = default;
DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::Show(std::string_view appName, std::string_view icon, std::string_view title,
                           std::string_view text) {
    if (m_Unavailable) {
        return false;
    }
    if (m_Connection == nullptr) {
        // Held locally until Open succeeds, so a failure destroys it and releases whatever was
        // already loaded.
        auto connection = std::make_unique<Connection>();
        std::string why;
        if (!connection->Open(m_Library, why)) {
            Log::Info("Desktop notifications unavailable: {}", why);
            m_Unavailable = true;
            return false;
        }
        m_Connection = std::move(connection);
    }
    // The views need not end in a zero byte, but libdbus takes C strings, hence the copies.
    if (!m_Connection->Notify(std::string(appName), std::string(icon), std::string(title), std::string(text))) {
        Log::Warning("Desktop notification \"{}\" could not be sent", title);
        return false;
    }
    return true;
}

} // namespace engine
