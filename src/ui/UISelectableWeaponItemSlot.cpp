/*
 * Shows one weapon of a list with the border, price icon and unlocked mark that fit its state.
 * SetWeapon stores the weapon, or hides the whole object when there is none. Repaint derives the
 * rest from the inventory, the weapon and the selected ID, so it must run again after any of them
 * changes. OnClick acts on the same stored weapon.
 */
#include "ui/UISelectableWeaponItemSlot.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "economy/InventoryManager.h"
#include "store/PurchaseMethod.h"
#include "ui/UISprites.h"
#include "weapons/WeaponInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UISelectableWeaponItemSlot::SetWeapon(WeaponInfo* info) {
    m_WeaponInfo = info;
    GetSceneObject().SetActive(info != nullptr);
    if (info == nullptr) {
        return;
    }
    if (engine::Image* icon = m_WeaponIcon.Get()) {
        icon->SetSprite(UISprites::Get(info->Icon()));
    }
    if (engine::Text* name = m_WeaponName.Get()) {
        name->SetText(info->Name());
    }
}

void UISelectableWeaponItemSlot::Repaint(int selectedWeaponID) {
    if (m_WeaponInfo == nullptr) {
        return;
    }
    const InventoryManager* inventory = Managers::InventoryManager.Get();
    const bool equipped = inventory != nullptr && inventory->IsEquipped(m_WeaponInfo->ID());
    const bool selected = m_WeaponInfo->ID() == selectedWeaponID;
    const bool owned = m_WeaponInfo->IsOwned();
    const PurchaseMethod* method = m_WeaponInfo->GetPurchaseMethod();
    // Left empty for a weapon that is owned or has no purchase method; ShowPriceIcon takes that as
    // nothing to show.
    const std::string priceIcon = owned || method == nullptr ? std::string() : method->ItemSlotIcon();

    // Stays empty when the weapon is neither equipped nor selected, which switches the border off
    // below.
    std::string frame;
    if (equipped) {
        m_Frame = selected ? Frame::EQUIPPED_SELECTED : Frame::EQUIPPED_UNSELECTED;
        // The inventory cannot be null here, since equipped is true only when it was found.
        frame = selected ? inventory->SelectedEquippedBorderSprite()
                         : inventory->UnselectedEquippedBorderSprite();
        ShowPriceIcon({});
    } else if (selected) {
        m_Frame = Frame::SELECTED;
        frame = inventory != nullptr ? inventory->OrangeItemBorderSprite() : std::string();
        ShowPriceIcon(priceIcon);
    } else {
        m_Frame = Frame::NONE;
        ShowPriceIcon(priceIcon);
    }
    if (engine::Image* border = m_BorderFrame.Get()) {
        border->SetEnabled(!frame.empty());
        if (!frame.empty()) {
            border->SetSprite(UISprites::Get(frame));
        }
    }
    if (engine::Image* unlocked = m_UnlockedIndicatorIcon.Get()) {
        unlocked->SetEnabled(m_WeaponInfo->hasUnlockedIndicator);
    }
}

// Goes through the whole list even without an icon, so that a picture left from an earlier repaint
// is switched off.
void UISelectableWeaponItemSlot::ShowPriceIcon(const std::string& icon) {
    // The first image shows the price icon; the later ones are not used.
    for (std::size_t i = 0; i < m_PurchaseMethodImages.size(); ++i) {
        engine::Image* image = m_PurchaseMethodImages[i].Get();
        if (image == nullptr) {
            continue;
        }
        const bool shown = i == 0 && !icon.empty();
        image->SetEnabled(shown);
        if (shown) {
            image->SetSprite(UISprites::Get(icon));
        }
    }
}

void UISelectableWeaponItemSlot::OnClick() {
    if (m_WeaponInfo == nullptr) {
        return;
    }
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(m_SoundType);
    }
    // Cleared on the weapon itself and before the callback, so a repaint made from the callback
    // already hides the mark.
    m_WeaponInfo->hasUnlockedIndicator = false;
    if (m_OnClicked) {
        m_OnClicked(*m_WeaponInfo);
    }
}

} // namespace bulwark
