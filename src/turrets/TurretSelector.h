#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <vector>

namespace bulwark {

/// On the tappable part of a slot: a tap plays the short UI sound and runs the callbacks, which
/// hold the `SelectTurret` of the slot among its parents from the first frame on.
class TurretSelector : public engine::Component, public engine::IPointerClickHandler {
public:
    std::vector<std::function<void()>> m_Callbacks;

    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void OnStart() override;
};

} // namespace bulwark
