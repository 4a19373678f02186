#pragma once

#include "ui/UIStore.h"

namespace bulwark {

/// A store whose tabs' sliders stay active and show through their own nested canvases: a tab is
/// opened by enabling its slider's canvas. Choosing the open tab again does nothing.
class UIStaticStore final : public UIStore {
public:
    /// Nothing when `type` is the open tab; otherwise the open tab's option is un-clicked and its
    /// canvas disabled, the new slider refreshed and its canvas enabled.
    void OnOptionSelected(UIStoreItemType type) override;

protected:
    /// Enables or disables the canvas on the slider's object.
    void SetTabShown(UIStoreItemType type, bool shown) override;
};

} // namespace bulwark
