#pragma once

#include "engine/routine/Routine.h"

namespace bulwark {

/// A part of a window (a store list, a stats panel) that the window initialises and refreshes.
/// Implemented by components on the window's direct children.
class IUIWindowComponent {
public:
    virtual void Refresh() = 0;
    /// Runs once while the window initialises; the window waits for it.
    virtual engine::Routine Init() = 0;
    virtual void Close() = 0;

protected:
    ~IUIWindowComponent() = default;
};

} // namespace bulwark
