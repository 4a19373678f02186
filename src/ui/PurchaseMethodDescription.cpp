/*
 * Fills, shows and hides a purchase row whose widgets are reused from one item to the next.
 * SetValues replaces the icon, caption and click together, while Activate and Deactivate switch
 * the whole scene object.
 */
#include "ui/PurchaseMethodDescription.h"

#include "ui/UISprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

void PurchaseMethodDescription::SetValues(const std::string& icon, const std::string& text, bool interactable,
                                          std::function<void()> onClick, std::string label) {
    if (engine::Image* image = m_Icon.Get()) {
        image->SetEnabled(!icon.empty());
        // An empty name is not looked up; the image is just disabled and keeps its last sprite.
        if (!icon.empty()) {
            image->SetSprite(UISprites::Get(icon));
        }
    }
    if (engine::Text* caption = m_Text.Get()) {
        caption->SetText(text);
    }
    if (engine::Button* button = m_Button.Get()) {
        // The old click must go first, or one tap would also run the purchase bound by an earlier
        // call.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick), std::move(label));
        button->SetInteractable(interactable);
    }
}

void PurchaseMethodDescription::Activate() {
    GetSceneObject().SetActive(true);
}

void PurchaseMethodDescription::Deactivate() {
    if (engine::Button* button = m_Button.Get()) {
        button->OnClick().RemoveAllListeners();
    }
    GetSceneObject().SetActive(false);
}

} // namespace bulwark
