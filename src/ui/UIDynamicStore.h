#pragma once

#include "ui/UIStore.h"

namespace bulwark {

/// A store whose tabs' sliders are activated and deactivated as a whole. Choosing a tab always
/// refreshes its slider, the open one too, so a tap on the open tab brings its list up to date.
class UIDynamicStore final : public UIStore {
public:
    /// The open tab's slider object is deactivated, `type`'s slider refreshed and activated, also
    /// when `type` is the open tab.
    void OnOptionSelected(UIStoreItemType type) override;

protected:
    /// Activates or deactivates the slider's object.
    void SetTabShown(UIStoreItemType type, bool shown) override;
};

} // namespace bulwark
