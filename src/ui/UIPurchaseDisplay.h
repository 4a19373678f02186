#pragma once

#include "ui/UIDisplayWindowBase.h"
#include "ui/UIDisplayWindowController.h"

namespace bulwark {

/// The purchase window: an entry with its catalogue-wide statistics and its purchase button.
class UIPurchaseDisplay final : public UIDisplayWindowBase {
public:
    /// Shows the record's entry and card; the first option button becomes the record's purchase
    /// button (caption, pressable only when `enable`, clicking runs the callback) and the second
    /// is hidden.
    void Refresh(const UIDisplayWindowController::DisplayWindowData& data);
};

} // namespace bulwark
