#pragma once

#include "core/EventSubscription.h"
#include "core/LayerIDs.h"
#include "core/Layers.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace engine {
class Camera;
class PhysicsRaycaster;
} // namespace engine

namespace bulwark {

class TurretInfo;

/// The view of the base while play is paused: its camera draws the battlefield from above under
/// the pause screens, and its PhysicsRaycaster lets taps reach the turret slots. Both are off until
/// the armory opens ("UI_INVENTORY_OPEN") and off again when it closes or the stage is left; the
/// turret placement screen and a turret purchase switch what it draws, without switching it on.
class PauseCamera : public engine::Component {
public:
    /// What the pause view draws: the battlefield as it stands, without the player's arms and gun.
    static constexpr std::uint32_t DEFAULT_MASK = ~LayerMask(LayerIDs::GUN_LAYER);
    /// What the placement view draws: the same without the frozen horde, so that the slots and
    /// their turrets show clear.
    static constexpr std::uint32_t TURRET_PLACEMENT_MASK =
        DEFAULT_MASK & ~(Layers::ZOMBIE_CHARACTER_LAYER | Layers::ZOMBIE_LAYER | Layers::BOSS_LAYER);
    /// What taps reach through the pause view (the raycaster's event mask): the turret slots.
    static constexpr std::uint32_t TAP_MASK = Layers::TURRET_SLOT_LAYER;

    /// The camera and the raycaster on this object, taken before the first frame.
    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<engine::PhysicsRaycaster> m_PhysicsRaycaster;
    /// Culling masks of the armory and of the turret placement screen.
    std::uint32_t m_DefaultMask = DEFAULT_MASK;
    std::uint32_t m_TurretPlacementMask = TURRET_PLACEMENT_MASK;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInventoryOpen();
    void OnInventoryClose();
    void OnTurretPlacementOpen();
    void OnTurretPlacementClosed();
    void OnTurretPurchased(TurretInfo& turret);
    void SetShown(bool shown);
    void SetCullingMask(std::uint32_t mask);

    EventSubscriptions<6> m_Subscriptions;
};

} // namespace bulwark
