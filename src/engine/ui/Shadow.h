#pragma once

#include "engine/ui/TextEffect.h"

namespace engine {

/// A drop shadow under the object's Text: one copy moved by EffectDistance (default one unit right
/// and one down).
class Shadow : public TextEffect {
public:
    [[nodiscard]] std::span<const Vec2> Directions() const noexcept override { return DIRECTIONS; }

private:
    static constexpr Vec2 DIRECTIONS[] = {{1.0f, 1.0f}};
};

} // namespace engine
