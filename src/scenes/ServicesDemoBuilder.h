#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// `--demo services`: a small scene that shows every engine service at work — capsule figures
/// walking on the navmesh around obstacles with footsteps, a ray cast from the camera to what the
/// pointer is over, and a tweened, shaking, bouncing button that clicks.
void BuildServicesDemo(engine::Scene& scene);

} // namespace bulwark
