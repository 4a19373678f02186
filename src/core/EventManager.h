#pragma once

#include "core/ButtonTriggerType.h"
#include "core/EventSubscription.h"
#include "core/EventTracer.h"
#include "core/events/AchievementEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include <glm/vec3.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bulwark {

// Payload types that later subsystems own. The typed shortcuts below name them through a template
// parameter, so they compile once the type is complete where the shortcut is called.
class Zombie;
class Weapon;
class WeaponInfo;
class Achievement;

/// Identity of a listener: the owning object and the handler. Two listeners are equal when both
/// match, so an owner removes exactly the listener it added, even with several handlers on one name.
struct ListenerKey {
    const void* owner = nullptr;
    const std::type_info* handlerType = nullptr;  ///< type of the handler (member pointer, function, tag)
    std::array<unsigned char, 16> handlerBytes{}; ///< the handler's value

    [[nodiscard]] bool operator==(const ListenerKey& other) const noexcept;
};

/// Handler identity for callables that are not member functions (tests, small adaptors): an owner
/// keeps several callables on one name apart by giving each its own id.
enum class HandlerId : std::uint32_t {};

/// The payload types of one listener list, by their decayed types; at most two.
struct PayloadSignature {
    std::uint8_t count = 0;
    std::array<const std::type_info*, 2> types{};

    [[nodiscard]] bool operator==(const PayloadSignature& other) const noexcept;
    /// Readable form for error messages, e.g. "(int, float)".
    [[nodiscard]] std::string ToString() const;

    template <typename... Args>
    [[nodiscard]] static const PayloadSignature& Of() {
        static_assert(sizeof...(Args) <= 2, "events carry at most two payload values");
        static const PayloadSignature signature{static_cast<std::uint8_t>(sizeof...(Args)),
                                                {&typeid(std::decay_t<Args>)...}};
        return signature;
    }
};

/// The string-keyed event bus. Main thread only; delivery is synchronous.
///
/// Names with no payload and names with payloads live in separate name spaces. A raise delivers to
/// the list as it was when the raise began; listeners added or removed meanwhile count from the next
/// raise. An exception thrown by a listener ends that delivery and reaches the raiser.
class EventManager {
public:
    struct Listener {
        ListenerKey key;
        std::uint64_t serial = 0; ///< unique for the run; what a subscription removes
        void (*invoke)(const Listener& self, void* const* args) = nullptr;
        std::shared_ptr<void> callable; ///< set for callables that are not member functions
    };

    EventManager() = delete;

    // ---- no payload -------------------------------------------------------------------------

    /// Appends `owner->handler` to the listeners of `name` (no payload).
    template <typename Obj, typename Cls>
        requires std::derived_from<Obj, Cls>
    static void AddListener(std::string_view name, Obj* owner, void (Cls::*handler)()) {
        AddUnparametrized(name, MakeMember<Cls>(static_cast<Cls*>(owner), handler));
    }
    /// Removes the most recently added listener equal to `owner->handler` (no payload).
    template <typename Obj, typename Cls>
        requires std::derived_from<Obj, Cls>
    static void RemoveListener(std::string_view name, Obj* owner, void (Cls::*handler)()) {
        RemoveUnparametrized(name, MemberKey(static_cast<Cls*>(owner), handler));
    }

    // ---- one or two payload values ----------------------------------------------------------

    /// Appends `owner->handler` to the listeners of `name`; the payload types are the handler's.
    template <typename Obj, typename Cls, typename... Params>
        requires(std::derived_from<Obj, Cls> && sizeof...(Params) >= 1 && sizeof...(Params) <= 2)
    static void AddListener(std::string_view name, Obj* owner, void (Cls::*handler)(Params...)) {
        AddParametrized(name, PayloadSignature::Of<Params...>(),
                        MakeMember<Cls, Params...>(static_cast<Cls*>(owner), handler));
    }
    template <typename Obj, typename Cls, typename... Params>
        requires(std::derived_from<Obj, Cls> && sizeof...(Params) >= 1 && sizeof...(Params) <= 2)
    static void RemoveListener(std::string_view name, Obj* owner, void (Cls::*handler)(Params...)) {
        RemoveParametrized(name, PayloadSignature::Of<Params...>(),
                           MemberKey(static_cast<Cls*>(owner), handler));
    }

    // ---- callables identified by owner and id -----------------------------------------------

    /// Appends a callable taking `Args...` (none, one or two), identified by (owner, id).
    template <typename... Args, typename F>
        requires std::invocable<F&, Args...>
    static void AddListener(std::string_view name, const void* owner, HandlerId id, F&& callback) {
        Add<Args...>(name, MakeCallable<Args...>(owner, id, std::forward<F>(callback)));
    }
    /// Removes the most recently added callable listener with (owner, id) and payload `Args...`.
    template <typename... Args>
    static void RemoveListener(std::string_view name, const void* owner, HandlerId id) {
        if constexpr (sizeof...(Args) == 0) {
            RemoveUnparametrized(name, CallableKey(owner, id));
        } else {
            RemoveParametrized(name, PayloadSignature::Of<Args...>(), CallableKey(owner, id));
        }
    }

