#include "ui/UIWeapon3DViewer.h"

#include "core/LayerIDs.h"
#include "weapons/GunModel.h"
#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace bulwark {

namespace {

using engine::Vec3;

// Where the sun should shine in the preview camera's view (the way its light travels, camera
// space: x right, y up, z forward): from above and left of the camera, so the gun's sides are lit
// and its faces read by their shading.
const Vec3 SUN_IN_VIEW = glm::normalize(Vec3(0.45f, -0.6f, 1.0f));
// The camera's clip planes reach this far (metres) before and behind the model's pivot.
constexpr float CLIP_MARGIN = 2.0f;
constexpr float MIN_CAMERA_DISTANCE = 0.01f;

// Whether `object` and its parents up to `root` (not above) are active.
bool ShownUnder(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* at = &object; at != nullptr && at != &root; at = at->Parent()) {
        if (!at->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

float Clamp(float value, float limit) { return std::clamp(value, -limit, limit); }

// An angle in degrees brought into -180..180.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

} // namespace

UIWeapon3DViewer::Settings UIWeapon3DViewer::Settings::FromJson(engine::JsonReader& reader) {
    Settings settings;
    settings.startTurnAngle = reader.Required<float>("startTurnAngle");
    settings.startAnimationTime = std::max(reader.Required<float>("startAnimationTime"), 0.0f);
    settings.yawLimit = std::max(reader.Required<float>("yawLimit"), 0.0f);
    settings.rollLimit = std::max(reader.Required<float>("rollLimit"), 0.0f);
    settings.dragTurn = reader.Required<float>("dragTurn");
    return settings;
}

void UIWeapon3DViewer::Show3DView() {
    m_Shown = true;
    if (engine::SceneObject* rig = m_Rig.Get()) {
        rig->SetActive(true);
    }
    SetEnabled(true);
    // The camera draws only while the picture is on screen (see OnEnable).
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetEnabled(IsActiveAndEnabled());
    }
}

void UIWeapon3DViewer::Hide3DView() {
    m_Shown = false;
    m_ShownWeaponID = NO_ID;
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetEnabled(false);
    }
    if (engine::SceneObject* rig = m_Rig.Get()) {
        rig->SetActive(false);
    }
    SetEnabled(false);
}

void UIWeapon3DViewer::ShowWeapon(const WeaponInfo& info) {
    engine::SceneObject* model = m_Model.Get();
    if (model == nullptr) {
        return;
    }
    GunModel::Dress(*model, info, LayerIDs::WEAPON_PREVIEW_LAYER);
    for (std::size_t i = 0; i < m_ExtraParts.size(); ++i) {
        if (engine::SceneObject* part = m_ExtraParts[i].Get()) {
            if (i < info.additionalWeaponParts.size()) {
                GunModel::PlaceExtraPart(*part, info.additionalWeaponParts[i]);
            }
            part->SetActive(i < info.additionalWeaponParts.size());
        }
    }
    MountAttachments(info);
    PlaceCamera(info);
    CentreModel();
    // A new weapon turns into view; the same one re-dressed (an attachment changed) stays put.
    if (info.ID() != m_ShownWeaponID) {
        m_ShownWeaponID = info.ID();
        m_Roll = 0.0f;
        m_Yaw = -m_Settings.startTurnAngle;
        m_StartTurnElapsed = 0.0f;
        m_StartTurning = true;
    }
    ApplyTurn();
}

void UIWeapon3DViewer::OnBeginDrag(engine::PointerEventData& /*data*/) {
    // The player takes over from the start turn where it is.
    m_StartTurning = false;
    m_Yaw = Clamp(Wrapped(m_Yaw), m_Settings.yawLimit);
    ApplyTurn();
}

void UIWeapon3DViewer::OnDrag(engine::PointerEventData& data) {
    const float width = engine::RectTransform::Of(GetSceneObject()).ScreenRect().Width;
    if (width <= 0.0f) {
        return;
    }
    const float degreesPerPixel = m_Settings.dragTurn / width;
    m_Yaw = Clamp(m_Yaw - data.Delta.x * degreesPerPixel, m_Settings.yawLimit);
    m_Roll = Clamp(m_Roll + data.Delta.y * degreesPerPixel, m_Settings.rollLimit);
    ApplyTurn();
}

void UIWeapon3DViewer::OnFrame() {
    // The sun belongs to the loaded stage or map and may change while the armory is open; the
    // picture takes its element's shape after layout.
    FaceTheSun();
    FitView();
    if (!m_StartTurning) {
        return;
    }
    // Real time: the armory is also the pause screen, where the game clock stands still.
    m_StartTurnElapsed += engine::Time::UnscaledDeltaTime();
    const float duration = m_Settings.startAnimationTime * 0.5f;
    const float progress = duration > 0.0f ? std::min(m_StartTurnElapsed / duration, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    m_Yaw = -m_Settings.startTurnAngle * (1.0f - eased);
    m_StartTurning = progress < 1.0f;
    ApplyTurn();
}

void UIWeapon3DViewer::OnEnable() {
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetEnabled(m_Shown);
    }
}

void UIWeapon3DViewer::OnDisable() {
    // The picture's element went out of sight (another tab): nothing to draw for.
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetEnabled(false);
    }
}

