/*
 * Runs the equipped weapon through firing, aiming and reloading on input commands. Each step calls
 * the weapon, then the registered callbacks, then mostly raises a gun event for the rest of the
 * game. A burst has no explicit end command: every shot pushes a deadline forward, and OnFrame
 * ends the burst once game time has passed it. Reloading has two halves, as Reload only begins it
 * and OnReloadFinished fills the magazine.
 */
#include "player/CharacterShooting.h"

#include "effects/CombatSounds.h"
#include "weapons/Weapon.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/InputButtonEvents.h"
#include "core/events/InputEvents.h"
#include "core/events/StageEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace bulwark {

CharacterShooting::~CharacterShooting() = default;

void CharacterShooting::OnCreate() {
    if (!m_AudioSource.Get()) {
        m_AudioSource = GetSceneObject().GetComponent<engine::AudioSource>();
    }
    m_Subscriptions = {
        EventManager::Subscribe(InputEvents::FIRE_COMMAND, this, &CharacterShooting::ProcessFireStatus),
        EventManager::Subscribe(InputEvents::AIM_COMMAND, this, &CharacterShooting::SwitchAim),
        EventManager::Subscribe(InputEvents::RELOAD_COMMAND, this, &CharacterShooting::Reload),
        EventManager::Subscribe(InputButtonEvents::FIRE_COMMAND_BUTTON, this, &CharacterShooting::OnFireButton),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &CharacterShooting::LeaveAim),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &CharacterShooting::LeaveAim),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &CharacterShooting::LeaveAim),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &CharacterShooting::LeaveAim),
    };
}

void CharacterShooting::OnDestroy() { m_Subscriptions.Reset(); }

bool CharacterShooting::IsPlayPaused() const {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->IsPaused();
}

void CharacterShooting::PlayClip(const std::string& name) {
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        if (engine::AudioClipPtr clip = CombatSounds::Find(name)) {
            source->PlayOneShot(clip);
        }
    }
}

void CharacterShooting::OnWeaponEquip(Weapon* weapon) {
    // The old weapon is released before the new one is told, so equipping the same weapon again
    // gives it both calls, in that order.
    if (Weapon* previous = m_EquippedWeapon.Get()) {
        previous->OnUnequipped();
    }
    m_EquippedWeapon = weapon;
    if (weapon != nullptr) {
        weapon->OnEquipped();
    }
}

bool CharacterShooting::IsScopedWeaponEquippedAndAiming() const {
    const Weapon* weapon = m_EquippedWeapon.Get();
    return weapon != nullptr && weapon->Aiming() && weapon->WeaponClass() == WeaponClass::FULL_SCOPED;
}

void CharacterShooting::ProcessFireStatus() {
    Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    // An empty magazine plays the dry clip and starts a reload. While a reload is running this is
    // skipped, so further fire commands do not restart it.
    if (!weapon->Reloading() && weapon->RemainingBulletCount() <= 0) {
        PlayClip(weapon->WeaponDryShootClip());
        Reload();
        return;
    }
    if (!weapon->CanFire()) {
        return;
    }
    if (weapon->RemainingBulletCount() > 0) {
        // PreFire and OnFiringStarts belong to the first shot of a burst; later shots find the
        // weapon already firing.
        if (!weapon->Firing()) {
            weapon->PreFire();
            for (const auto& callback : OnFiringStarts) {
                callback();
            }
        }
        // Holds the end of the burst, not the time of the shot: a shot at 10.0 with a fade of 0.2
        // stores 10.2, and the next shot moves it on.
        m_LastFireTime = engine::Time::GameTime() + m_FiringFadeTime;
        weapon->FireWeapon();
        for (const auto& callback : OnWeaponFire) {
            callback(*weapon);
        }
        EventManager::NotifyGunFireEvent(*weapon);
    }
}

void CharacterShooting::EndBurst() {
    Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    weapon->EndFire();
    for (const auto& callback : OnFiringEnds) {
        callback();
    }
}

void CharacterShooting::Reload() {
    Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    // The weapon enters its reload before the burst is ended, and the OnReloadStarts callbacks
    // come last, when both are done.
    weapon->PreReload();
    EndBurst();
    for (const auto& callback : OnReloadStarts) {
        callback();
    }
}

void CharacterShooting::OnReloadFinished() {
    Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    // The magazine is filled before PostReload and the event, so listeners to GUN_RELOADED see the
    // new count.
    weapon->ReloadWeapon();
    weapon->PostReload();
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_RELOADED, *weapon);
}

void CharacterShooting::SwitchAim() {
    Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr || !weapon->CanSwitchAim()) {
        return;
    }
    // Chosen by the state before the switch.
    PlayClip(weapon->Aiming() ? weapon->WeaponAimInClip() : weapon->WeaponAimOutClip());
    // These callbacks run before the switch and still see the old aim state; the event below comes
    // after it and carries the new one.
    for (const auto& callback : OnToggleAim) {
        callback();
    }
    weapon->SwitchAim();
    EventManager::NotifyEvent<Weapon&, bool>(GunEvents::GUN_SWITCH_AIM, *weapon, weapon->Aiming());
}

void CharacterShooting::LeaveAim() {
    if (const Weapon* weapon = m_EquippedWeapon.Get(); weapon != nullptr && weapon->Aiming()) {
        // Goes through the normal switch so that the callbacks and the camera follow. A weapon
        // that refuses to switch stays aimed.
        SwitchAim();
    }
}

void CharacterShooting::OnFireButton(std::string actionCode, ButtonTriggerType triggerType) {
    (void)actionCode;
    Weapon* weapon = m_EquippedWeapon.Get();
    // Only the release matters here; the shots themselves come from FIRE_COMMAND.
    if (triggerType == ButtonTriggerType::UP && weapon != nullptr) {
        weapon->PostFire();
    }
}

void CharacterShooting::OnFrame() {
    if (IsPlayPaused()) {
        return;
    }
    // Past the deadline this holds on every frame until the next shot, so EndFire and the
    // OnFiringEnds callbacks are called repeatedly and must tolerate that.
    if (engine::Time::GameTime() > m_LastFireTime) {
        EndBurst();
    }
}

void CharacterShooting::OnAppPause(bool paused) {
    Weapon* weapon = m_EquippedWeapon.Get();
    // Treats an application pause like letting go of the fire button; resuming needs no action.
    if (paused && weapon != nullptr) {
        weapon->PostFire();
    }
}

} // namespace bulwark
