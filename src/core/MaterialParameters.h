#pragma once

#include <string_view>

namespace bulwark {

class MaterialParameters {
public:
    /// The reticle texture of a sight's material.
    static constexpr std::string_view RETICLE_TEXTURE_PARAMETER = "_ReticleMap";
};

} // namespace bulwark
