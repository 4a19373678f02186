#include "scenes/CharacterBuilder.h"
#include "scenes/ZombieHealthBarsBuilder.h"

#include "weapons/ARScopedGun.h"
#include "weapons/AngularCrosshair.h"
#include "weapons/Arms.h"
#include "player/CameraController.h"
#include "player/Character.h"
#include "player/CharacterMovement.h"
#include "player/CharacterShooting.h"
#include "weapons/CircleCrosshair.h"
#include "weapons/CrosshairController.h"
#include "player/DesktopInputs.h"
#include "weapons/FullScopedGun.h"
#include "weapons/GenericGun.h"
#include "weapons/Gun.h"
#include "weapons/GunModel.h"
#include "weapons/HorizontalRowCrosshair.h"
#include "effects/ParticleEffectLibrary.h"
#include "weapons/RectangleCrosshair.h"
#include "weapons/RifleCrosshair.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/TriangleCrosshair.h"
#include "core/LayerIDs.h"
#include "core/Managers.h"
#include "core/events/InputButtonEvents.h"
#include "mission/MissionManager.h"
#include "ui/UIAmmoCounter.h"
#include "ui/UIClickedInputButton.h"
#include "ui/UIPlainMoneyCounter.h"
#include "ui/UIPressedInputButton.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Layout of the play HUD in canvas units of the 1280 × 720 reference (phone layout: the fire button
// under the right thumb, aim above it, reload to its left).
constexpr Vec2 FIRE_BUTTON_POSITION{-150.0f, 150.0f};
constexpr float FIRE_BUTTON_SIZE = 170.0f;
constexpr Vec2 AIM_BUTTON_POSITION{-110.0f, 330.0f};
constexpr Vec2 RELOAD_BUTTON_POSITION{-320.0f, 95.0f};
constexpr float SMALL_BUTTON_SIZE = 110.0f;
constexpr int SCOPE_TARGET_SIZE = 512;
constexpr float WEAPON_CAMERA_NEAR = 0.01f;

/// Shows the play HUD while a stage is played, so that the map's screens stay clear of it.
class CombatHudVisibility final : public engine::Component {
public:
    engine::Handle<engine::Canvas> m_Canvas;

protected:
    void OnFrame() override {
        const MissionManager* mission = Managers::MissionManager.Get();
        const bool shown = mission != nullptr && mission->InGame();
        if (engine::Canvas* canvas = m_Canvas.Get(); canvas != nullptr && canvas->Enabled() != shown) {
            canvas->SetEnabled(shown);
        }
    }
};

std::shared_ptr<engine::Texture> DiscTexture(int size, float ringWidth) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    const float radius = static_cast<float>(size) * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            if (ringWidth > 0.0f) {
                alpha *= std::clamp(d - (radius - ringWidth), 0.0f, 1.0f);
            }
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return std::make_shared<engine::Texture>(size, size, pixels);
}

engine::SceneObject& UiElement(engine::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                               Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Image& UiImage(engine::SceneObject& object, Vec4 color, const std::shared_ptr<engine::Texture>& texture = {},
                       bool raycast = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    if (texture) {
        image.SetSprite(engine::Sprite::FromTexture(texture));
    }
    image.SetRaycastTarget(raycast);
    return image;
}

engine::Text& UiText(engine::SceneObject& object, float size, engine::TextAnchor alignment) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return text;
}

engine::SceneObject& MeshPart(engine::SceneObject& parent, const std::string& name, Vec3 scale, Vec4 color,
                              const std::shared_ptr<const engine::Mesh>& mesh = GunModel::UnitBox()) {
    engine::SceneObject& part = parent.CreateChild(name);
    part.SetLayer(LayerIDs::GUN_LAYER);
    engine::Material material;
    material.Color = color;
    material.Fogged = false;
    part.AddComponent<engine::MeshRenderer>(mesh, material);
    part.GetTransform().SetLocalScale(scale);
    return part;
}

engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& node = parent.CreateChild(name);
    node.SetLayer(LayerIDs::GUN_LAYER);
    return node;
}

// One arm: 18 bones directly under the rig, each with a mesh along its forward axis.
void BuildArm(engine::SceneObject& rig, bool left, std::array<engine::Handle<engine::SceneObject>, ARM_BONE_COUNT>& bones) {
    for (int i = 0; i < ARM_BONE_COUNT; ++i) {
        engine::SceneObject& bone = Node(rig, std::string(left ? "L_" : "R_") + "Bone" + std::to_string(i));
        GunModel::DressArmBone(bone, i, LayerIDs::GUN_LAYER);
        bones[static_cast<std::size_t>(i)] = &bone;
    }
}

void BuildGun(engine::SceneObject& arms, Arms& rig, engine::Camera& viewCamera, engine::Camera& weaponCamera,
              engine::Image& lensImage) {
    engine::SceneObject& gunObject = Node(arms, "Gun");
    Gun& gun = gunObject.AddComponent<Gun>();
    gun.m_AudioSource = &gunObject.AddComponent<engine::AudioSource>();
    gun.m_Model = &Node(gunObject, "Model");

    engine::SceneObject& muzzle = Node(gunObject, "Muzzle");
    muzzle.AddComponent<engine::ParticleEmitter>(ParticleEffectLibrary::MuzzleFlash());
    gun.m_MuzzleParticleSystem = &muzzle;
    engine::SceneObject& shell = Node(gunObject, "Shell");
    shell.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f)); // cartridges fly out to the right
    gun.m_ShellParticleSystem = &shell;
    gun.m_Aim = &Node(gunObject, "Aim");

    const std::array<Vec3, ATTACHMENT_SLOT_COUNT> slotSizes = {
        Vec3(0.028f, 0.03f, 0.05f), Vec3(0.008f, 0.02f, 0.01f), Vec3(0.024f, 0.07f, 0.03f), Vec3(0.042f, 0.042f, 0.22f)};
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        engine::SceneObject& slotObject = Node(gunObject, "Slot" + std::to_string(slot));
        engine::SceneObject& mesh = MeshPart(slotObject, "Mesh", slotSizes[static_cast<std::size_t>(slot)],
                                             Vec4(0.1f, 0.1f, 0.1f, 1.0f));
        if (slot == static_cast<int>(WeaponAttachmentType::GRIP)) {
            mesh.GetTransform().SetLocalPosition(Vec3(0.0f, -0.035f, 0.0f));
        }
        slotObject.SetActive(false);
        gun.m_PluggablePartTransforms[static_cast<std::size_t>(slot)] = &slotObject;
    }
    for (int extra = 0; extra < 4; ++extra) {
        engine::SceneObject& part = MeshPart(gunObject, "Extra" + std::to_string(extra), Vec3(0.02f), Vec4(0.15f, 0.15f, 0.15f, 1.0f));
        part.SetActive(false);
        gun.m_AdditionalPartTransforms.emplace_back(&part);
    }
    // The red-dot reticle: a small glowing dot that the weapon's colour tints.
    // It sits in the red-dot slot, so it shows only with a sight mounted there.
    engine::SceneObject& redDotSlot = *gun.m_PluggablePartTransforms[static_cast<std::size_t>(WeaponAttachmentType::RED_DOT)].Get();
    engine::SceneObject& redDot = MeshPart(redDotSlot, "RedDotCrosshair", Vec3(0.004f, 0.004f, 0.001f), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    redDot.GetTransform().SetLocalPosition(Vec3(0.0f, 0.012f, 0.0f));
    gun.m_RedDotCrosshair = &redDot;
    engine::SceneObject& reticle = MeshPart(gunObject, "Reticle", Vec3(0.03f, 0.002f, 0.001f), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    reticle.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    gun.m_ReticleTransfrom = &reticle;

    // The scope camera looks through the rifle scope into its own picture.
    engine::SceneObject& scopeObject = gunObject.CreateChild("ScopeCamera");
    engine::Camera& scopeCamera = scopeObject.AddComponent<engine::Camera>();
    scopeCamera.SetTargetTexture(engine::RenderTarget::Create(SCOPE_TARGET_SIZE, SCOPE_TARGET_SIZE));
    scopeCamera.SetFieldOfView(12.0f);
    scopeCamera.SetClipPlanes(0.2f, 1000.0f);
    scopeCamera.SetDepth(-1.0f);
    scopeCamera.SetCullingMask(~(1u << LayerIDs::GUN_LAYER));
    scopeCamera.SetEnabled(false);
    gun.m_ScopeCameraTransform = &scopeObject;
    lensImage.SetSprite(engine::Sprite::FromTexture(scopeCamera.TargetTexture()->ColorTexture()));

    auto& generic = gunObject.AddComponent<GenericGun>();
    auto& arScoped = gunObject.AddComponent<ARScopedGun>();
    auto& fullScoped = gunObject.AddComponent<FullScopedGun>();
    for (GunFireBase* handler : {static_cast<GunFireBase*>(&generic), static_cast<GunFireBase*>(&arScoped),
                                 static_cast<GunFireBase*>(&fullScoped)}) {
        handler->m_ShootCamera = &viewCamera;
        handler->m_Gun = &gun;
    }
    generic.m_Aim = gun.m_Aim;
    arScoped.m_Aim = gun.m_Aim;
    arScoped.m_ScopeCamera = &scopeCamera;
    arScoped.m_FPSCamera = &viewCamera;
    arScoped.m_ReticleMeshRenderer = reticle.GetComponent<engine::MeshRenderer>();
    arScoped.m_LensImage = &lensImage;
    fullScoped.weaponCamera = &weaponCamera;
    gun.m_GunFires = {&generic, &arScoped, &fullScoped};

    rig.m_GunTransform = &gunObject;
    rig.m_Gun = &gun;
    rig.m_TargetAim = &Node(gunObject, "TargetAim");
}

template <typename T>
T& CrosshairOf(engine::SceneObject& root, const std::string& name) {
    engine::SceneObject& object = UiElement(root, name, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    object.SetActive(false);
    return object.AddComponent<T>();
}

engine::Handle<engine::RectTransform> Tick(engine::SceneObject& crosshair, const std::string& name, Vec2 size,
                                           const std::shared_ptr<engine::Texture>& texture = {}) {
    engine::SceneObject& part = UiElement(crosshair, name, Vec2(0.5f), Vec2(0.0f), size);
    UiImage(part, Vec4(1.0f, 1.0f, 1.0f, 0.9f), texture);
    return part.GetComponent<engine::RectTransform>();
}

void BuildCrosshairs(engine::SceneObject& hud) {
    engine::SceneObject& root = UiElement(hud, "Crosshairs", Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    auto& controller = root.AddComponent<CrosshairController>();
    const Vec2 vertical{3.0f, 14.0f};
    const Vec2 horizontal{14.0f, 3.0f};

    auto& cross = CrosshairOf<RifleCrosshair>(root, "CrossCrosshair");
    cross.m_LeftRect = Tick(cross.GetSceneObject(), "Left", horizontal);
    cross.m_RightRect = Tick(cross.GetSceneObject(), "Right", horizontal);
    cross.m_TopRect = Tick(cross.GetSceneObject(), "Top", vertical);
    cross.m_BottomRect = Tick(cross.GetSceneObject(), "Bottom", vertical);

    auto& circle = CrosshairOf<CircleCrosshair>(root, "CircleCrosshair");
    circle.m_Circle = Tick(circle.GetSceneObject(), "Circle", Vec2(100.0f), DiscTexture(128, 3.0f));

    auto& triangle = CrosshairOf<TriangleCrosshair>(root, "TriangleCrosshair");
    triangle.m_TopRect = Tick(triangle.GetSceneObject(), "Top", vertical);
    triangle.m_LeftRect = Tick(triangle.GetSceneObject(), "Left", Vec2(6.0f));
    triangle.m_RightRect = Tick(triangle.GetSceneObject(), "Right", Vec2(6.0f));

    auto& angular = CrosshairOf<AngularCrosshair>(root, "AngularCrosshair");
    angular.m_LeftRect = Tick(angular.GetSceneObject(), "Left", Vec2(4.0f, 22.0f));
    angular.m_RightRect = Tick(angular.GetSceneObject(), "Right", Vec2(4.0f, 22.0f));
    angular.m_MidDot = Tick(angular.GetSceneObject(), "Dot", Vec2(4.0f));

    auto& rectangle = CrosshairOf<RectangleCrosshair>(root, "RectangleCrosshair");
    rectangle.m_LeftRect = Tick(rectangle.GetSceneObject(), "Left", Vec2(8.0f));
    rectangle.m_RightRect = Tick(rectangle.GetSceneObject(), "Right", Vec2(8.0f));
    rectangle.m_TopRect = Tick(rectangle.GetSceneObject(), "Top", Vec2(8.0f));
    rectangle.m_BottomRect = Tick(rectangle.GetSceneObject(), "Bottom", Vec2(8.0f));

    auto& row = CrosshairOf<HorizontalRowCrosshair>(root, "RowCrosshair");
    row.m_Count = 7;
    for (int i = 0; i < 7; ++i) {
        auto dot = Tick(row.GetSceneObject(), "Dot" + std::to_string(i), Vec2(4.0f));
        dot->SetAnchoredPosition(Vec2(static_cast<float>(i - 3) * 22.0f, 0.0f));
        row.m_Dots.push_back(dot);
    }
    row.m_LeftHandle = Tick(row.GetSceneObject(), "LeftHandle", Vec2(3.0f, 16.0f));
    row.m_LeftHandle->SetAnchoredPosition(Vec2(-80.0f, 0.0f));
    row.m_RightHandle = Tick(row.GetSceneObject(), "RightHandle", Vec2(3.0f, 16.0f));
    row.m_RightHandle->SetAnchoredPosition(Vec2(80.0f, 0.0f));

    auto& none = CrosshairOf<Crosshair>(root, "NoCrosshair");
    controller.m_Crosshairs = {&cross, &circle, &triangle, &angular, &rectangle, &row, &none};
}

void BuildScopeOverlay(engine::SceneObject& hud) {
    engine::SceneObject& overlay = hud.CreateChild("ScopeOverlay");
    engine::RectTransform::Of(overlay).StretchToParent();
    auto& component = overlay.AddComponent<ScopeOverlay>();
    engine::SceneObject& scope = overlay.CreateChild("Scope");
    engine::RectTransform::Of(scope).StretchToParent();
    // A square lens in the middle, black bars on either side of it.
    engine::SceneObject& lens = UiElement(scope, "Lens", Vec2(0.5f), Vec2(0.0f), Vec2(720.0f));
    UiImage(lens, Vec4(1.0f), ScopeOverlay::MakeScopeTexture(512));
    engine::SceneObject& leftBar = scope.CreateChild("LeftBar");
    auto& leftRect = engine::RectTransform::Of(leftBar);
    leftRect.SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f));
    leftRect.SetPivot(Vec2(0.0f, 0.5f));
    leftRect.SetSizeDelta(Vec2(-360.0f, 0.0f));
    leftRect.SetAnchoredPosition(Vec2(0.0f));
    UiImage(leftBar, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    engine::SceneObject& rightBar = scope.CreateChild("RightBar");
    auto& rightRect = engine::RectTransform::Of(rightBar);
    rightRect.SetAnchors(Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f));
    rightRect.SetPivot(Vec2(1.0f, 0.5f));
    rightRect.SetSizeDelta(Vec2(-360.0f, 0.0f));
    rightRect.SetAnchoredPosition(Vec2(0.0f));
    UiImage(rightBar, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    component.m_Scope = &scope;
    scope.SetActive(false);
}

template <typename T>
T& InputButton(engine::SceneObject& hud, const std::string& name, Vec2 position, float size, std::string_view code,
               const std::string& label, const std::shared_ptr<engine::Texture>& disc) {
    engine::SceneObject& object = UiElement(hud, name, Vec2(1.0f, 0.0f), position, Vec2(size));
    UiImage(object, Vec4(1.0f, 1.0f, 1.0f, 0.35f), disc, true);
    object.AddComponent<engine::Button>();
    T& button = object.AddComponent<T>();
    button.UpdateEventCode(code);
    engine::SceneObject& caption = object.CreateChild("Label");
    engine::RectTransform::Of(caption).StretchToParent();
    UiText(caption, size * 0.2f, engine::TextAnchor::MiddleCenter).SetText(label);
    return button;
}

void BuildHud(engine::Scene& scene, engine::Image*& lensImage) {
    engine::SceneObject& hud = scene.CreateObject("CombatHUD");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(5);
    hud.AddComponent<CombatHudVisibility>().m_Canvas = &canvas;

    // The rifle scope's picture, shown while looking through it.
    engine::SceneObject& lens = UiElement(hud, "ScopeLens", Vec2(0.5f), Vec2(0.0f), Vec2(300.0f));
    lensImage = &UiImage(lens, Vec4(1.0f));
    lens.SetActive(false);

    BuildScopeOverlay(hud);
    BuildCrosshairs(hud);

    const auto disc = DiscTexture(128, 0.0f);
    InputButton<UIPressedInputButton>(hud, "FireButton", FIRE_BUTTON_POSITION, FIRE_BUTTON_SIZE,
                                      InputButtonEvents::FIRE_COMMAND_BUTTON, "FIRE", disc);
    InputButton<UIClickedInputButton>(hud, "AimButton", AIM_BUTTON_POSITION, SMALL_BUTTON_SIZE,
                                      InputButtonEvents::AIM_COMMAND_BUTTON, "AIM", disc);
    InputButton<UIClickedInputButton>(hud, "ReloadButton", RELOAD_BUTTON_POSITION, SMALL_BUTTON_SIZE,
                                      InputButtonEvents::RELOAD_COMMAND_BUTTON, "RELOAD", disc);

    engine::SceneObject& ammo = UiElement(hud, "AmmoCounter", Vec2(1.0f, 0.0f), Vec2(-150.0f, 270.0f), Vec2(220.0f, 40.0f));
    auto& ammoCounter = ammo.AddComponent<UIAmmoCounter>();
    ammoCounter.m_AmmoText = &UiText(ammo, 34.0f, engine::TextAnchor::MiddleCenter);

    engine::SceneObject& money = UiElement(hud, "MoneyCounter", Vec2(1.0f, 1.0f), Vec2(-140.0f, -40.0f), Vec2(240.0f, 44.0f));
    auto& moneyText = UiText(money, 34.0f, engine::TextAnchor::MiddleRight);
    moneyText.SetColor(Vec4(1.0f, 0.85f, 0.3f, 1.0f));
    money.AddComponent<UIPlainMoneyCounter>().m_CoinText = &moneyText;

    // The joystick walks the character where a stage allows it; idle otherwise.
    engine::JoystickSettings stick;
    stick.centre = Vec2(180.0f, 180.0f);
    hud.AddComponent<engine::Joystick>(stick).SetEnabled(false);
}

} // namespace

void BuildCharacter(engine::Scene& scene, engine::SceneObject& character) {
    engine::Image* lensImage = nullptr;
    BuildHud(scene, lensImage);

    character.SetTag("Player");
    character.AddComponent<engine::AudioSource>();
    character.AddComponent<CharacterShooting>();
    character.AddComponent<CharacterMovement>();
    character.AddComponent<DesktopInputs>();
    Character& player = character.AddComponent<Character>();

    engine::SceneObject* fpsCameraObject = character.Find("FPSCamera");
    if (fpsCameraObject == nullptr) {
        fpsCameraObject = &character.CreateChild("FPSCamera");
    }
    engine::SceneObject* weaponCameraObject = fpsCameraObject->Find("WeaponCamera");
    if (weaponCameraObject == nullptr) {
        weaponCameraObject = &fpsCameraObject->CreateChild("WeaponCamera");
    }
    fpsCameraObject->SetTag("MainCamera");
    engine::Camera& viewCamera = fpsCameraObject->AddComponent<engine::Camera>();
    // The first-person ear, switched with the menu camera's by the camera transition.
    fpsCameraObject->AddComponent<engine::AudioListener>();
    viewCamera.SetFieldOfView(60.0f);
    viewCamera.SetClipPlanes(0.1f, 1000.0f);
    viewCamera.SetCullingMask(~(1u << LayerIDs::GUN_LAYER));
    // The weapon camera draws the arms and gun over the view, keeping the view's colour.
    engine::Camera& weaponCamera = weaponCameraObject->AddComponent<engine::Camera>();
    weaponCamera.SetDepth(1.0f);
    weaponCamera.SetClearFlags(engine::CameraClearFlags::DepthOnly);
    weaponCamera.SetCullingMask(1u << LayerIDs::GUN_LAYER);
    weaponCamera.SetClipPlanes(WEAPON_CAMERA_NEAR, 10.0f);
    BuildZombieHealthBars(scene, viewCamera);
    auto& cameraController = fpsCameraObject->AddComponent<CameraController>();
    cameraController.m_WeaponCamera = &weaponCamera;

    engine::SceneObject& armsObject = Node(character, "Arms");
    armsObject.GetTransform().SetLocalPosition(Vec3(0.0f, Character::ARMS_SHOWN_Y, Character::ARMS_SHOWN_Z));
    Arms& arms = armsObject.AddComponent<Arms>();
    arms.m_RayShooter = fpsCameraObject;
    BuildArm(armsObject, true, arms.m_LeftArmTransformations);
    BuildArm(armsObject, false, arms.m_RightArmsTransformations);
    BuildGun(armsObject, arms, viewCamera, weaponCamera, *lensImage);
    player.m_Arms = &armsObject;

    auto* shooting = character.GetComponent<CharacterShooting>();
    auto* movement = character.GetComponent<CharacterMovement>();
    movement->m_ShoulderTransform = &armsObject;
    engine::Handle<Arms> rig = &arms;
    shooting->OnFiringStarts.emplace_back([rig] { if (Arms* a = rig.Get()) { a->FiringStarts(); } });
    shooting->OnFiringEnds.emplace_back([rig] { if (Arms* a = rig.Get()) { a->FiringEnds(); } });
    shooting->OnReloadStarts.emplace_back([rig] { if (Arms* a = rig.Get()) { a->ReloadWeapon(); } });
    shooting->OnToggleAim.emplace_back([rig] { if (Arms* a = rig.Get()) { a->ToggleAim(); } });
    shooting->OnWeaponFire.emplace_back([rig](Weapon& weapon) { if (Arms* a = rig.Get()) { a->WeaponFired(weapon); } });
    movement->OnHorizontalRotation.emplace_back([rig](float v) { if (Arms* a = rig.Get()) { a->RotateArms(v); } });
    movement->OnHorizontalMovement.emplace_back([rig](float v) { if (Arms* a = rig.Get()) { a->MoveArms(v); } });
    engine::Handle<CharacterShooting> shooter = shooting;
    engine::Handle<CharacterMovement> mover = movement;
    arms.m_ReloadEndCallback = [shooter] { if (CharacterShooting* s = shooter.Get()) { s->OnReloadFinished(); } };
    arms.m_RotateX = [mover](float degrees) { if (CharacterMovement* m = mover.Get()) { m->AddToRotationX(degrees); } };
    arms.m_RotateY = [mover](float degrees) { if (CharacterMovement* m = mover.Get()) { m->AddToRotationY(degrees); } };
}

} // namespace bulwark
