#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// The border at the base: a zombie whose body enters this object's trigger collider is reported
/// with "ZOMBIE_PASSED_BORDER". Colliders without a Zombie are ignored.
class FinishPoint final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace bulwark