    // ---- scoped subscriptions ---------------------------------------------------------------

    /// Adds `owner->handler` to the listeners of `name` as `AddListener` does and returns the
    /// subscription that removes it. Empty when the add is refused (payload types that do not match
    /// the listeners already there).
    template <typename Obj, typename Cls, typename... Params>
        requires(std::derived_from<Obj, Cls> && sizeof...(Params) <= 2)
    [[nodiscard]] static EventSubscription Subscribe(std::string_view name, Obj* owner,
                                                     void (Cls::*handler)(Params...)) {
        return EventSubscription(
            Add<Params...>(name, MakeMember<Cls, Params...>(static_cast<Cls*>(owner), handler)));
    }
    /// Adds a callable taking `Args...` (none, one or two) and returns the subscription that
    /// removes it; the subscription is its only identity.
    template <typename... Args, typename F>
        requires std::invocable<F&, Args...>
    [[nodiscard]] static EventSubscription Subscribe(std::string_view name, F&& callback) {
        return EventSubscription(
            Add<Args...>(name, MakeCallable<Args...>(nullptr, HandlerId{}, std::forward<F>(callback))));
    }

    // ---- raising ----------------------------------------------------------------------------

    /// Calls every listener of `name` (no payload) in the order they were added.
    static void NotifyEvent(std::string_view name) {
        if (EventTracer::IsOn()) [[unlikely]] {
            EventTracer::Trace(name);
        }
        DeliverUnparametrized(name);
    }
    /// Calls every listener of `name` with `value`. T is the catalogue's payload type; components
    /// and catalogue entries are passed by reference (`NotifyEvent<Zombie&>`).
    template <typename T>
    static void NotifyEvent(std::string_view name, std::type_identity_t<T> value) {
        if (EventTracer::IsOn()) [[unlikely]] {
            EventTracer::Trace(name, value);
        }
        void* const args[1] = {ArgAddress(value)};
        DeliverParametrized(name, PayloadSignature::Of<T>(), args);
    }
    /// Calls every listener of `name` with both values.
    template <typename T, typename U>
    static void NotifyEvent(std::string_view name, std::type_identity_t<T> first,
                            std::type_identity_t<U> second) {
        if (EventTracer::IsOn()) [[unlikely]] {
            EventTracer::Trace(name, first, second);
        }
        void* const args[2] = {ArgAddress(first), ArgAddress(second)};
        DeliverParametrized(name, PayloadSignature::Of<T, U>(), args);
    }

    /// Raises `name` with type-erased payload values whose types are `signature` (used by the input
    /// script, which converts its values to the listeners' types). Traced by the caller.
    static void NotifyErased(std::string_view name, const PayloadSignature& signature,
                             std::span<void* const> args);

    /// The payload signature of the listeners of `name` when it has any (payload name space).
    [[nodiscard]] static const PayloadSignature* ListenerSignature(std::string_view name);
    /// Number of listeners of `name` in the no-payload or the payload name space.
    [[nodiscard]] static std::size_t ListenerCount(std::string_view name, bool withPayload);

    /// Removes every listener of both name spaces. For test fixtures only.
    static void ResetForTesting();

    // ---- typed shortcuts --------------------------------------------------------------------

