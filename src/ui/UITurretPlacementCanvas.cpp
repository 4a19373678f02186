#include "ui/UITurretPlacementCanvas.h"

#include "ui/UIBouncingButton.h"

namespace bulwark {

void UITurretPlacementCanvas::Open() {
    UIDefaultCanvas::Open();
    if (UIBouncingButton* hint = dragAndDeployText.Get()) {
        hint->StartBounce();
    }
}

void UITurretPlacementCanvas::Close() {
    UIDefaultCanvas::Close();
    if (UIBouncingButton* hint = dragAndDeployText.Get()) {
        hint->StopBounce();
    }
}

} // namespace bulwark
