#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>

namespace engine {
class SceneObject;
}

namespace bulwark {

/// A free-flying bullet: each frame it casts ahead along its forward axis, leaves a decal on level
/// geometry ("LevelPart") or blood on a dummy ("Dummie"), and is destroyed on any hit; it lives at
/// most about 0.1 s.
class BulletScript final : public engine::Component {
public:
    /// Builds a decal or blood object at a point facing along a normal (the templates).
    using Spawner = std::function<void(engine::Vec3 point, engine::Vec3 normal)>;

    float maxDistance = 1000000.0f;
    engine::RaycastHit hit;
    Spawner decalHitWall;
    float floatInfrontOfWall = 0.01f;
    Spawner bloodEffect;
    std::uint32_t ignoreLayer = 0;

protected:
    void OnFrame() override;

private:
    double m_DestroyTime = -1.0;
};

} // namespace bulwark
