/*
 * Carries a turret from the placement screen to a slot, driven by the drag events it subscribes to
 * in OnStart. The drag's start builds the tinted preview, each move casts a ray that sets the
 * position and the slot under the pointer, and the end hands that slot and the entry to the
 * TurretPlacer. The dragged entry doubles as the "drag is running" flag: moves and drops are
 * ignored while it is null. Slots, camera and model parts are kept as handles and checked before
 * use, since a map reload can remove them.
 */
#include "turrets/DraggedObject.h"

#include "core/EventManager.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"
#include "turrets/PauseCamera.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretModel.h"
#include "turrets/TurretPalette.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSelectionColours.h"
#include "turrets/TurretSlot.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Ray.h"
#include "engine/resources/ResourceError.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace bulwark {

namespace {

/// How far a part's own colour moves toward the preview's colour.
constexpr float COLOUR_MIX = 0.65f;

} // namespace

void DraggedObject::OnStart() {
    m_CombinedCollisionLayerMask = 0;
    // The surfaces are merged into one mask, so a single raycast finds the nearest hit among them
    // all.
    for (const std::uint32_t surface : m_collisionSurfaces) {
        m_CombinedCollisionLayerMask |= surface;
    }
    // The slot test compares layer numbers, so the mask must hold exactly one bit: 0x100 gives
    // layer 8. With none or several bits the layer keeps its initial -1.
    if (std::popcount(m_TurretSlotLayerMask) != 1) {
        engine::Log::Error("DraggedObject on {}: the slot layer mask {:#x} is not one layer; no slot can be found",
                           GetSceneObject().Name(), m_TurretSlotLayerMask);
    } else {
        m_TurretSlotLayer = std::countr_zero(m_TurretSlotLayerMask);
    }
    GetSceneObject().GetTransform().SetPosition(PARKED_POSITION);
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_DRAG_BEGIN, this, &DraggedObject::OnDragStart),
        EventManager::Subscribe(UIEvents::UI_DRAG, this, &DraggedObject::SnapToSurface),
        EventManager::Subscribe(UIEvents::UI_DRAG_END, this, &DraggedObject::OnDragEnd),
        EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &DraggedObject::FindSceneParts),
    };
}

void DraggedObject::OnDestroy() { m_Subscriptions.Reset(); }

TurretSlot* DraggedObject::CollidedSlot() const noexcept { return m_CollidedSlot.Get(); }

engine::Camera* DraggedObject::TargetCamera() const noexcept { return m_TargetCamera.Get(); }

void DraggedObject::FindSceneParts() {
    const engine::Engine& engine = engine::Engine::Get();
    const PauseCamera* pause = engine.FindObjectOfType<PauseCamera>(true);
    m_TargetCamera = pause != nullptr ? pause->GetSceneObject().GetComponent<engine::Camera>() : nullptr;
    if (!m_TargetCamera) {
        engine::Log::Error("DraggedObject: no PauseCamera with a Camera in the scene; turrets cannot be dropped");
    }
    // The list is rebuilt from nothing, so a repeated call leaves no duplicates or stale handles.
    m_TurretSlots.clear();
    for (const auto& scene : engine.Scenes()) {
        for (const auto& root : scene->Roots()) {
            for (TurretSlot* slot : root->GetComponentsInChildren<TurretSlot>(true)) {
                m_TurretSlots.emplace_back(slot);
            }
        }
    }
}

void DraggedObject::OnDragStart(TurretInfo& info) {
    // One dead handle is enough to search again, because slots disappear together with their map.
    const bool slotGone = std::any_of(m_TurretSlots.begin(), m_TurretSlots.end(),
                                      [](const engine::Handle<TurretSlot>& slot) { return !slot; });
    if (!m_TargetCamera || m_TurretSlots.empty() || slotGone) {
        FindSceneParts();
    }
    engine::Transform& transform = GetSceneObject().GetTransform();
    m_Parts.clear();
    // A missing model or palette is only logged: the drag goes on, and the drop can still fill a
    // slot.
    try {
        TurretModel::Find(info.mesh).Build(GetSceneObject(), TurretPalette::Find(info.material));
        const engine::SceneObject* model = GetSceneObject().Find(TurretModel::MODEL_OBJECT);
        for (engine::MeshRenderer* part : model->GetComponentsInChildren<engine::MeshRenderer>()) {
            // Each part's material is stored before the first tint, so later colours are mixed
            // from the original look.
            m_Parts.emplace_back(part, part->GetMaterial());
        }
    } catch (const engine::ResourceError& error) {
        engine::Log::Error("DraggedObject: no preview for turret {} ({}): {}", info.turretID, info.turretName,
                           error.what());
    }
    transform.SetEulerAngles(info.turretRotationAngles);
    transform.SetLocalScale(info.turretScale * DRAGGED_OBJECT_SCALE_MULTIPLIER);
    // Must come after the parts are gathered, as it colours only what is in m_Parts.
    SetColour(TurretSelectionColours::RED);
    m_CollidedSlot = {};
    // Only the address is kept, so the entry has to outlive the drag.
    m_DraggedInfo = &info;
    for (const auto& slot : m_TurretSlots) {
        if (slot) {
            slot->UpdateVisual();
        }
    }
}

