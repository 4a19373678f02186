/*
 * Turns clip names from weapon data into clips of the shared GameSounds library. Resolve runs each
 * name through Find and drops the missing ones; ShotClips and ImpactClips build on it, the first
 * adding a class-based fallback and the second a cache.
 */
#include "effects/CombatSounds.h"

#include "audio/GameSounds.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace bulwark {

const engine::ClipLibrary& CombatSounds::Library() { return GameSounds::Library(); }

engine::AudioClipPtr CombatSounds::Find(std::string_view name) {
    const engine::ClipLibrary& library = Library();
    if (library.Has(name)) {
        return library.Get(name);
    }
    // Data names clips in upper case ("DRY_FIRE"); the library's names are lower case.
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF. DRY_FIRE becomes dry_fire.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return library.Has(lower) ? library.Get(lower) : nullptr;
}

std::vector<engine::AudioClipPtr> CombatSounds::Resolve(const std::vector<std::string>& names) {
    std::vector<engine::AudioClipPtr> clips;
    clips.reserve(names.size());
    for (const std::string& name : names) {
        if (engine::AudioClipPtr clip = Find(name)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

std::vector<engine::AudioClipPtr> CombatSounds::ShotClips(const std::vector<std::string>& names,
                                                          WeaponClassGroup group) {
    std::vector<engine::AudioClipPtr> clips = Resolve(names);
    // The fallback applies only when no name resolves: one match out of three names gives a single
    // clip and no class gunshots.
    if (clips.empty()) {
        clips = Library().Gunshots(GunshotKindOf(group));
    }
    return clips;
}

const std::vector<engine::AudioClipPtr>& CombatSounds::ImpactClips(int weaponID, const std::vector<std::string>& names) {
    static std::map<int, std::vector<engine::AudioClipPtr>> cache;
    auto found = cache.find(weaponID);
    // Only the first call for a weaponID uses names; later calls get the stored list, even an
    // empty one. Map nodes stay put, so returned references survive later insertions.
    if (found == cache.end()) {
        found = cache.emplace(weaponID, Resolve(names)).first;
    }
    return found->second;
}

engine::GunshotKind CombatSounds::GunshotKindOf(WeaponClassGroup group) noexcept {
    switch (group) {
    case WeaponClassGroup::HANDGUN: return engine::GunshotKind::Handgun;
    case WeaponClassGroup::SHOTGUN: return engine::GunshotKind::Shotgun;
    case WeaponClassGroup::SMG: return engine::GunshotKind::Smg;
    case WeaponClassGroup::ASSAULT_RIFLE: return engine::GunshotKind::AssaultRifle;
    case WeaponClassGroup::SNIPER_RIFLE: return engine::GunshotKind::Sniper;
    case WeaponClassGroup::MG: return engine::GunshotKind::MachineGun;
    case WeaponClassGroup::COUNT: break;
    }
    // Reached by COUNT and by values outside the enum.
    return engine::GunshotKind::AssaultRifle;
}

} // namespace bulwark