    template <typename Z = Zombie>
    static void NotifyZombiePassedBorderEvent(Z& zombie) {
        NotifyEvent<Z&>(ZombieEvents::ZOMBIE_PASSED_BORDER, zombie);
    }
    template <typename Z = Zombie>
    static void NotifyZombieKilledEvent(Z& zombie) {
        NotifyEvent<Z&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    }
    template <typename W = Weapon>
    static void NotifyGunFireEvent(W& weapon) {
        NotifyEvent<W&>(GunEvents::GUN_FIRED, weapon);
    }
    static void NotifyGunRecoilEvent(glm::vec3 recoil) {
        NotifyEvent<glm::vec3>(GunEvents::GUN_RECOIL, recoil);
    }
    static void NotifyWaveTimerEvent(float secondsLeft) {
        NotifyEvent<float>(MissionEvents::WAVE_COUNTDOWN_TIMER_UPDATE, secondsLeft);
    }
    static void NotifyInputEvent(std::string_view name, std::string actionEvent,
                                 ButtonTriggerType triggerType) {
        NotifyEvent<std::string, ButtonTriggerType>(name, std::move(actionEvent), triggerType);
    }
    template <typename W = WeaponInfo>
    static void NotifyWeaponPurchaseCompleteEvent(W& weaponInfo, bool isGift) {
        NotifyEvent<W&, bool>(GunEvents::GUN_PURCHASED, weaponInfo, isGift);
    }
    static void NotifyKillCountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_MAX_KILL_COUNT_INCREASE, oldValue, newValue);
    }
    static void NotifyMaxReachedLevelIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_MAX_REACHED_WAVE_INCREASE, oldValue, newValue);
    }
    static void NotifyTotalEarnedMoneyAmountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE, oldValue,
                              newValue);
    }
    static void NotifyTotalSpentMoneyAmountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_TOTAL_SPENT_MONEY_AMOUNT_INCREASE, oldValue,
                              newValue);
    }
    static void NotifyMaxMoneyEarnIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_MAX_CHIP_EARN_INCREASE, oldValue, newValue);
    }
    static void NotifyMaxMoneyHeldAtOnceIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_MAX_MONEY_HELD_AT_ONCE_INCREASE, oldValue,
                              newValue);
    }
    static void NotifyWeaponBuyCountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_WEAPON_BUY_COUNT_INCREASE, oldValue, newValue);
    }
    static void NotifyTurretBuyCountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_TURRET_BUY_COUNT_INCREASE, oldValue, newValue);
    }
    static void NotifyTurretUpgradeCountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_TURRET_UPGRADE_COUNT_INCREASE, oldValue,
                              newValue);
    }
    static void NotifyTurretSellCountIncreaseEvent(int oldValue, int newValue) {
        NotifyEvent<int, int>(AchievementEvents::ON_TURRET_SELL_COUNT_INCREASE, oldValue, newValue);
    }
    template <typename A = Achievement>
    static void NotifyAchievementUnlockedEvent(A& achievement) {
        NotifyEvent<A&>(AchievementEvents::ON_ACHIEVEMENT_UNLOCKED, achievement);
    }

private:
    template <typename T>
    static void* ArgAddress(T& value) noexcept {
        return const_cast<void*>(static_cast<const void*>(std::addressof(value)));
    }
    template <typename P>
    static std::decay_t<P>& ArgAt(void* const* args, std::size_t index) noexcept {
        return *static_cast<std::decay_t<P>*>(args[index]);
    }

    template <typename Mfp>
    static ListenerKey MemberKey(const void* owner, Mfp handler) noexcept {
        static_assert(sizeof(Mfp) <= sizeof(ListenerKey::handlerBytes));
        ListenerKey key;
        key.owner = owner;
        key.handlerType = &typeid(Mfp);
        std::memcpy(key.handlerBytes.data(), &handler, sizeof(Mfp));
        return key;
    }
    static ListenerKey CallableKey(const void* owner, HandlerId id) noexcept {
        ListenerKey key;
        key.owner = owner;
        key.handlerType = &typeid(HandlerId);
        std::memcpy(key.handlerBytes.data(), &id, sizeof(id));
        return key;
    }

    template <typename Cls, typename... Params>
    static Listener MakeMember(Cls* owner, void (Cls::*handler)(Params...)) {
        Listener listener;
        listener.key = MemberKey(owner, handler);
        listener.invoke = [](const Listener& self, void* const* args) {
            using Mfp = void (Cls::*)(Params...);
            Mfp mfp;
            std::memcpy(&mfp, self.key.handlerBytes.data(), sizeof(Mfp));
            Cls* target = static_cast<Cls*>(const_cast<void*>(self.key.owner));
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (target->*mfp)(ArgAt<Params>(args, I)...);
            }(std::index_sequence_for<Params...>{});
        };
        return listener;
    }

    template <typename... Args, typename F>
    static Listener MakeCallable(const void* owner, HandlerId id, F&& callback) {
        using Stored = std::decay_t<F>;
        Listener listener;
        listener.key = CallableKey(owner, id);
        listener.callable = std::make_shared<Stored>(std::forward<F>(callback));
        listener.invoke = [](const Listener& self, void* const* args) {
            Stored& function = *static_cast<Stored*>(self.callable.get());
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                function(ArgAt<Args>(args, I)...);
            }(std::index_sequence_for<Args...>{});
        };
        return listener;
    }

    friend class EventSubscription;
    using Added = EventSubscription::Added;

    template <typename... Params>
    static Added Add(std::string_view name, Listener listener) {
        if constexpr (sizeof...(Params) == 0) {
            return AddUnparametrized(name, std::move(listener));
        } else {
            return AddParametrized(name, PayloadSignature::Of<Params...>(), std::move(listener));
        }
    }

    static Added AddUnparametrized(std::string_view name, Listener listener);
    static void RemoveUnparametrized(std::string_view name, const ListenerKey& key);
    static Added AddParametrized(std::string_view name, const PayloadSignature& signature,
                                 Listener listener);
    static void RemoveParametrized(std::string_view name, const PayloadSignature& signature,
                                   const ListenerKey& key);
    static void RemoveSubscribed(detail::EventEntry& entry, std::uint64_t serial) noexcept;
    static void DeliverUnparametrized(std::string_view name);
    static void DeliverParametrized(std::string_view name, const PayloadSignature& signature,
                                    void* const* args);
};

} // namespace bulwark
