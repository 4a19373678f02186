#include "core/EventManager.h"

#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <unordered_map>

namespace bulwark {

bool ListenerKey::operator==(const ListenerKey& other) const noexcept {
    return owner == other.owner && handlerBytes == other.handlerBytes &&
           (handlerType == other.handlerType ||
            (handlerType != nullptr && other.handlerType != nullptr && *handlerType == *other.handlerType));
}

bool PayloadSignature::operator==(const PayloadSignature& other) const noexcept {
    if (count != other.count) {
        return false;
    }
    for (std::uint8_t i = 0; i < count; ++i) {
        if (types[i] != other.types[i] && *types[i] != *other.types[i]) {
            return false;
        }
    }
    return true;
}

std::string PayloadSignature::ToString() const {
    std::string text = "(";
    for (std::uint8_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ", ";
        }
        int status = 0;
        char* readable = abi::__cxa_demangle(types[i]->name(), nullptr, nullptr, &status);
        text += status == 0 && readable != nullptr ? readable : types[i]->name();
        std::free(readable);
    }
    text += ")";
    return text;
}

using Listener = EventManager::Listener;

namespace {

// A listener list shared between the entry and the deliveries that run over it. A change while a
// delivery holds the list makes the entry a fresh copy; the old one dies with its last delivery.
// Without a delivery in progress the list changes in place, so lists are copied only when needed.
struct ListenerList {
    std::vector<Listener> items;
    int deliveries = 0;
    bool detached = false;
};

} // namespace

namespace detail {

struct EventEntry {
    ListenerList* list = new ListenerList();
    PayloadSignature signature;

    EventEntry() = default;
    EventEntry(const EventEntry&) = delete;
    EventEntry& operator=(const EventEntry&) = delete;
    ~EventEntry() {
        if (list->deliveries == 0) {
            delete list;
        } else {
            list->detached = true;
        }
    }

    ListenerList& Writable() {
        if (list->deliveries > 0) {
            auto* copy = new ListenerList{list->items, 0, false};
            list->detached = true;
            list = copy;
        }
        return *list;
    }
};

} // namespace detail

namespace {

using Entry = detail::EventEntry;

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

// Equality of two short texts without a library call: event names are a few dozen characters.
bool SameText(std::string_view a, std::string_view b) noexcept {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    const auto word = [](const char* p) {
        std::uint64_t value;
        std::memcpy(&value, p, sizeof(value));
        return value;
    };
    std::uint64_t difference = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        difference |= word(a.data() + i) ^ word(b.data() + i);
    }
    // The last, possibly overlapping, word covers the tail.
    difference |= word(a.data() + size - 8) ^ word(b.data() + size - 8);
    return difference == 0;
}

// A string-keyed map of entries with a small look-aside cache in front of it. Event names are
// nearly always the catalogue's constants, whose characters sit at one address for the whole run;
// the cache maps that address to the entry and confirms the hit by comparing the text, so a raise
// with a constant skips hashing the name. Any other string still finds its entry through the map.
// Entries are never erased (map nodes keep their addresses), so a cached entry and the entry a
// subscription holds stay valid.
class EntryMap {
public:
    [[nodiscard]] Entry* Find(std::string_view name) {
        Slot& slot = m_Cache[SlotIndex(name)];
        if (slot.data == name.data() && slot.entry != nullptr && SameText(*slot.key, name)) [[likely]] {
            return slot.entry;
        }
        const auto found = m_Map.find(name);
        if (found == m_Map.end()) {
            return nullptr;
        }
        slot = Slot{name.data(), &found->first, &found->second};
        return &found->second;
    }

    [[nodiscard]] Entry& GetOrCreate(std::string_view name) {
        if (Entry* entry = Find(name)) {
            return *entry;
        }
        return m_Map.try_emplace(std::string(name)).first->second;
    }

    void RemoveAllListeners() {
        for (auto& [name, entry] : m_Map) {
            entry.Writable().items.clear();
        }
    }

private:
    static constexpr std::size_t CACHE_SLOTS = 256;

    struct Slot {
        const char* data = nullptr;
        const std::string* key = nullptr;
        Entry* entry = nullptr;
    };

    static std::size_t SlotIndex(std::string_view name) noexcept {
        const auto address = reinterpret_cast<std::uintptr_t>(name.data());
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 56) & (CACHE_SLOTS - 1);
    }

    std::array<Slot, CACHE_SLOTS> m_Cache{};
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> m_Map;
};

// Both maps are created on first use and live for the whole run.
// The bus lives for the whole run, past static destruction: listeners held by other statics may
// still unregister while the program exits.
EntryMap& UnparametrizedEvents() {
    static EntryMap* map = new EntryMap();
    return *map;
}
EntryMap& Events() {
    static EntryMap* map = new EntryMap();
    return *map;
}

Entry& EntryFor(EntryMap& map, std::string_view name) { return map.GetOrCreate(name); }

Entry* FindEntry(EntryMap& map, std::string_view name) { return map.Find(name); }

template <typename Match>
void RemoveLast(Entry& entry, Match matches) {
    const auto& items = entry.list->items;
    const auto found = std::find_if(items.rbegin(), items.rend(), matches);
    if (found == items.rend()) {
        return;
    }
    const auto index = static_cast<std::ptrdiff_t>(items.size()) - 1 - (found - items.rbegin());
    auto& writable = entry.Writable().items;
    writable.erase(writable.begin() + index);
}

