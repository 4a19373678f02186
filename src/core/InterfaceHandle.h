#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <concepts>

namespace bulwark {

/// A handle to a component seen through an interface it implements: resolves to nullptr once the
/// component is destroyed. It lets a lower layer hold a higher one's component without naming its
/// class (the interface belongs to the lower layer).
template <typename I>
class InterfaceHandle {
public:
    InterfaceHandle() = default;
    template <typename C>
        requires std::derived_from<C, engine::Component> && std::derived_from<C, I>
    InterfaceHandle(C* component) : m_Owner(component), m_Interface(component) {} // NOLINT: like a pointer

    /// The interface, or nullptr once its component has been destroyed (or if the handle is empty).
    [[nodiscard]] I* Get() const noexcept { return m_Owner.Get() != nullptr ? m_Interface : nullptr; }
    [[nodiscard]] I* operator->() const noexcept { return Get(); }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept {
        m_Owner.Reset();
        m_Interface = nullptr;
    }

private:
    engine::Handle<engine::Component> m_Owner;
    I* m_Interface = nullptr;
};

} // namespace bulwark
