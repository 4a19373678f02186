#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Weapon classes with their own shot sound.
enum class GunshotKind { Handgun, Shotgun, Smg, AssaultRifle, Sniper, MachineGun };
/// Surfaces with their own impact sound.
enum class ImpactSurface { Flesh, Dirt, Wood, Metal, Concrete };
/// Interface sounds; the game maps its own sound types onto these.
enum class UiSound { Click, Back, Purchase, Error, Toggle, Reward };

/// The sounds of the game, synthesised at start-up where no recorded sound exists. The same build
/// gives the same samples on every run (each clip is seeded by its name).
///
/// Clip names (variants numbered from 1):
/// - "gunshot_<handgun|shotgun|smg|assault_rifle|sniper|machine_gun>_<1..GUNSHOT_VARIANTS>"
/// - "dry_fire", "reload_mag_out", "reload_mag_in", "reload_bolt"
/// - "impact_<flesh|dirt|wood|metal|concrete>_<1..IMPACT_VARIANTS>"
/// - "explosion_1", "explosion_2", "explosion_small", "stone_thud", "boss_roar"
/// - "zombie_groan_<1..4>", "zombie_attack_<1..3>", "zombie_blow_<1..3>", "footstep_<1..4>"
/// - "ui_click", "ui_back", "ui_purchase", "ui_error", "ui_toggle", "ui_reward"
/// - loops: "propeller_loop", "vehicle_loop" (the game composes its music and ambiance itself)
class ClipLibrary {
public:
    static constexpr int GUNSHOT_VARIANTS = 3;
    static constexpr int IMPACT_VARIANTS = 3;

    /// Synthesises every clip (tens of milliseconds; see bench/engine_audio).
    [[nodiscard]] static ClipLibrary Synthesize();

    /// The clip of that name, or nullptr (with a warning naming it) when there is none.
    [[nodiscard]] AudioClipPtr Get(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const;
    /// Every clip whose name starts with `prefix` ("zombie_groan_"), in name order.
    [[nodiscard]] std::vector<AudioClipPtr> Group(std::string_view prefix) const;
    [[nodiscard]] std::vector<AudioClipPtr> Gunshots(GunshotKind kind) const;
    [[nodiscard]] std::vector<AudioClipPtr> Impacts(ImpactSurface surface) const;
    [[nodiscard]] AudioClipPtr Ui(UiSound sound) const;
    /// Every clip in name order.
    [[nodiscard]] std::vector<AudioClipPtr> All() const;

    [[nodiscard]] static std::string_view GunshotName(GunshotKind kind) noexcept;
    [[nodiscard]] static std::string_view SurfaceName(ImpactSurface surface) noexcept;
    [[nodiscard]] static std::string_view UiName(UiSound sound) noexcept;

    /// Adds a clip, or replaces the one of that name (the game's own synthesised sounds).
    void Add(std::string name, std::vector<float> samples, int rate);

private:

    std::map<std::string, AudioClipPtr, std::less<>> m_Clips;
};

} // namespace engine
