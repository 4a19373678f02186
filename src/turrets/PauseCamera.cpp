/*
 * Switches a camera and its raycaster on and off together in answer to events, and separately
 * picks which layers the camera draws. OnStart resolves both components, hides the view and only
 * then subscribes; from there each event handler goes through SetShown, SetCullingMask or both.
 * The two states are independent, so a mask chosen while the view is off stays in place until
 * another handler replaces it. Both helpers skip a component that doesn't resolve.
 */
#include "turrets/PauseCamera.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "turrets/TurretInfo.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PhysicsRaycaster.h"

namespace bulwark {

void PauseCamera::OnStart() {
    const engine::SceneObject& self = GetSceneObject();
    m_Camera = engine::Handle<engine::Camera>(self.GetComponent<engine::Camera>());
    m_PhysicsRaycaster = engine::Handle<engine::PhysicsRaycaster>(self.GetComponent<engine::PhysicsRaycaster>());
    if (!m_Camera || !m_PhysicsRaycaster) {
        engine::Log::Error("PauseCamera on '{}' needs a Camera and a PhysicsRaycaster on its object", self.Name());
    }
    SetShown(false);
    // Leaving the stage shares the inventory's close handler, so an abort while the armory is open
    // hides the view as well. The handlers are bound to this object, which is why OnDestroy resets
    // the subscriptions.
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_INVENTORY_OPEN, this, &PauseCamera::OnInventoryOpen),
        EventManager::Subscribe(UIEvents::UI_INVENTORY_CLOSE, this, &PauseCamera::OnInventoryClose),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &PauseCamera::OnInventoryClose),
        EventManager::Subscribe(UIEvents::UI_TURRET_PLACEMENT_OPEN, this, &PauseCamera::OnTurretPlacementOpen),
        EventManager::Subscribe(UIEvents::UI_TURRET_PLACEMENT_CLOSED, this, &PauseCamera::OnTurretPlacementClosed),
        EventManager::Subscribe(TurretEvents::TURRET_PURCHASED, this, &PauseCamera::OnTurretPurchased),
    };
}

void PauseCamera::OnDestroy() { m_Subscriptions.Reset(); }

void PauseCamera::OnInventoryOpen() {
    // A placement or purchase before this may have left the placement mask set, so the armory
    // restores its own before the camera goes on.
    SetCullingMask(m_DefaultMask);
    SetShown(true);
}

void PauseCamera::OnInventoryClose() { SetShown(false); }

void PauseCamera::OnTurretPlacementOpen() { SetCullingMask(m_TurretPlacementMask); }

void PauseCamera::OnTurretPlacementClosed() { SetCullingMask(m_DefaultMask); }

// A bought turret is placed next: the view shows the slots, whether or not it is on yet.
void PauseCamera::OnTurretPurchased(TurretInfo& /*turret*/) { SetCullingMask(m_TurretPlacementMask); }

void PauseCamera::SetShown(bool shown) {
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetEnabled(shown);
    }
    if (engine::PhysicsRaycaster* raycaster = m_PhysicsRaycaster.Get()) {
        raycaster->SetEnabled(shown);
    }
}

void PauseCamera::SetCullingMask(std::uint32_t mask) {
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetCullingMask(mask);
    }
}

} // namespace bulwark
