#pragma once

#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

namespace bulwark {

class TurretInfo;
class TurretSlot;

/// The turret preview of a drag from the placement screen's slider. It takes the dragged entry's
/// model, follows the pointer over the battlefield as the pause camera shows it, raised above the
/// surface under the pointer, and is red over no slot, green over a free one and yellow over an
/// occupied one; let go over a slot, the scene's TurretPlacer fills that slot with the entry. Out
/// of a drag it waits out of sight.
class DraggedObject final : public engine::Component {
public:
    /// World units between the surface under the pointer and the preview: it floats just above
    /// a slot's platform, so the pause view shows it under the finger.
    static constexpr float DRAGGED_OBJECT_HEIGHT_OFFSET = 1.0f;
    /// The preview's scale over the entry's `turretScale`: the turret models are built at world
    /// size, so the preview is as large as the turret it places.
    static constexpr float DRAGGED_OBJECT_SCALE_MULTIPLIER = 1.0f;
    /// Where the preview waits out of a drag (world).
    static constexpr engine::Vec3 PARKED_POSITION{100.0f, 100.0f, 100.0f};

    // ---- designer data --------------------------------------------------------------------

    /// Surfaces the pointer ray may hit (the ground and the slots), a one-layer mask each.
    std::vector<std::uint32_t> m_collisionSurfaces;
    /// The slots' layer as a one-layer mask.
    std::uint32_t m_TurretSlotLayerMask = 0;

    // ---- run-time state -------------------------------------------------------------------

    /// The slot under the pointer during the drag, or nullptr.
    [[nodiscard]] TurretSlot* CollidedSlot() const noexcept;
    /// The entry being dragged, or nullptr out of a drag.
    [[nodiscard]] const TurretInfo* DraggedInfo() const noexcept { return m_DraggedInfo; }
    /// The preview's colour index (TurretSelectionColours).
    [[nodiscard]] int Colour() const noexcept { return m_Colour; }
    /// The camera the pointer ray starts from.
    [[nodiscard]] engine::Camera* TargetCamera() const noexcept;
    /// Finds the pause camera and every slot of the loaded scenes (on "MAIN_SCENE_LOAD_FINISHED",
    /// and again at a drag's start once they are gone, as after a reloaded map).
    void FindSceneParts();

    // ---- the drag (its events' handlers) -------------------------------------------------------

    void OnDragStart(TurretInfo& info);
    /// Casts the pointer ray and follows what it hits.
    void SnapToSurface();
    void OnDragEnd();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// Mixes every part of the model toward the colour of `colour`.
    void SetColour(int colour);
    /// Where the pointer of the drag is, screen pixels (bottom-left origin).
    [[nodiscard]] static engine::Vec2 PointerPosition();

    std::uint32_t m_CombinedCollisionLayerMask = 0;
    int m_TurretSlotLayer = -1;
    engine::Handle<TurretSlot> m_CollidedSlot;
    const TurretInfo* m_DraggedInfo = nullptr;
    std::vector<engine::Handle<TurretSlot>> m_TurretSlots;
    engine::Handle<engine::Camera> m_TargetCamera;
    /// The model's parts with their own look, the base of every colouring.
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, engine::Material>> m_Parts;
    int m_Colour = 0;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
