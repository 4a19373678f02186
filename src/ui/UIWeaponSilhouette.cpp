/*
 * Shows the picture that belongs to the equipped gun's class and changes it with each equip event,
 * switching its whole object off from the start of a scene load until the main scene is ready.
 * PictureOf is static, so other panels can use the same table.
 */
#include "ui/UIWeaponSilhouette.h"

#include "core/EventManager.h"
#include "core/events/GunEvents.h"
#include "core/events/SceneEvents.h"
#include "ui/UISprites.h"
#include "weapons/Weapon.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <array>

namespace bulwark {

std::string_view UIWeaponSilhouette::PictureOf(WeaponClassGroup group) {
    // Indexed by the enum's value, so the names must stay in the order of WeaponClassGroup; a new
    // class needs its name here, or its entry is an empty view.
    static constexpr std::array<std::string_view, WEAPON_CLASS_GROUP_COUNT> PICTURES = {
        "WeaponHandgun", "WeaponShotgun", "WeaponSmg", "WeaponAssaultRifle", "WeaponSniperRifle", "WeaponMachineGun"};
    const auto index = static_cast<std::size_t>(group);
    // The views point at string literals, so the result stays valid after the call.
    return index < PICTURES.size() ? PICTURES[index] : PICTURES[0];
}

void UIWeaponSilhouette::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe<>(SceneEvents::SCENE_LOAD_STARTED, [this] { GetSceneObject().SetActive(false); }),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { GetSceneObject().SetActive(true); }),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &UIWeaponSilhouette::OnGunEquipped),
    };
}

void UIWeaponSilhouette::OnGunEquipped(Weapon& weapon) {
    if (engine::Image* image = m_WeaponSilhouetteImage.Get()) {
        image->SetSprite(UISprites::Get(PictureOf(weapon.WeaponClassGroup())));
    }
}

} // namespace bulwark