void UIWeapon3DViewer::PlaceCamera(const WeaponInfo& info) {
    engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return;
    }
    // The stored view: where the camera stands from the model's centre, and half the width it
    // shows there (a gun seen from the side lies across the picture, whatever its shape).
    Vec3 position = info.view3DData.cameraPosition;
    if (glm::length(position) < MIN_CAMERA_DISTANCE) {
        engine::Log::Error("Weapon 3D viewer: weapon {}'s view3DData.cameraPosition is at the model", info.ID());
        position = Vec3(1.0f, 0.0f, 0.0f);
    }
    if (info.view3DData.cameraSize <= 0.0f) {
        engine::Log::Error("Weapon 3D viewer: weapon {}'s view3DData.cameraSize {} is not positive", info.ID(),
                           info.view3DData.cameraSize);
    }
    m_ViewHalfWidth = info.view3DData.cameraSize > 0.0f ? info.view3DData.cameraSize : 0.5f;
    const float distance = glm::length(position);
    engine::Transform& transform = camera->GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(glm::quatLookAtLH(-position / distance, engine::VEC3_UP));
    camera->SetClipPlanes(std::max(distance - CLIP_MARGIN, MIN_CAMERA_DISTANCE), distance + CLIP_MARGIN);
    FitView();
}

void UIWeapon3DViewer::FitView() {
    engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return;
    }
    // The camera's field of view is vertical; the picture's shape follows its element.
    const float distance = glm::length(camera->GetTransform().LocalPosition());
    const float halfHeight = m_ViewHalfWidth / std::max(camera->Aspect(), 0.01f);
    camera->SetFieldOfView(glm::degrees(2.0f * std::atan(halfHeight / std::max(distance, MIN_CAMERA_DISTANCE))));
}

void UIWeapon3DViewer::MountAttachments(const WeaponInfo& info) {
    for (std::size_t slot = 0; slot < m_Slots.size(); ++slot) {
        engine::SceneObject* object = m_Slots[slot].Get();
        if (object == nullptr) {
            continue;
        }
        const int id = slot < info.defaultPluggablePartIds.size() ? info.defaultPluggablePartIds[slot] : NO_ID;
        const WeaponAttachment* attachment = id != NO_ID ? WeaponAttachment::Find(id) : nullptr;
        if (id != NO_ID && attachment == nullptr) {
            engine::Log::Error("Weapon 3D viewer: weapon {} mounts attachment {}, which is not in the catalogue",
                               info.ID(), id);
        }
        if (slot < info.pluggablePartTransforms.size()) {
            object->GetTransform().SetLocalPosition(info.pluggablePartTransforms[slot].position);
            object->GetTransform().SetLocalEulerAngles(info.pluggablePartTransforms[slot].rotation);
        }
        if (attachment != nullptr) {
            attachment->SetPartTransform(info.ID(), object->GetTransform());
        }
        object->SetActive(attachment != nullptr);
    }
}

void UIWeapon3DViewer::CentreModel() {
    engine::SceneObject* turntable = m_Turntable.Get();
    engine::SceneObject* model = m_Model.Get();
    if (turntable == nullptr || model == nullptr || model->Parent() == nullptr) {
        return;
    }
    // The turntable turns about the middle of the box of the gun and what is mounted on it
    // (the model's siblings), measured upright.
    turntable->GetTransform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::SceneObject& holder = *model->Parent();
    holder.GetTransform().SetLocalPosition(Vec3(0.0f));
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    // The preview may be dressed while hidden: a part counts when it is shown as far as the holder.
    for (engine::MeshRenderer* renderer : holder.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto& mesh = renderer->GetMesh();
        if (!mesh || !ShownUnder(renderer->GetSceneObject(), holder)) {
            continue;
        }
        // The parts are unit boxes and rods: the cube inside their bounding sphere is their box.
        const float half = mesh->BoundsRadius() / std::sqrt(3.0f);
        const engine::Transform& part = renderer->GetTransform();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 offset((corner & 1) != 0 ? half : -half, (corner & 2) != 0 ? half : -half,
                              (corner & 4) != 0 ? half : -half);
            const Vec3 point = turntable->GetTransform().InverseTransformPoint(part.TransformPoint(mesh->BoundsCenter() + offset));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    if (low.x <= high.x) {
        holder.GetTransform().SetLocalPosition(-(low + high) * 0.5f);
    }
}

void UIWeapon3DViewer::FaceTheSun() {
    engine::SceneObject* rig = m_Rig.Get();
    engine::Camera* camera = m_Camera.Get();
    const auto lights = engine::Light::ActiveLights();
    if (rig == nullptr || camera == nullptr || lights.empty()) {
        return;
    }
    // The scene has one sun, wherever the stage puts it; the preview turns as a whole so that the
    // sun falls on the model as a studio light would, from over the camera's shoulder.
    const Vec3 wanted = camera->GetTransform().LocalRotation() * SUN_IN_VIEW;
    rig->GetTransform().SetLocalRotation(glm::rotation(wanted, lights.front()->Direction()));
}

void UIWeapon3DViewer::ApplyTurn() {
    engine::SceneObject* turntable = m_Turntable.Get();
    engine::Camera* camera = m_Camera.Get();
    if (turntable == nullptr || camera == nullptr) {
        return;
    }
    const Vec3 lineOfSight = glm::normalize(-camera->GetTransform().LocalPosition());
    const engine::Quat yaw = glm::angleAxis(glm::radians(m_Yaw), engine::VEC3_UP);
    const engine::Quat roll = glm::angleAxis(glm::radians(m_Roll), lineOfSight);
    turntable->GetTransform().SetLocalRotation(roll * yaw);
}

} // namespace bulwark
