#pragma once

#include "core/WeaponEnums.h"

#include "engine/audio/ClipLibrary.h"

#include <string>

namespace bulwark {

/// The weapon-handling sounds heard during a reload, synthesised per weapon class group: a light
/// slide for handguns, a pump for shotguns, a bolt worked by hand for sniper rifles, a feed cover
/// slammed for machine guns, and so on. Clip names "equip_<group>_<1..VARIANTS>".
class HandlingSounds {
public:
    HandlingSounds() = delete;

    static constexpr int VARIANTS = 2;

    /// The clip name of `variant` (1..VARIANTS) of `group` (HANDGUN..MG).
    [[nodiscard]] static std::string ClipName(WeaponClassGroup group, int variant);
    /// Synthesises every group's clips into `library`.
    static void AddTo(engine::ClipLibrary& library);
};

} // namespace bulwark
