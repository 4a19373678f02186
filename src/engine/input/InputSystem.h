#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

/// Turns the queued input events into this frame's Input state at the start of each frame, then
/// moves the on-screen joysticks, so every OnFrame sees the same input. Add one to the Engine; it
/// resets the Input state when made and when destroyed.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnInput() override;
};

} // namespace engine
