#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace bulwark {

/// A component of which one instance serves the whole game: on creation, when another instance
/// already exists, the newcomer destroys itself; otherwise it becomes `Instance()`.
/// Derive as `class AnalyticsSender : public SingletonBehaviour<AnalyticsSender>`.
template <typename T>
class SingletonBehaviour : public engine::Component {
public:
    /// The live instance, or nullptr (also once it has been destroyed).
    [[nodiscard]] static T* Instance() noexcept { return s_Instance.Get(); }

protected:
    void OnCreate() override {
        T* const self = static_cast<T*>(this);
        T* const existing = s_Instance.Get();
        if (existing != nullptr && existing != self) {
            engine::Engine::Get().Destroy(*this);
            return;
        }
        s_Instance = engine::Handle<T>(self);
    }

private:
    static inline engine::Handle<T> s_Instance;
};

} // namespace bulwark