void DraggedObject::SnapToSurface() {
    const engine::Camera* camera = m_TargetCamera.Get();
    if (m_DraggedInfo == nullptr || camera == nullptr) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vec3(PointerPosition(), 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.Origin, ray.Direction, hit, std::numeric_limits<float>::infinity(),
                                  m_CombinedCollisionLayerMask, engine::TriggerQuery::HIT)) {
        // A ray that hits nothing leaves position, slot and colour as the last hit set them.
        return;
    }
    const engine::SceneObject& struck = hit.collider->GetSceneObject();
    // The layer is compared first, then the slot is looked up through the parents, so the collider
    // may sit on a child of the slot's object.
    TurretSlot* slot = struck.Layer() == m_TurretSlotLayer ? struck.GetComponentInParent<TurretSlot>() : nullptr;
    // A pointer that goes straight from one slot onto the next takes the new one: the drop fills
    // the slot under the finger.
    if (slot != nullptr && slot != m_CollidedSlot.Get()) {
        m_CollidedSlot = slot;
        // Availability is read only when the pointer enters a slot; moving about within it keeps
        // the colour.
        SetColour(slot->IsAvailable() ? TurretSelectionColours::GREEN : TurretSelectionColours::YELLOW);
    } else if (slot == nullptr && m_CollidedSlot) {
        m_CollidedSlot = {};
        SetColour(TurretSelectionColours::RED);
    }
    GetSceneObject().GetTransform().SetPosition(hit.point + engine::Vec3(0.0f, DRAGGED_OBJECT_HEIGHT_OFFSET, 0.0f));
}

void DraggedObject::OnDragEnd() {
    // Availability is not asked here: a drop on a yellow, occupied slot also goes to FillSlot.
    if (TurretSlot* slot = m_CollidedSlot.Get(); slot != nullptr && m_DraggedInfo != nullptr) {
        if (TurretPlacer* placer = engine::Engine::Get().FindObjectOfType<TurretPlacer>()) {
            placer->FillSlot(slot->SlotId(), *m_DraggedInfo);
        } else {
            engine::Log::Error("DraggedObject: no TurretPlacer in the scene; turret {} not placed",
                               m_DraggedInfo->turretID);
        }
    }
    // Runs for every ending, placed or not, so the next drag starts without a slot and the preview
    // is parked again.
    m_CollidedSlot = {};
    m_DraggedInfo = nullptr;
    GetSceneObject().GetTransform().SetPosition(PARKED_POSITION);
    for (const auto& slot : m_TurretSlots) {
        if (slot) {
            slot->ResetVisual();
        }
    }
}

// Tints from each part's stored material, never from the current one, so repeated changes do not
// pile up. A channel of 0.2 under a tint of 1.0 becomes 0.2 * 0.35 + 1.0 * 0.65 = 0.72.
void DraggedObject::SetColour(int colour) {
    m_Colour = colour;
    const engine::Vec4& tint = TurretSelectionColours::Colours[static_cast<std::size_t>(colour)];
    for (auto& [part, own] : m_Parts) {
        if (engine::MeshRenderer* renderer = part.Get()) {
            engine::Material material = own;
            material.Color = glm::mix(own.Color, tint, COLOUR_MIX);
            // The glow takes the tint at 0.3 strength: a part without glow under a tint channel of
            // 1.0 gets 0.3 * 0.65 = 0.195.
            material.Emissive = glm::mix(own.Emissive, engine::Vec3(tint) * 0.3f, COLOUR_MIX);
            renderer->SetMaterial(material);
        }
    }
}

engine::Vec2 DraggedObject::PointerPosition() {
    // A touch wins over the mouse, and with several fingers down the first one leads the drag.
    if (engine::Input::TouchCount() > 0) {
        return engine::Input::GetTouch(0).position;
    }
    return engine::Input::MousePosition();
}

} // namespace bulwark
