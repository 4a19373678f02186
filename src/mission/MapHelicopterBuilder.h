#pragma once

#include "mission/StageMapLayout.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

/// Builds the helicopter that circles over the stage map: a small procedural model (body, tail, tail
/// propeller, rotor blade) with its flight path, propeller sound and AIHelicopterController.
class MapHelicopterBuilder {
public:
    /// Name of the helicopter object (a helicopter stage hides it while it runs).
    static constexpr const char* MAP_HELICOPTER = "MapHelicopter";
    static constexpr const char* PROPELLER = "Propeller";
    static constexpr const char* ROTOR_BLADE = "RotorBlade";
    static constexpr const char* PROPELLER_CLIP = "propeller_loop";

    MapHelicopterBuilder() = delete;

    /// Adds the helicopter as a root object of `scene`; it takes off before its first frame.
    static engine::SceneObject& Build(engine::Scene& scene, const StageMapLayout::HelicopterPath& path);
};

} // namespace bulwark
