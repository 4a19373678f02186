/*
 * Switches tabs by toggling the scene object of the tab's whole slider; a tab that has no slider
 * is passed over.
 */
#include "ui/UIDynamicStore.h"

#include "ui/UIStoreSliderBase.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

void UIDynamicStore::OnOptionSelected(UIStoreItemType type) {
    SwitchTab(type);
}

void UIDynamicStore::SetTabShown(UIStoreItemType type, bool shown) {
    if (UIStoreSliderBase* slider = Slider(type)) {
        slider->GetSceneObject().SetActive(shown);
    }
}

} // namespace bulwark
