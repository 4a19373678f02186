#include "scenes/Weapon3DViewerBuilder.h"

#include "core/LayerIDs.h"
#include "core/WeaponEnums.h"
#include "ui/UITheme.h"
#include "ui/UIWeapon3DViewer.h"
#include "weapons/GunModel.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RenderTextureImage.h"

#include <string>

namespace bulwark {

namespace {

// Far below the battlefield and the map, beyond every other camera's far plane, so no other view
// sees the model and the preview camera sees nothing but its own layer.
constexpr engine::Vec3 PREVIEW_ORIGIN{0.0f, -5000.0f, 0.0f};
// As many extra parts as the gun in view has.
constexpr int EXTRA_PART_COUNT = 4;

engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& node = parent.CreateChild(name);
    node.SetLayer(LayerIDs::WEAPON_PREVIEW_LAYER);
    return node;
}

} // namespace

UIWeapon3DViewer& BuildWeapon3DViewer(engine::Scene& scene, engine::SceneObject& area) {
    // The render target follows the picture's size in pixels; it starts at one pixel.
    const auto target = engine::RenderTarget::Create(1, 1);
    engine::RenderTextureImage& picture = area.AddComponent<engine::RenderTextureImage>();
    picture.SetTarget(target);
    picture.SetRaycastTarget(true); // takes the drags that turn the model

    engine::SceneObject& rig = scene.CreateObject("Weapon3DViewer");
    rig.SetLayer(LayerIDs::WEAPON_PREVIEW_LAYER);
    rig.GetTransform().SetLocalPosition(PREVIEW_ORIGIN);
    engine::SceneObject& cameraObject = Node(rig, "PreviewCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetTargetTexture(target);
    camera.SetCullingMask(1u << LayerIDs::WEAPON_PREVIEW_LAYER);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(UITheme::PREVIEW_BACKGROUND);
    camera.SetDepth(-2.0f);

    engine::SceneObject& turntable = Node(rig, "Turntable");
    engine::SceneObject& holder = Node(turntable, "Gun");
    auto& viewer = area.AddComponent<UIWeapon3DViewer>();
    viewer.m_Settings = engine::Resources::Load<UIWeapon3DViewer::Settings>(UIWeapon3DViewer::Settings::FILE).Value;
    viewer.m_Rig = &rig;
    viewer.m_Camera = &camera;
    viewer.m_Turntable = &turntable;
    viewer.m_Model = &Node(holder, "Model");
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        engine::SceneObject& slotObject = Node(holder, "Slot" + std::to_string(slot));
        GunModel::DressAttachmentSlot(slotObject, static_cast<WeaponAttachmentType>(slot), LayerIDs::WEAPON_PREVIEW_LAYER);
        slotObject.SetActive(false);
        viewer.m_Slots[static_cast<std::size_t>(slot)] = &slotObject;
    }
    for (int extra = 0; extra < EXTRA_PART_COUNT; ++extra) {
        engine::SceneObject& part = Node(holder, "Extra" + std::to_string(extra));
        part.SetActive(false);
        viewer.m_ExtraParts.emplace_back(&part);
    }
    viewer.Hide3DView();
    return viewer;
}

} // namespace bulwark
