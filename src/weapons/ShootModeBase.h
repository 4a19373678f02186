#pragma once

#include "effects/HitInfo.h"
#include "weapons/ShootModeData.h"

#include "engine/math/Math.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {
class Camera;
}

namespace bulwark {

class Weapon;
class ZombiePart;

/// Turns one shot into physics rays cast from a camera through a screen point and resolves what
/// they strike: a zombie body part takes the damage after distance fall-off and the ray may pass on
/// into the bodies behind (at most three segments); any other surface stops it with its impact
/// effect; a first segment that hits nothing shows a tracer. The five kinds differ only in how many
/// rays go through which points. Nothing is created per shot: tracers and effects come from pools.
class ShootModeBase {
public:
    /// Damage factor = falloffMultiplier ^ (distance / FALLOFF_DISTANCE_UNIT).
    static constexpr float FALLOFF_DISTANCE_UNIT = 50.0f;
    /// Penetration after a body = max(0, 0.7 × penetration − int(distance)).
    static constexpr float PENETRATION_KEEP_FACTOR = 0.7f;
    /// Share of the damage carried into the next body = min(PASS_THROUGH_PER_PENETRATION ×
    /// penetration − PASS_THROUGH_OFFSET, 1): nothing passes through at penetration 10 or less.
    static constexpr float PASS_THROUGH_PER_PENETRATION = 0.025f;
    static constexpr float PASS_THROUGH_OFFSET = 0.25f;
    /// The next segment starts this far past a body hit.
    static constexpr float SKIP_AHEAD_DISTANCE = 3.0f;
    /// Segments have depth 0..MAX_SEGMENT_DEPTH.
    static constexpr int MAX_SEGMENT_DEPTH = 2;
    /// A missing tracer flies towards the point this far along the ray, at TRACER_SPEED units/s.
    static constexpr float TRACER_REACH = 50.0f;
    static constexpr float TRACER_SPEED = 50.0f;

    /// How a body part takes a hit: (killed, damage dealt). The game's is ZombiePart::PropagateDamage.
    using DamageHandler = std::pair<bool, std::int32_t> (*)(ZombiePart& part, std::int32_t damage,
                                                             const engine::Vec3& hitPoint);

    explicit ShootModeBase(const ShootModeData& data) : m_BaseDistort(data.m_BaseDistort) {}
    virtual ~ShootModeBase() = default;
    ShootModeBase(const ShootModeBase&) = delete;
    ShootModeBase& operator=(const ShootModeBase&) = delete;

    /// The mode a weapon's data names.
    [[nodiscard]] static std::unique_ptr<ShootModeBase> Create(const ShootModeData& data);

    /// Casts the shot from `camera` through `shootPointInScreenCoordinates` (pixels, z = 0) with the
    /// muzzle at `muzzlePosition` (world). Every effect is played inside; the result is always empty.
    virtual HitInfo Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                          engine::Vec3 muzzlePosition) = 0;
    /// Rays per shot: 1, or the pellet count of the multi kinds.
    [[nodiscard]] virtual int FiredRoundCount() const { return 1; }

    /// Traces one segment (`reflect` is its depth, 0 first) and recurses for pass-through.
    void ShootRay(Weapon& weapon, engine::Ray ray, int damage, float penetration, engine::Vec3 muzzlePosition,
                  int reflect);

    [[nodiscard]] static float DamageFallOf(float distance, float falloffMultiplier);
    [[nodiscard]] static int PenetrationFallOf(float distance);

    /// Replaces how body parts take hits (tests, benchmarks); nullptr restores the game's rule.
    static void SetDamageHandler(DamageHandler handler) noexcept;

    /// The mode's base spread; sizes the hip-fire crosshair only.
    float m_BaseDistort = 0.0f;

protected:
    /// Holds the effects of one shot until all of its rays are cast: effects move pooled objects,
    /// and a moved object makes the next ray cast bring every collider's pose up to date first.
    /// Shown in the same frame, so the player sees no difference.
    class ShotScope {
    public:
        explicit ShotScope(ShootModeBase& mode) : m_Mode(mode) { ++m_Mode.m_ShotDepth; }
        ~ShotScope() {
            if (--m_Mode.m_ShotDepth == 0) {
                m_Mode.FlushEffects();
            }
        }
        ShotScope(const ShotScope&) = delete;
        ShotScope& operator=(const ShotScope&) = delete;

    private:
        ShootModeBase& m_Mode;
    };

    /// The first segment's damage: the weapon's bulletDamage truncated toward zero.
    [[nodiscard]] static int StartDamage(const Weapon& weapon);
    void ShootThrough(const engine::Camera& camera, Weapon& weapon, engine::Vec3 screenPoint, engine::Vec3 muzzle);

private:
    struct PendingEffect {
        enum class Kind : std::uint8_t { SURFACE, WEAPON, TRACER };
        Kind kind = Kind::SURFACE;
        HitInfo hit;                 ///< SURFACE: the surface record; WEAPON and TRACER: point and direction
        const Weapon* weapon = nullptr;
    };
    /// Most effects one shot can hold back (12 pellets × 3 segments × 2 effects, with room to spare).
    static constexpr std::size_t MAX_PENDING_EFFECTS = 96;

    void Defer(const PendingEffect& effect);
    void FlushEffects();

    PendingEffect m_Pending[MAX_PENDING_EFFECTS];
    std::size_t m_PendingCount = 0;
    int m_ShotDepth = 0;
};

} // namespace bulwark
