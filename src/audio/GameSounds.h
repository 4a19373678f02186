#pragma once

#include "audio/Soundtrack.h"

#include "engine/audio/ClipLibrary.h"

#include <filesystem>
#include <string_view>

namespace bulwark {

/// The game's synthesised clip library, made on first use and kept for the program's life, so
/// that every subsystem plays from one copy: the engine's clips, the turrets' own, the weapon
/// handling's and, once added at start-up, the soundtrack.
class GameSounds {
public:
    GameSounds() = delete;

    /// The turrets' clips. Their peaks leave headroom: many play at once in a heavy wave.
    /// A rotary gun firing, a seamless loop.
    static constexpr std::string_view TURRET_GUN_LOOP = "turret_gun_loop";
    /// The rotary gun's barrels spinning down, with the echo of the last burst.
    static constexpr std::string_view TURRET_GUN_TAIL = "turret_gun_tail";
    /// A cannon's deep boom and its breech.
    static constexpr std::string_view TURRET_CANNON_FIRE = "turret_cannon_fire";
    /// An electric zap and the whoosh of a propelled bolt.
    static constexpr std::string_view TURRET_BOLT_FIRE = "turret_bolt_fire";
    /// A guided missile leaving its rail.
    static constexpr std::string_view TURRET_ROCKET_LAUNCH = "turret_rocket_launch";
    /// One missile of a swarm: a short hiss, played many times in quick succession.
    static constexpr std::string_view TURRET_SWARM_LAUNCH = "turret_swarm_launch";
    /// A missile's or shell's impact.
    static constexpr std::string_view TURRET_EXPLOSION = "turret_explosion";
    /// A turret set down on its slot: a metallic clank and the ratchet of its mount.
    static constexpr std::string_view TURRET_PLACE = "turret_place";

    [[nodiscard]] static const engine::ClipLibrary& Library();
    /// Adds the music and ambiance (see Soundtrack::AddTo). Main thread, at start-up, before
    /// anything plays them.
    static Soundtrack::Report AddSoundtrack(const Soundtrack& soundtrack, const std::filesystem::path& cacheFolder);

private:
    [[nodiscard]] static engine::ClipLibrary& Sounds();
};

} // namespace bulwark
