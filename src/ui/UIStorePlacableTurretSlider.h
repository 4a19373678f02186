#pragma once

#include "core/EventSubscription.h"
#include "ui/UIStoreSliderBase.h"

namespace bulwark {

class TurretBase;

/// The slider of the turrets bought and not yet placed (the mission's purchased list), one
/// draggable item each, in the order they were bought. Refreshed whenever a turret is placed.
class UIStorePlacableTurretSlider final : public UIStoreSliderBase {
public:
    /// Makes the pool and shows nothing.
    void Init() override;
    /// Shows the bought turrets.
    void Refresh() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTurretPlaced(TurretBase& turret);

    EventSubscription m_TurretPlaced;
};

} // namespace bulwark
