#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Destroys its scene object `timeToDestroy` seconds of game time after its start (spawned effects).
class DestroyAfterTimeParticle final : public engine::Component {
public:
    float timeToDestroy = 0.8f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    double m_DestroyTime = -1.0;
};

} // namespace bulwark
