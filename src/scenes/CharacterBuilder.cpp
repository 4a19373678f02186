/*
 * Assembles the first-person player in code: it adds the control components to a given object,
 * sets up a world camera and a second camera for the gun, hangs arms and gun below the player and
 * connects them. BuildCharacter leads, calling BuildArm for both sides and BuildGun once, while
 * MeshPart and Node make objects on the gun layer. Input flows from the shooting and movement
 * components through event listeners to the arms; the end of a reload and rotation changes flow
 * back through callbacks. Both cameras must exist before BuildGun, which hands them to the fire
 * handlers.
 */
#include "scenes/CharacterBuilder.h"
#include "scenes/ZombieHealthBarsBuilder.h"

#include "weapons/ARScopedGun.h"
#include "weapons/Arms.h"
#include "player/CameraController.h"
#include "player/Character.h"
#include "player/CharacterMovement.h"
#include "player/CharacterShooting.h"
#include "player/DesktopInputs.h"
#include "weapons/FullScopedGun.h"
#include "weapons/GenericGun.h"
#include "weapons/Gun.h"
#include "weapons/GunModel.h"
#include "effects/ParticleEffectLibrary.h"
#include "core/LayerIDs.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int SCOPE_TARGET_SIZE = 512;
// Ten times closer than the view camera's 0.1, so that parts held right in front of the eye are
// not cut away.
constexpr float WEAPON_CAMERA_NEAR = 0.01f;
// The play views draw the world without the gun in view (its own camera draws it) and without the
// turret slots' placement signs, which belong to the pause view.
constexpr std::uint32_t PLAY_VIEW_MASK = ~((1u << LayerIDs::GUN_LAYER) | (1u << LayerIDs::TURRET_SLOT_LAYER));

// Makes a coloured mesh child on the gun layer, so the weapon camera draws it and the play views
// leave it out. With the default unit box the scale is the part's size. Fog is off, so the haze of
// the world does not tint the gun.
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

// An empty child put on the gun layer; an object made with CreateChild directly needs its layer
// set by hand.
engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& node = parent.CreateChild(name);
    node.SetLayer(LayerIDs::GUN_LAYER);
    return node;
}

// One arm: 18 bones directly under the rig, each with a mesh along its forward axis.
void BuildArm(engine::SceneObject& rig, bool left, std::array<engine::Handle<engine::SceneObject>, ARM_BONE_COUNT>& bones) {
    for (int i = 0; i < ARM_BONE_COUNT; ++i) {
        // The side prefix keeps the names apart under the common parent: L_Bone0 to L_Bone17 and
        // R_Bone0 to R_Bone17.
        engine::SceneObject& bone = Node(rig, std::string(left ? "L_" : "R_") + "Bone" + std::to_string(i));
        GunModel::DressArmBone(bone, i, LayerIDs::GUN_LAYER);
        bones[static_cast<std::size_t>(i)] = &bone;
    }
}

// Works from the nodes outwards: attachment slots, reticle and scope camera come first, because
// the three fire handlers at the end take pointers to them and to the aim node.
void BuildGun(engine::SceneObject& arms, Arms& rig, engine::Camera& viewCamera, engine::Camera& weaponCamera) {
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

    // The loop index doubles as the WeaponAttachmentType value, so a slot is found again by
    // casting its type to an index, as the red-dot lookup below does. Slots start inactive and
    // stay hidden until an attachment is mounted.
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        engine::SceneObject& slotObject = Node(gunObject, "Slot" + std::to_string(slot));
        GunModel::DressAttachmentSlot(slotObject, static_cast<WeaponAttachmentType>(slot), LayerIDs::GUN_LAYER);
        slotObject.SetActive(false);
        gun.m_PluggablePartTransforms[static_cast<std::size_t>(slot)] = &slotObject;
    }
    for (int extra = 0; extra < 4; ++extra) {
        engine::SceneObject& part = Node(gunObject, "Extra" + std::to_string(extra));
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
    // Just the renderer is off while the object stays active; the AR scope handler receives this
    // renderer below.
    reticle.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    gun.m_ReticleTransfrom = &reticle;

    // The scope camera looks through the rifle scope into its own picture.
    engine::SceneObject& scopeObject = gunObject.CreateChild("ScopeCamera");
    engine::Camera& scopeCamera = scopeObject.AddComponent<engine::Camera>();
    // The camera draws into this square texture instead of the screen. BuildScopeLens in the HUD
    // code reads the same target, so it has to be set here.
    scopeCamera.SetTargetTexture(engine::RenderTarget::Create(SCOPE_TARGET_SIZE, SCOPE_TARGET_SIZE));
    scopeCamera.SetFieldOfView(12.0f);
    scopeCamera.SetClipPlanes(0.2f, 1000.0f);
    // Below the weapon camera's depth of 1, so the scope picture does not come after the gun in
    // the drawing order.
    scopeCamera.SetDepth(-1.0f);
    scopeCamera.SetCullingMask(PLAY_VIEW_MASK);
    scopeCamera.SetEnabled(false);
    gun.m_ScopeCameraTransform = &scopeObject;

    auto& generic = gunObject.AddComponent<GenericGun>();
    auto& arScoped = gunObject.AddComponent<ARScopedGun>();
    auto& fullScoped = gunObject.AddComponent<FullScopedGun>();
    // The casts give the list one common element type; three different pointer types could not be
    // deduced as one initializer list.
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
    fullScoped.weaponCamera = &weaponCamera;
    gun.m_GunFires = {&generic, &arScoped, &fullScoped};

    rig.m_GunTransform = &gunObject;
    rig.m_Gun = &gun;
    // A node of its own, apart from the Aim node that the gun and two of the handlers share.
    rig.m_TargetAim = &Node(gunObject, "TargetAim");
}

} // namespace

