/*
 * Paints one turret entry of a list and passes its clicks on. Init ties the slot to a turret and a
 * callback and fills in the picture and name, Refresh repaints what depends on the selection and
 * the price icons, and the button bound in OnCreate leads to OnClicked. The image and text handles
 * are checked before use, so a layout may leave parts out.
 */
#include "ui/UISelectableTurretItemSlot.h"

#include "core/Managers.h"
#include "store/PriceIcons.h"
#include "turrets/TurretInfo.h"
#include "ui/UIClickBinding.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UISprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

void UISelectableTurretItemSlot::Init(TurretInfo& info, ClickCallback onClicked) {
    m_TurretInfo = &info;
    m_OnClicked = std::move(onClicked);
    if (engine::Image* icon = m_TurretIcon.Get()) {
        icon->SetSprite(UISprites::Get(info.Icon()));
    }
    if (engine::Text* name = m_TurretName.Get()) {
        name->SetText(info.Name());
    }
}

void UISelectableTurretItemSlot::Refresh(int selectedTurretID) {
    if (engine::Image* frame = m_BorderFrame.Get()) {
        // Before Init there is no turret to compare, so the frame stays off whatever the ID.
        frame->SetEnabled(m_TurretInfo != nullptr && m_TurretInfo->ID() == selectedTurretID);
    }
    const PriceIcons* icons = Managers::PriceIcons.Get();
    for (std::size_t i = 0; i < m_PurchaseMethodImages.size(); ++i) {
        engine::Image* image = m_PurchaseMethodImages[i].Get();
        if (image == nullptr) {
            continue;
        }
        // A picture the interface lacks would draw as a blank square: none is drawn instead.
        const std::string picture = i == 0 && icons != nullptr ? icons->PaperMoneySprite() : std::string();
        // Asked before Get, because Get logs an error for a name the atlas lacks.
        const bool shown = UISprites::Has(picture);
        image->SetEnabled(shown);
        if (shown) {
            image->SetSprite(UISprites::Get(picture));
        }
    }
}

void UISelectableTurretItemSlot::OnClicked() {
    if (m_TurretInfo == nullptr) {
        return;
    }
    // Played before the callback is checked, so a slot without one still sounds.
    UIClickSoundPlayer::Play(m_ClickSoundType);
    if (m_OnClicked) {
        m_OnClicked(*m_TurretInfo);
    }
}

bool UISelectableTurretItemSlot::IsFrameShown() const {
    const engine::Image* frame = m_BorderFrame.Get();
    return frame != nullptr && frame->Enabled();
}

void UISelectableTurretItemSlot::OnCreate() {
    if (engine::Button* button = GetSceneObject().GetComponent<engine::Button>()) {
        BindClick(*button, *this, &UISelectableTurretItemSlot::OnClicked, "UISelectableTurretItemSlot.OnClicked");
    }
}

} // namespace bulwark
