#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

#include <string>

namespace bulwark {

/// Adds a `label`led click listener to `button` that calls `target.*method` while the target exists
/// (a button may outlive the component it is bound to); returns the listener's id.
template <typename T>
engine::Button::ButtonClickedEvent::ListenerId BindClick(engine::Button& button, T& target, void (T::*method)(),
                                                         std::string label) {
    const engine::Handle<T> bound(target);
    return button.OnClick().AddListener(
        [bound, method] {
            if (T* object = bound.Get()) {
                (object->*method)();
            }
        },
        std::move(label));
}

} // namespace bulwark
