/*
 * Holds one process-wide table of layer names and turns names into layer numbers and bit masks.
 * SetLayerName is its one writer after set-up and keeps non-empty names unique, which lets
 * NameToLayer return the first match. GetMask builds on NameToLayer, so a mask reflects the names
 * as they stand at the call and has to be taken after the layers are named.
 */
#include "engine/physics/LayerMask.h"

#include "engine/platform/Log.h"

#include <array>
#include <set>

namespace engine {
namespace {

// Built on the first call, so the table is ready even for code that runs during static
// initialisation.
std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
    static std::array<std::string, LayerMask::LAYER_COUNT> names = [] {
        std::array<std::string, LayerMask::LAYER_COUNT> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

} // namespace

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        Log::Error("Layer {} cannot be named \"{}\": layers are 0..31", layer, name);
        return false;
    }
    if (!name.empty()) {
        const int existing = NameToLayer(name);
        // Giving a layer the name it already has is allowed.
        if (existing >= 0 && existing != layer) {
            Log::Error("Layer {} cannot be named \"{}\": layer {} already has that name", layer, name, existing);
            return false;
        }
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        return {};
    }
    // The view points into the table, so it holds only until this layer is renamed.
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // With names on layers 0 and 3 the mask is 1 | 8 = 9.
            mask |= Bit(layer);
            continue;
        }
        // A misspelt layer name silently masks nothing; say so once per name.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) {
            Log::Warning("Layer mask: no layer is named \"{}\"", name);
        }
    }
    return mask;
}

} // namespace engine
