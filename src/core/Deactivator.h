#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Switches its scene object off `m_Timer` seconds of game time after each activation.
class Deactivator final : public engine::Component {
public:
    float m_Timer = 1.0f;

protected:
    void OnEnable() override;
};

} // namespace bulwark