void RemoveLastEqual(Entry& entry, const ListenerKey& key) {
    RemoveLast(entry, [&](const Listener& listener) { return listener.key == key; });
}

// Serials are never reused, so a subscription whose listener is gone finds nothing to remove.
std::uint64_t NextSerial() noexcept {
    static std::uint64_t last = 0;
    return ++last;
}

// Appends `listener` and returns its serial.
std::uint64_t Append(Entry& entry, Listener listener) {
    listener.serial = NextSerial();
    const std::uint64_t serial = listener.serial;
    entry.Writable().items.push_back(std::move(listener));
    return serial;
}

// Holds the list for the length of one delivery, also when a listener throws.
class DeliveryGuard {
public:
    explicit DeliveryGuard(ListenerList* list) noexcept : m_List(list) { ++m_List->deliveries; }
    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;
    ~DeliveryGuard() {
        if (--m_List->deliveries == 0 && m_List->detached) {
            delete m_List;
        }
    }

private:
    ListenerList* m_List;
};

void Deliver(ListenerList* list, void* const* args) {
    const DeliveryGuard guard(list);
    for (const Listener& listener : list->items) {
        listener.invoke(listener, args);
    }
}

} // namespace

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : m_Entry(std::exchange(other.m_Entry, nullptr)), m_Serial(other.m_Serial) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        m_Entry = std::exchange(other.m_Entry, nullptr);
        m_Serial = other.m_Serial;
    }
    return *this;
}

void EventSubscription::Reset() noexcept {
    if (detail::EventEntry* entry = std::exchange(m_Entry, nullptr)) {
        EventManager::RemoveSubscribed(*entry, m_Serial);
    }
}

EventManager::Added EventManager::AddUnparametrized(std::string_view name, Listener listener) {
    Entry& entry = EntryFor(UnparametrizedEvents(), name);
    return {&entry, Append(entry, std::move(listener))};
}

void EventManager::RemoveUnparametrized(std::string_view name, const ListenerKey& key) {
    if (Entry* entry = FindEntry(UnparametrizedEvents(), name)) {
        RemoveLastEqual(*entry, key);
    }
}

EventManager::Added EventManager::AddParametrized(std::string_view name,
                                                  const PayloadSignature& signature,
                                                  Listener listener) {
    Entry& entry = EntryFor(Events(), name);
    if (entry.list->items.empty()) {
        entry.signature = signature;
    } else if (!(entry.signature == signature)) {
        engine::Log::Error("Incompatible delegate types to combine");
        return {};
    }
    return {&entry, Append(entry, std::move(listener))};
}

void EventManager::RemoveParametrized(std::string_view name, const PayloadSignature& signature,
                                      const ListenerKey& key) {
    Entry* entry = FindEntry(Events(), name);
    if (entry == nullptr || entry->list->items.empty()) {
        return;
    }
    if (!(entry->signature == signature)) {
        engine::Log::Error("Incompatible delegate types to remove");
        return;
    }
    RemoveLastEqual(*entry, key);
}

void EventManager::RemoveSubscribed(detail::EventEntry& entry, std::uint64_t serial) noexcept {
    RemoveLast(entry, [serial](const Listener& listener) { return listener.serial == serial; });
}

void EventManager::DeliverUnparametrized(std::string_view name) {
    const Entry* entry = FindEntry(UnparametrizedEvents(), name);
    if (entry == nullptr || entry->list->items.empty()) {
        return;
    }
    Deliver(entry->list, nullptr);
}

void EventManager::DeliverParametrized(std::string_view name, const PayloadSignature& signature,
                                       void* const* args) {
    const Entry* found = FindEntry(Events(), name);
    if (found == nullptr || found->list->items.empty()) {
        return;
    }
    const Entry& entry = *found;
    if (!(entry.signature == signature)) [[unlikely]] {
        // Raiser and listeners disagree on the catalogue's payload: a programming error. Delivering
        // would hand the listeners values of the wrong type, so the raise is refused.
        engine::Log::ErrorWithStack("Event {} raised with payload {} but its listeners take {}", name,
                                    signature.ToString(), entry.signature.ToString());
        return;
    }
    Deliver(entry.list, args);
}

void EventManager::NotifyErased(std::string_view name, const PayloadSignature& signature,
                                std::span<void* const> args) {
    if (signature.count == 0) {
        DeliverUnparametrized(name);
    } else if (args.size() == signature.count) {
        DeliverParametrized(name, signature, args.data());
    }
}

const PayloadSignature* EventManager::ListenerSignature(std::string_view name) {
    const Entry* entry = FindEntry(Events(), name);
    if (entry == nullptr || entry->list->items.empty()) {
        return nullptr;
    }
    return &entry->signature;
}

std::size_t EventManager::ListenerCount(std::string_view name, bool withPayload) {
    const Entry* entry = FindEntry(withPayload ? Events() : UnparametrizedEvents(), name);
    return entry != nullptr ? entry->list->items.size() : 0;
}

void EventManager::ResetForTesting() {
    UnparametrizedEvents().RemoveAllListeners();
    Events().RemoveAllListeners();
}

} // namespace bulwark
