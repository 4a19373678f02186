/*
 * Shows and hides store tabs by enabling the canvas component on a slider's object, which leaves
 * the object itself active; tracking the open tab is left to SwitchTab in the base class.
 */
#include "ui/UIStaticStore.h"

#include "ui/UIStoreSliderBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace bulwark {

void UIStaticStore::OnOptionSelected(UIStoreItemType type) {
    if (type == ActiveIndex()) {
        return;
    }
    SwitchTab(type);
}

void UIStaticStore::SetTabShown(UIStoreItemType type, bool shown) {
    UIStoreSliderBase* slider = Slider(type);
    if (engine::Canvas* canvas = slider != nullptr ? slider->GetSceneObject().GetComponent<engine::Canvas>() : nullptr) {
        canvas->SetEnabled(shown);
    }
}

} // namespace bulwark
