#pragma once

#include "core/WeaponEnums.h"

#include "engine/audio/ClipLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// The sounds the player's weapon and its impacts play, looked up by name in the synthesised clip
/// library (made on first use and kept for the program's life).
class CombatSounds {
public:
    CombatSounds() = delete;

    [[nodiscard]] static const engine::ClipLibrary& Library();
    /// The clip of that name, or nullptr (quietly) when the library has none.
    [[nodiscard]] static engine::AudioClipPtr Find(std::string_view name);
    /// The named clips that exist, in order.
    [[nodiscard]] static std::vector<engine::AudioClipPtr> Resolve(const std::vector<std::string>& names);
    /// The shot clips of a weapon: its own names where they exist, else the class group's gunshots.
    [[nodiscard]] static std::vector<engine::AudioClipPtr> ShotClips(const std::vector<std::string>& names,
                                                                     WeaponClassGroup group);
    /// A weapon's own impact sounds (its `weaponHitImpactSounds` that exist), resolved once per entry.
    [[nodiscard]] static const std::vector<engine::AudioClipPtr>& ImpactClips(int weaponID,
                                                                              const std::vector<std::string>& names);
    /// The library's gunshot kind of a class group.
    [[nodiscard]] static engine::GunshotKind GunshotKindOf(WeaponClassGroup group) noexcept;
};

} // namespace bulwark
