#pragma once

#include <memory>

namespace engine {

/// Base of everything a Handle can point at: owns the token whose expiry marks destruction.
class Lifetime {
public:
    Lifetime() : m_Token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// The token handles observe; it expires when the object is destroyed.
    [[nodiscard]] const std::shared_ptr<void>& LifetimeToken() const noexcept { return m_Token; }

protected:
    ~Lifetime() = default;
    /// Called by the owner right before the object goes away: every handle resolves to nothing from now on.
    void EndLifetime() noexcept { m_Token.reset(); }

private:
    std::shared_ptr<void> m_Token;
};

/// A weak reference to a `Lifetime` (a scene object, a component, or a plain object that derives from
/// it) that resolves to nullptr once it is destroyed. Keep one wherever a reference lives across
/// frames (a target, an owner, a listener).
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : m_Object(object) { // NOLINT: implicit by design, like a pointer
        if (object) {
            m_Token = object->LifetimeToken();
        }
    }
    Handle(T& object) : Handle(&object) {} // NOLINT

    template <typename U>
    Handle(const Handle<U>& other) : m_Object(other.Get()) { // NOLINT: upcast
        if (m_Object) {
            m_Token = m_Object->LifetimeToken();
        }
    }

    /// The object, or nullptr once it has been destroyed (or if the handle is empty).
    [[nodiscard]] T* Get() const noexcept { return m_Token.expired() ? nullptr : m_Object; }
    [[nodiscard]] T* operator->() const noexcept { return Get(); }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept {
        m_Object = nullptr;
        m_Token.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.Get() == b.Get(); }

private:
    T* m_Object = nullptr;
    std::weak_ptr<void> m_Token;
};

template <typename T>
[[nodiscard]] Handle<T> HandleTo(T& object) {
    return Handle<T>(object);
}

} // namespace engine