// Call it once per player object, since a second call would add the components again, and before
// BuildHudCanvas, whose scope lens searches the scene for the ARScopedGun made here.
void BuildCharacter(engine::Scene& scene, engine::SceneObject& character) {
    character.SetTag("Player");
    character.AddComponent<engine::AudioSource>();
    character.AddComponent<CharacterShooting>();
    character.AddComponent<CharacterMovement>();
    character.AddComponent<DesktopInputs>();
    Character& player = character.AddComponent<Character>();

    engine::SceneObject* fpsCameraObject = character.Find("FPSCamera");
    // An existing camera node is reused, so its placement in the scene is kept; otherwise a new
    // one is made. The weapon camera below follows the same pattern.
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
    viewCamera.SetCullingMask(PLAY_VIEW_MASK);
    // The weapon camera draws the arms and gun over the view, keeping the view's colour.
    engine::Camera& weaponCamera = weaponCameraObject->AddComponent<engine::Camera>();
    weaponCamera.SetDepth(1.0f);
    // Clearing depth but not colour leaves the world picture standing and lets the gun draw over
    // it, even where a wall is nearer than the barrel.
    weaponCamera.SetClearFlags(engine::CameraClearFlags::DepthOnly);
    // The exact counterpart of PLAY_VIEW_MASK, which removes this layer: the gun is drawn by this
    // camera and not a second time by the view.
    weaponCamera.SetCullingMask(1u << LayerIDs::GUN_LAYER);
    weaponCamera.SetClipPlanes(WEAPON_CAMERA_NEAR, 10.0f);
    BuildZombieHealthBars(scene, viewCamera);
    auto& cameraController = fpsCameraObject->AddComponent<CameraController>();
    cameraController.m_WeaponCamera = &weaponCamera;

    engine::SceneObject& armsObject = Node(character, "Arms");
    armsObject.GetTransform().SetLocalPosition(Vec3(0.0f, Character::ARMS_SHOWN_Y, Character::ARMS_SHOWN_Z));
    Arms& arms = armsObject.AddComponent<Arms>();
    // The arms get the camera object as their ray shooter, not the gun or the muzzle.
    arms.m_RayShooter = fpsCameraObject;
    BuildArm(armsObject, true, arms.m_LeftArmTransformations);
    BuildArm(armsObject, false, arms.m_RightArmsTransformations);
    BuildGun(armsObject, arms, viewCamera, weaponCamera);
    player.m_Arms = &armsObject;

    // Both components were added at the top of this function, so the lookups find them.
    auto* shooting = character.GetComponent<CharacterShooting>();
    auto* movement = character.GetComponent<CharacterMovement>();
    movement->m_ShoulderTransform = &armsObject;
    engine::Handle<Arms> rig = &arms;
    // The listeners capture a handle by value and ask it for the arms at the time of the call. If
    // the arms are gone by then, the event does nothing instead of using a dangling pointer.
    shooting->OnFiringStarts.emplace_back([rig] { if (Arms* a = rig.Get()) { a->FiringStarts(); } });
    shooting->OnFiringEnds.emplace_back([rig] { if (Arms* a = rig.Get()) { a->FiringEnds(); } });
    shooting->OnReloadStarts.emplace_back([rig] { if (Arms* a = rig.Get()) { a->ReloadWeapon(); } });
    shooting->OnToggleAim.emplace_back([rig] { if (Arms* a = rig.Get()) { a->ToggleAim(); } });
    shooting->OnWeaponFire.emplace_back([rig](Weapon& weapon) { if (Arms* a = rig.Get()) { a->WeaponFired(weapon); } });
    movement->OnHorizontalRotation.emplace_back([rig](float v) { if (Arms* a = rig.Get()) { a->RotateArms(v); } });
    movement->OnHorizontalMovement.emplace_back([rig](float v) { if (Arms* a = rig.Get()) { a->MoveArms(v); } });
    engine::Handle<CharacterShooting> shooter = shooting;
    engine::Handle<CharacterMovement> mover = movement;
    // The way back, from the arms to the player: the end of a reload is reported to the shooting
    // component, and rotation in degrees is added to the movement component. These lambdas check
    // their handles in the same way.
    arms.m_ReloadEndCallback = [shooter] { if (CharacterShooting* s = shooter.Get()) { s->OnReloadFinished(); } };
    arms.m_RotateX = [mover](float degrees) { if (CharacterMovement* m = mover.Get()) { m->AddToRotationX(degrees); } };
    arms.m_RotateY = [mover](float degrees) { if (CharacterMovement* m = mover.Get()) { m->AddToRotationY(degrees); } };
}

} // namespace bulwark
