#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added (a button's onClick, a designer
/// callback list). Invoke calls the listeners present when it starts: listeners added or removed
/// by a listener take effect from the next Invoke. A listener may carry a label saying what it does
/// ("UIManager.OnBackButtonClicked", "UI_CANVAS_TRANSITION SETTINGS_CANVAS") so that tools and
/// tests can read what a control is bound to.
template <typename... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Identifies one added listener; 0 is never used.
    using ListenerId = std::uint64_t;

    /// Adds a listener (an empty function is ignored and gets id 0); returns its id.
    ListenerId AddListener(Listener listener, std::string label = {}) {
        if (!listener) {
            return 0;
        }
        const ListenerId id = ++m_LastId;
        m_Listeners.push_back({id, std::make_shared<Listener>(std::move(listener)), std::move(label)});
        return id;
    }
    /// Removes the listener with that id; false when there is none.
    bool RemoveListener(ListenerId id) {
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
            if (it->Id == id) {
                m_Listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() noexcept { m_Listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const noexcept { return m_Listeners.size(); }
    /// The labels of the labelled listeners, in call order.
    [[nodiscard]] std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Entry& entry : m_Listeners) {
            if (!entry.Label.empty()) {
                labels.push_back(entry.Label);
            }
        }
        return labels;
    }

    /// Calls every listener in order.
    void Invoke(Args... args) const {
        if (m_Listeners.empty()) {
            return;
        }
        // A snapshot keeps each function alive even if a listener clears the list.
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(m_Listeners.size());
        for (const Entry& entry : m_Listeners) {
            snapshot.push_back(entry.Function);
        }
        for (const auto& function : snapshot) {
            (*function)(args...);
        }
    }

private:
    struct Entry {
        ListenerId Id;
        std::shared_ptr<Listener> Function;
        std::string Label;
    };
    std::vector<Entry> m_Listeners;
    ListenerId m_LastId = 0;
};

} // namespace engine
