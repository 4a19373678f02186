#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 physics layers by name and masks over them. Layer 0 is "Default"; the game names the
/// others at start-up (SetLayerName) and code then turns names into numbers and masks.
class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;
    /// Every layer.
    static constexpr std::uint32_t ALL = 0xFFFFFFFFu;
    /// No layer.
    static constexpr std::uint32_t NONE = 0u;

    /// Names layer `layer` (0..31). An empty name clears it. A name already used by another layer
    /// is refused with an error in the log, so lookups stay unambiguous. Main thread only.
    static bool SetLayerName(int layer, std::string name);
    /// The layer named `name`, or -1 when none has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of `layer`, empty for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string_view LayerToName(int layer);
    /// The single-bit mask of `layer` (0 for an out-of-range layer).
    [[nodiscard]] static constexpr std::uint32_t Bit(int layer) noexcept {
        return layer >= 0 && layer < LAYER_COUNT ? (1u << layer) : 0u;
    }
    /// The union of the named layers; unknown names add nothing (and are reported once each).
    [[nodiscard]] static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    [[nodiscard]] static std::uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// True when `mask` contains `layer`.
    [[nodiscard]] static constexpr bool Contains(std::uint32_t mask, int layer) noexcept {
        return (mask & Bit(layer)) != 0u;
    }
};

} // namespace engine
