/*
 * Keeps one crosshair kind current and decides when it is on screen. A weapon or attachment change
 * swaps the kind and leaves the new one for a later Show, which stage starts, resumes and
 * cut-scene ends call. m_WasActive carries the state from before a pause or cut-scene to its end,
 * while m_Equipped records that a kind was set since the last pause began.
 */
#include "weapons/CrosshairController.h"

#include "weapons/Crosshair.h"
#include "weapons/Weapon.h"
#include "core/EventManager.h"
#include "core/events/CinematicEvents.h"
#include "core/events/StageEvents.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

CrosshairController::~CrosshairController() = default;

void CrosshairController::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &CrosshairController::OnGunEquipped),
        EventManager::Subscribe(GunEvents::GUN_ATTACHMENT_CHANGE, this, &CrosshairController::OnAttachmentChanged),
        EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &CrosshairController::OnPause),
        EventManager::Subscribe(MissionEvents::RESUME_GAME, this, &CrosshairController::OnResume),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &CrosshairController::OnStageStarted),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &CrosshairController::OnStageStarted),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &CrosshairController::OnAbort),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &CrosshairController::OnCutsceneStarted),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this, &CrosshairController::OnCutsceneFinished),
    };
}

void CrosshairController::OnDestroy() { m_Subscriptions.Reset(); }

Crosshair* CrosshairController::ActiveCrosshair() const {
    // A kind outside the table gives null, and the callers then skip their work on the crosshair.
    const auto index = static_cast<std::size_t>(m_ActiveCrosshair);
    return index < m_Crosshairs.size() ? m_Crosshairs[index].Get() : nullptr;
}

void CrosshairController::Show(bool shown) {
    if (Crosshair* crosshair = ActiveCrosshair()) {
        // The object goes on first; Toggle then spreads the parts back to the base and shows them.
        crosshair->GetSceneObject().SetActive(shown);
        if (shown) {
            crosshair->Toggle(true);
        }
    }
}

void CrosshairController::SwitchKind(Weapon& weapon) {
    if (Crosshair* current = ActiveCrosshair()) {
        // Has to come before m_ActiveCrosshair changes, because ActiveCrosshair() reads that field
        // and would otherwise give the new kind.
        current->GetSceneObject().SetActive(false);
    }
    m_Equipped = true;
    m_ActiveCrosshair = weapon.CrosshairType();
    if (Crosshair* next = ActiveCrosshair()) {
        next->Init(weapon);
    }
}

void CrosshairController::OnGunEquipped(Weapon& weapon) { SwitchKind(weapon); }

void CrosshairController::OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type) {
    (void)type;
    SwitchKind(weapon);
}

void CrosshairController::OnPause() {
    // Cleared so that a weapon or attachment change during the pause can set it; OnResume then
    // shows the crosshair even if it was hidden before.
    m_Equipped = false;
    if (Crosshair* crosshair = ActiveCrosshair()) {
        m_WasActive = crosshair->Active;
        crosshair->Toggle(false);
    }
}

void CrosshairController::OnResume() {
    if (m_Equipped || m_WasActive) {
        Show(true);
    }
}

void CrosshairController::OnStageStarted() { Show(true); }

void CrosshairController::OnAbort() {
    if (Crosshair* crosshair = ActiveCrosshair()) {
        // Switches off the object alone and leaves Active as it was; the next stage start turns
        // both on.
        crosshair->GetSceneObject().SetActive(false);
    }
}

void CrosshairController::OnCutsceneStarted() {
    if (Crosshair* crosshair = ActiveCrosshair()) {
        // Read before Toggle(false), which overwrites Active.
        m_WasActive = crosshair->Active;
        crosshair->Toggle(false);
    }
}

void CrosshairController::OnCutsceneFinished() {
    if (m_WasActive) {
        Show(true);
    }
}

} // namespace bulwark
