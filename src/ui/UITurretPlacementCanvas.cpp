#include "ui/UITurretPlacementCanvas.h"

#include "ui/UIBouncingButton.h"
#include "ui/UIWindowBase.h"

namespace bulwark {

void UITurretPlacementCanvas::Open() {
    UIDefaultCanvas::Open();
    if (UIBouncingButton* hint = dragAndDeployText.Get()) {
        hint->StartBounce();
    }
}

void UITurretPlacementCanvas::Close() {
    // The window puts its selection and slider away, which hiding alone would not.
    if (UIWindowBase* window = ActiveWindow()) {
        window->Close();
    }
    UIDefaultCanvas::Close();
    if (UIBouncingButton* hint = dragAndDeployText.Get()) {
        hint->StopBounce();
    }
}

} // namespace bulwark
