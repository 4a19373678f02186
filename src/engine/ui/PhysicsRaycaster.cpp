/*
 * Turns screen points into hits on 3D colliders, and scene objects back into the screen point
 * where a tap would reach them. Constructors and destructors keep a shared list of raycasters,
 * which both static searches walk, comparing camera depths. The forward search takes only casting
 * raycasters and sends a ray through each candidate's camera; the reverse one projects a
 * collider's centre and also accepts raycasters that are not casting.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// Every raycaster that exists, enabled or not: the UI tree hook places targets through disabled
// ones too. Never destroyed: components may go away during static destruction.
std::vector<PhysicsRaycaster*>& RaycasterList() {
    static auto* raycasters = new std::vector<PhysicsRaycaster*>();
    return *raycasters;
}

bool HandlesTaps(const SceneObject& object) {
    return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& component) {
        // The handler interfaces do not derive from Component, so only a runtime cast across the
        // object's bases can find them.
        return dynamic_cast<const IPointerDownHandler*>(component.get()) != nullptr ||
               dynamic_cast<const IPointerClickHandler*>(component.get()) != nullptr;
    });
}

// The collider a tap aims at: the object's own, else the first below it.
const Collider* TapColliderOf(const SceneObject& object) {
    if (const Collider* own = object.GetComponent<Collider>()) {
        return own;
    }
    return object.GetComponentInChildren<Collider>(true);
}

} // namespace

PhysicsRaycaster::PhysicsRaycaster() { RaycasterList().push_back(this); }

// Without this removal the list would keep a dangling pointer that the next search dereferences.
PhysicsRaycaster::~PhysicsRaycaster() { std::erase(RaycasterList(), this); }

Camera* PhysicsRaycaster::EventCamera() const { return GetSceneObject().GetComponent<Camera>(); }

bool PhysicsRaycaster::IsCasting() const {
    const Camera* camera = EventCamera();
    return IsActiveAndEnabled() && camera != nullptr && camera->IsActiveAndEnabled() && !camera->TargetTexture();
}

bool PhysicsRaycaster::Raycast(const Vec2& screenPoint, RaycastHit& hit) const {
    const Camera* camera = EventCamera();
    // The viewport test comes first, so a camera covering part of the screen takes no pointers
    // outside that part.
    if (camera == nullptr || !camera->PixelRect().Contains(screenPoint)) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(Vec3(screenPoint, 0.0f));
    return Physics::Raycast(ray.Origin, ray.Direction, hit, std::numeric_limits<float>::infinity(), m_EventMask,
                            TriggerQuery::HIT);
}

bool PhysicsRaycaster::RaycastScreen(const Vec2& screenPoint, RaycastHit& hit) {
    const PhysicsRaycaster* best = nullptr;
    for (const PhysicsRaycaster* raycaster : RaycasterList()) {
        // IsCasting also proves the camera exists, so the depth reads after it need no null check.
        // Equal depth is skipped: with depths 0, 5, 5 all hitting, the second replaces the first
        // and the third is never cast.
        if (!raycaster->IsCasting() ||
            (best != nullptr && raycaster->EventCamera()->Depth() <= best->EventCamera()->Depth())) {
            continue;
        }
        // A separate candidate leaves the caller's hit untouched by a raycaster that misses.
        RaycastHit candidate;
        if (raycaster->Raycast(screenPoint, candidate)) {
            best = raycaster;
            hit = candidate;
        }
    }
    return best != nullptr;
}

std::optional<SceneTapPoint> PhysicsRaycaster::TapPointOf(const SceneObject& target) {
    const Collider* collider = TapColliderOf(target);
    if (collider == nullptr) {
        return std::nullopt;
    }
    const int layer = collider->GetSceneObject().Layer();
    PhysicsRaycaster* chosen = nullptr;
    for (PhysicsRaycaster* raycaster : RaycasterList()) {
        if (raycaster->EventCamera() == nullptr || !LayerMask::Contains(raycaster->m_EventMask, layer)) {
            continue;
        }
        // Casting outranks depth: a casting camera at depth 0 beats an idle one at depth 10. Depth
        // decides only between equals, and a tie keeps the earlier one.
        const bool better = chosen == nullptr || (raycaster->IsCasting() && !chosen->IsCasting()) ||
                            (raycaster->IsCasting() == chosen->IsCasting() &&
                             raycaster->EventCamera()->Depth() > chosen->EventCamera()->Depth());
        chosen = better ? raycaster : chosen;
    }
    SceneTapPoint point;
    if (chosen == nullptr) {
        // A collider whose layer no mask holds yields a default point with a null Raycaster,
        // distinct from the nullopt for no collider.
        return point;
    }
    const Camera& camera = *chosen->EventCamera();
    point.Raycaster = chosen;
    point.ScreenPoint = camera.WorldToScreenPoint(collider->GetTransform().TransformPoint(collider->Center()));
    // No ray is cast here, so colliders in front of the target do not affect Shown.
    point.Shown = target.ActiveInHierarchy() && chosen->IsCasting() && point.ScreenPoint.z > camera.NearClipPlane() &&
                  camera.PixelRect().Contains(Vec2(point.ScreenPoint));
    return point;
}

bool PhysicsRaycaster::IsSceneTarget(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>() == nullptr && HandlesTaps(object) && TapColliderOf(object) != nullptr;
}

} // namespace engine
