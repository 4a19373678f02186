#pragma once

#include "engine/math/Math.h"

#include <span>

namespace engine {
class SceneObject;
}

namespace bulwark {

class TurretInfo;
class TurretPlacer;
class TurretSlot;

/// The designer values of one slot of a base layout.
struct TurretSlotSettings {
    int slotId = 0;
    /// World position of the slot's root (on the ground).
    engine::Vec3 position{0.0f};
    /// Degrees about the vertical axis; the turrets' sector is centred on this heading.
    float heading = 0.0f;
    /// Largest turn of its turrets per frame, radians.
    float rotationSpeed = 0.1f;
    /// Full width of its turrets' firing sector, degrees.
    float sweepingAreaAngle = 180.0f;
    /// Placed when the slot starts; may be absent.
    const TurretInfo* initialTurret = nullptr;
};

/// Builds the object hierarchy of turret slots, the one way a slot is made:
/// ```
/// TurretSlot_<id>    layer "TurretSlot", TurretSlot, TurretSelector, BoxCollider (trigger), AudioSource
///   Platform         the platform model
///   SelectionMarker  flat ring on the ground in the marker colour
///   Top              where the placement effect plays
///   Turret_CONTINUOUS / Turret_DISCRETE / Turret_COMPOUND   (inactive until placed)
///                    the FireType's TurretBase subclass, AudioSource
///     Model          the turret model (styled at placement)
///     Muzzle         shots start here; its ParticleEmitter is the muzzle flash
///     Detector       TargetDetector, trigger SphereCollider
/// ```
class TurretSlotFactory {
public:
    /// One slot under `parent`.
    static TurretSlot& BuildSlot(engine::SceneObject& parent, const TurretSlotSettings& settings);
    /// A "TurretPlacer" object under `parent` with one slot per settings record, listed by slot
    /// id (the ids must be 0..n-1 without gaps; a bad list throws `std::invalid_argument` naming
    /// the id).
    static TurretPlacer& BuildPlacer(engine::SceneObject& parent, std::span<const TurretSlotSettings> slots);
};

} // namespace bulwark
