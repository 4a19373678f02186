/*
 * Remembers which class a carousel place stands for, shows its picture and marks, and on a click
 * hands the remembered id to the callback set by the owner.
 */
#include "ui/UIWeaponClassOptionListSlot.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "ui/UISprites.h"
#include "ui/UITheme.h"

#include "engine/ui/Image.h"

namespace bulwark {

void UIWeaponClassOptionListSlot::SetClass(int classID, const std::string& icon) {
    // Stored even when no icon image is assigned, because OnClick reports this id.
    m_ClassID = classID;
    if (engine::Image* image = m_WeaponClassIcon.Get()) {
        image->SetSprite(UISprites::Get(icon));
    }
}

void UIWeaponClassOptionListSlot::SetSelected(bool selected) {
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(selected ? UITheme::SELECTED_BORDER : UITheme::UNSELECTED_BORDER);
    }
    if (engine::Image* underline = m_Underline.Get()) {
        underline->SetEnabled(selected);
    }
}

void UIWeaponClassOptionListSlot::SetUnlockedIndicator(bool shown) {
    if (engine::Image* indicator = m_WeaponUnlockedIndicator.Get()) {
        indicator->SetEnabled(shown);
    }
}

void UIWeaponClassOptionListSlot::OnClick() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(m_ClickSoundType);
    }
    // Calling an empty std::function throws, so a slot without a callback only plays its sound.
    if (m_OnClicked) {
        m_OnClicked(m_ClassID);
    }
}

} // namespace bulwark
