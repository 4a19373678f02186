/*
 * Keeps the ammunition panel in step with the gun events: a shot, an equip and a reload each end
 * in SetBullets, which turns the count into text. OnCreate prepares the common texts before it
 * subscribes, so the first event already finds them.
 */
#include "ui/UIWeaponInfo.h"

#include "core/EventManager.h"
#include "core/events/GunEvents.h"
#include "core/events/SceneEvents.h"
#include "ui/UISprites.h"
#include "ui/UIWeaponSilhouette.h"
#include "weapons/Weapon.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

std::string InfiniteReserve(int bullets) { return std::to_string(bullets) + "/inf"; }

} // namespace

std::string UIWeaponInfo::AmmoText(int bullets) const {
    // Counts outside the ready texts (a magazine above 30) are built rather than read past the end.
    if (bullets >= 0 && bullets < READY_TEXT_COUNT) {
        return ammoStrings[static_cast<std::size_t>(bullets)];
    }
    return InfiniteReserve(bullets);
}

void UIWeaponInfo::OnCreate() {
    for (int i = 0; i < READY_TEXT_COUNT; ++i) {
        ammoStrings[static_cast<std::size_t>(i)] = InfiniteReserve(i);
    }
    // The handlers use `this`, so their subscriptions are kept in the component itself.
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::GUN_FIRED, this, &UIWeaponInfo::ShowRemaining),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &UIWeaponInfo::OnGunEquipped),
        EventManager::Subscribe(GunEvents::GUN_RELOADED, this, &UIWeaponInfo::ShowFull),
        EventManager::Subscribe<>(SceneEvents::SCENE_LOAD_STARTED, [this] { GetSceneObject().SetActive(false); }),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { GetSceneObject().SetActive(true); }),
    };
}

void UIWeaponInfo::ShowRemaining(Weapon& weapon) { SetBullets(weapon.RemainingBulletCount()); }

// A reload shows BulletCount instead of the remaining count that the other two events use.
void UIWeaponInfo::ShowFull(Weapon& weapon) { SetBullets(weapon.BulletCount()); }

void UIWeaponInfo::OnGunEquipped(Weapon& weapon) {
    // A gun can be equipped with a partly used magazine, so the remaining rounds are shown here.
    ShowRemaining(weapon);
    if (engine::Image* image = m_WeaponSilhouetteImage.Get()) {
        image->SetSprite(UISprites::Get(UIWeaponSilhouette::PictureOf(weapon.WeaponClassGroup())));
    }
}

void UIWeaponInfo::SetBullets(int bullets) {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetText(AmmoText(bullets));
    }
}

} // namespace bulwark
