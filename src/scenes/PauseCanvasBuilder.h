#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the armory screen "ARMORY_CANVAS" into `scene` as the pause screen of a stage: resume
/// (also the Escape key), the turret placement, settings, and leaving the stage after a question.
void BuildPauseCanvas(engine::Scene& scene);

} // namespace bulwark
