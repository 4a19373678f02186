#pragma once

#include "engine/math/Math.h"

#include <array>

namespace bulwark {

/// The marker colours shared by every slot and the drag preview.
class TurretSelectionColours {
public:
    static constexpr int WHITE = 0;  ///< outside a drag and a selection
    static constexpr int GREEN = 1;  ///< free during a drag, selected, just sold
    static constexpr int YELLOW = 2; ///< occupied during a drag
    static constexpr int RED = 3;    ///< the preview over no slot

    static constexpr std::array<engine::Vec4, 4> Colours = {{
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.2f, 0.85f, 0.3f, 1.0f},
        {1.0f, 0.85f, 0.15f, 1.0f},
        {0.9f, 0.2f, 0.2f, 1.0f},
    }};
};

} // namespace bulwark
