#pragma once

#include "ui/UIDisplayWindowBase.h"

namespace bulwark {

/// The upgrade window: the next level's picture, name and price, and a card of the current
/// statistics projected to the next level's. Accepting runs the upgrade request's callback.
class UIUpgradeDisplay final : public UIDisplayWindowBase {
public:
    /// Shows the upgrade of `info`; the accept button (caption the next level's cost) is pressable
    /// only when the money suffices and runs `callback`. False, after logging, for an entry that
    /// has no next level.
    bool Refresh(StoreInfo& info, std::function<void()> callback);
};

} // namespace bulwark
