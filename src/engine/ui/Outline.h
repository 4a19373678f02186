#pragma once

#include "engine/ui/TextEffect.h"

namespace engine {

/// An outline around the object's Text: eight copies, EffectDistance away along both axes and the
/// diagonals (the sign of the distance does not matter).
class Outline : public TextEffect {
public:
    [[nodiscard]] std::span<const Vec2> Directions() const noexcept override { return DIRECTIONS; }

private:
    static constexpr Vec2 DIRECTIONS[] = {{1.0f, 1.0f},   {0.0f, 1.0f},  {-1.0f, 1.0f}, {-1.0f, 0.0f},
                                          {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 0.0f}};
};

} // namespace engine
