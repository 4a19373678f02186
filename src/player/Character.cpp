/*
 * Ties the player together: it holds the weapon in hand, passes each new one to the shooting and
 * then to the arms, and drives the movement every frame. OnCreate finds the sibling components and
 * OnStart connects the equip callbacks, so a weapon equipped before OnStart is only stored, then
 * announced there. Scene, save and stage events move the character to its place and bring the arms
 * back into view.
 */
#include "player/Character.h"

#include "weapons/Arms.h"
#include "player/CharacterMovement.h"
#include "player/CharacterShooting.h"
#include "weapons/Weapon.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/SceneController.h"
#include "core/events/CinematicEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/SceneEvents.h"
#include "enemies/PlayerWeapon.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace bulwark {

namespace {

// The damage rule's view of the main character's weapon; the defaults while there is no player or
// it holds nothing.
PlayerWeaponStats MainWeaponStats() {
    const Character* player = Character::Main();
    const Weapon* weapon = player != nullptr ? player->CurrentEquippedWeapon() : nullptr;
    if (weapon == nullptr) {
        return {};
    }
    return {weapon->Peneration(), weapon->HeadshotMultiplier()};
}

} // namespace

Character::~Character() = default;

void Character::OnCreate() {
    if (GetSceneObject().CompareTag("Player")) {
        s_Main = this;
        // The reader looks up the main character at each call instead of keeping a pointer, so it
        // stays valid after this object is destroyed and then returns the defaults.
        PlayerWeapon::SetReader(&MainWeaponStats);
    }
    m_CharacterShooting = GetSceneObject().GetComponent<CharacterShooting>();
    m_CharacterMovement = GetSceneObject().GetComponent<CharacterMovement>();
    m_Subscriptions = {
        EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &Character::PlaceAtSceneLocation),
        EventManager::Subscribe(SaveEvents::LOADING_SAVE_COMPLETED, this, &Character::PlaceAtSceneLocation),
        EventManager::Subscribe(CinematicEvents::STAGE_CONSTRUCTED, this, &Character::PlaceAtStageCentre),
    };
}

void Character::OnDestroy() {
    m_Subscriptions.Reset();
    // Cleared only while it still points here, so that destroying an old character does not remove
    // a newer one that has taken the place.
    if (s_Main.Get() == this) {
        s_Main.Reset();
    }
}

void Character::OnStart() {
    // The shooting first, then the arms: the weapon's flags are fresh when the gun is dressed.
    if (m_CharacterShooting.Get() != nullptr) {
        // The callback holds a handle, so it does nothing once the shooting component is gone,
        // even though the list lives on.
        OnWeaponEquip.emplace_back([shooting = m_CharacterShooting](Weapon* weapon) {
            if (CharacterShooting* target = shooting.Get()) {
                target->OnWeaponEquip(weapon);
            }
        });
    }
    engine::SceneObject* armsObject = m_Arms.Get();
    if (Arms* arms = armsObject != nullptr ? armsObject->GetComponent<Arms>() : nullptr) {
        engine::Handle<Arms> handle = arms;
        OnWeaponEquip.emplace_back([handle](Weapon* weapon) {
            if (Arms* target = handle.Get()) {
                target->EquipNewWeapon(weapon);
            }
        });
    }
    // A weapon equipped before the first frame (the inventory's load) gets the arms now.
    if (Weapon* weapon = m_CurrentEquippedWeapon.Get()) {
        for (const auto& callback : OnWeaponEquip) {
            callback(weapon);
        }
        EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *weapon);
    }
}

// Null only empties the hand: it returns before the callbacks and the event.
void Character::Equip(Weapon* weapon) {
    m_CurrentEquippedWeapon = weapon;
    if (weapon == nullptr) {
        return;
    }
    for (const auto& callback : OnWeaponEquip) {
        callback(weapon);
    }
    // An empty list means OnStart has not connected the callbacks yet. The event is held back
    // then, since OnStart raises it for the stored weapon and listeners would otherwise hear it
    // twice.
    if (!OnWeaponEquip.empty()) {
        EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *weapon);
    }
}

bool Character::IsFullScopeOpen() const {
    const CharacterShooting* shooting = m_CharacterShooting.Get();
    return shooting != nullptr && shooting->IsScopedWeaponEquippedAndAiming();
}

void Character::HideParts() {
    if (engine::SceneObject* arms = m_Arms.Get()) {
        // The arms are moved aside, not deactivated, so ShowParts only has to set the position
        // again.
        arms->GetTransform().SetLocalPosition(engine::Vec3(ARMS_HIDDEN_X, 0.0f, 0.0f));
    }
}

void Character::ShowParts() {
    if (engine::SceneObject* arms = m_Arms.Get()) {
        arms->GetTransform().SetLocalPosition(engine::Vec3(0.0f, ARMS_SHOWN_Y, ARMS_SHOWN_Z));
    }
}

void Character::PlaceAtSceneLocation() {
    if (const SceneController* scenes = Managers::SceneController.Get()) {
        GetTransform().SetPosition(scenes->CurrentSceneData().characterLocation);
    }
    ShowParts();
}

void Character::PlaceAtStageCentre() {
    const PlayState* play = Managers::PlayState.Get();
    // Without a play state or a current stage centre the character stays where it is, but the arms
    // are still shown. A centre of (10, 0, 20) puts it at (10, 5, 20).
    if (const std::optional<engine::Vec3> centre =
            play != nullptr ? play->CurrentStageCentre() : std::nullopt) {
        GetTransform().SetPosition(*centre + engine::Vec3(0.0f, STAGE_CENTRE_HEIGHT, 0.0f));
    }
    ShowParts();
}

void Character::OnFrame() {
    const PlayState* play = Managers::PlayState.Get();
    // CharacterMovement has no frame method of its own, so returning here freezes both look and
    // walk during a pause. A missing play state counts as not paused.
    if (play != nullptr && play->IsPaused()) {
        return;
    }
    if (CharacterMovement* movement = m_CharacterMovement.Get()) {
        movement->UpdateMovement(engine::Time::DeltaTime());
    }
}

} // namespace bulwark
