#pragma once

#include "ui/UIDefaultCanvas.h"

#include "engine/scene/Handle.h"

namespace bulwark {

class UIBouncingButton;

/// The turret placement screen: its window of upgrade, sell, the store and the bought turrets,
/// over the paused battlefield, with a pulsing drag-and-deploy hint while it is open.
class UITurretPlacementCanvas final : public UIDefaultCanvas {
public:
    engine::Handle<UIBouncingButton> dragAndDeployText;

    /// Opens as a screen does and starts the hint's pulse.
    void Open() override;
    /// Closes its window (so a selected slot is let go), closes as a screen does and stops the
    /// hint's pulse.
    void Close() override;
};

} // namespace bulwark
