#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace bulwark {

class EventManager;

namespace detail {
struct EventEntry;
}

/// One listener on the event bus, removed when the subscription is reset, assigned over or
/// destroyed (`EventManager::Subscribe` makes it). Held as a member by the owner of the handler: it
/// is reset where the listener stops, and the destructor covers the owner going away. It removes
/// exactly the listener it added, also when that listener was already removed, the bus was cleared,
/// or it is reset from inside that listener's own call (the running delivery still ends as it
/// began, see `EventManager`). Main thread only; defined with the bus, in EventManager.cpp.
class EventSubscription {
public:
    EventSubscription() noexcept = default;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    ~EventSubscription() { Reset(); }

    /// Removes the listener, if this still holds one.
    void Reset() noexcept;
    /// True from the subscribe until the reset, also if the listener went another way meanwhile
    /// (a bus reset, a `RemoveListener` of an equal one).
    [[nodiscard]] explicit operator bool() const noexcept { return m_Entry != nullptr; }

private:
    friend class EventManager;
    struct Added {
        detail::EventEntry* entry = nullptr; ///< null when the add was refused
        std::uint64_t serial = 0;
    };
    explicit EventSubscription(Added added) noexcept : m_Entry(added.entry), m_Serial(added.serial) {}

    detail::EventEntry* m_Entry = nullptr; ///< entries live for the whole run
    std::uint64_t m_Serial = 0;
};

/// Up to N subscriptions made and ended together (added in OnEnable, reset in OnDisable...):
/// `m_Listeners = {EventManager::Subscribe(...), EventManager::Subscribe(...)};`. Assigning over
/// held subscriptions resets them after the new ones were added.
template <std::size_t N>
class EventSubscriptions {
public:
    EventSubscriptions() noexcept = default;
    /// Implicit, so that a braced list of `Subscribe` results assigns.
    template <typename... S>
        requires(sizeof...(S) >= 1 && sizeof...(S) <= N && (std::same_as<S, EventSubscription> && ...))
    EventSubscriptions(S&&... subscriptions) noexcept : m_Items{std::move(subscriptions)...} {}

    /// Removes every held listener.
    void Reset() noexcept {
        for (EventSubscription& subscription : m_Items) {
            subscription.Reset();
        }
    }
    /// True while any subscription is held.
    [[nodiscard]] explicit operator bool() const noexcept {
        for (const EventSubscription& subscription : m_Items) {
            if (subscription) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<EventSubscription, N> m_Items{};
};

} // namespace bulwark
