/*
 * Dresses the gun in view for a weapon, mounts its attachments and carries out the effects and the
 * cast of a shot. SetGunEssentials sets the whole gun up and runs ChangeAttachment for the slots;
 * a mounted attachment can call back into InitGunFire to swap the fire handler. GunFired plays the
 * sound, casing and muzzle flash, then passes the stored screen point to the current handler.
 * m_CurrentWeapon and m_GunFire tie these steps together, so a weapon must be set before an
 * attachment can change; without one, ChangeAttachment returns at once.
 */
#include "weapons/Gun.h"

#include "effects/CartridgeEffectPlayer.h"
#include "effects/CombatSounds.h"
#include "weapons/GunFireBase.h"
#include "weapons/GunModel.h"
#include "weapons/ShootModeBase.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAimAttachment.h"
#include "weapons/WeaponAttachment.h"
#include "core/EventManager.h"
#include "core/LayerIDs.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {
namespace {

engine::Transform* TransformOf(const engine::Handle<engine::SceneObject>& handle) {
    engine::SceneObject* object = handle.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

// Position and rotation are relative to the object's parent; a null object is skipped, so callers
// can pass a handle's result untested.
void SetPlacement(engine::SceneObject* object, const WeaponInfo::BodyTransformation& placement) {
    if (object != nullptr) {
        object->GetTransform().SetLocalPosition(placement.position);
        object->GetTransform().SetLocalEulerAngles(placement.rotation);
    }
}

} // namespace

Gun::Gun() = default;
Gun::~Gun() = default;

void Gun::OnStart() {
    // A 1920 × 1080 screen gives (960, 540, 0). The later resets copy this value, and the shot
    // point is set again here in case a weapon was set up before the start.
    MIDDLE_SCREEN_POS = engine::Vec3(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                     static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f);
    m_ShootAimPos = MIDDLE_SCREEN_POS;
}

// Null when the object or its emitter is missing; callers then go without the flash.
engine::ParticleEmitter* Gun::Muzzle() const {
    engine::SceneObject* object = m_MuzzleParticleSystem.Get();
    return object != nullptr ? object->GetComponent<engine::ParticleEmitter>() : nullptr;
}

engine::Transform* Gun::GetPluggablePartTransform(WeaponAttachmentType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < ATTACHMENT_SLOT_COUNT ? TransformOf(m_PluggablePartTransforms[static_cast<std::size_t>(index)])
                                                       : nullptr;
}
engine::Transform* Gun::RedDotCrosshairTransform() const { return TransformOf(m_RedDotCrosshair); }
engine::Transform* Gun::AimTransform() const { return TransformOf(m_Aim); }
engine::Transform* Gun::ReticleTransform() const { return TransformOf(m_ReticleTransfrom); }
engine::Transform* Gun::ScopeCameraTransform() const { return TransformOf(m_ScopeCameraTransform); }

// Only selects the handler: Init, OnEquip and OnUnequip are left to the callers. An index outside
// the list falls back to entry 0, so the list must hold at least one handler.
void Gun::ActivateHandler(int index) {
    if (index < 0 || index >= static_cast<int>(m_GunFires.size())) {
        index = 0;
    }
    m_GunFire = m_GunFires[static_cast<std::size_t>(index)];
}

// The numbered steps depend on their order: slots are placed before they are filled, and the
// fallback for a bare weapon comes last because it needs to know whether a slot was filled.
void Gun::SetGunEssentials(Weapon& weapon) {
    m_CurrentWeapon = weapon;
    m_ShootMode = ShootModeBase::Create(weapon.WeaponShootMode());
    // GunFired picks from these clips; an empty list makes the shot silent.
    m_ShotClips = CombatSounds::ShotClips(weapon.WeaponShootClips(), weapon.WeaponClassGroup());

    // 1. The red-dot reticle takes the weapon's colour; a supported sight aligns it.
    if (engine::SceneObject* reticle = m_RedDotCrosshair.Get()) {
        if (auto* renderer = reticle->GetComponent<engine::MeshRenderer>()) {
            // This is a copy, so the changes take effect only through SetMaterial below. The
            // emissive colour leaves out alpha, and Unlit keeps scene lights from tinting the
            // reticle.
            engine::Material material = renderer->GetMaterial();
            const engine::Vec4 color = weapon.SightScopeCrosshairCrosshairColor();
            material.Color = color;
            material.Emissive = engine::Vec3(color);
            material.Unlit = true;
            renderer->SetMaterial(material);
        }
        if (const int sight = weapon.GetSupportedSightScopeID(); sight != NO_ID) {
            if (const WeaponAttachment* attachment = WeaponAttachment::Find(sight)) {
                attachment->AlignTransformToAttachment(reticle->GetTransform());
            }
        }
    }
    // 3. Loud guns (five shot clips) play louder.
    m_Volume = weapon.WeaponShootClips().size() == 5 ? 0.25f : 0.06f;
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        source->SetVolume(m_Volume);
    }
    // 4.-5. Hip shots through the centre, the class's handler, the model.
    m_ShootAimPos = MIDDLE_SCREEN_POS;
    // A provisional choice: an attachment mounted in step 10 can replace it through InitGunFire,
    // and step 11 goes back to handler 0 when no slot is filled.
    ActivateHandler(static_cast<int>(weapon.WeaponClass()));
    if (engine::SceneObject* model = m_Model.Get()) {
        GunModel::Dress(*model, weapon.GetWeaponInfo(), LayerIDs::GUN_LAYER);
    }
    // 6. Muzzle and shell points.
    if (engine::SceneObject* muzzle = m_MuzzleParticleSystem.Get()) {
        muzzle->GetTransform().SetLocalPosition(weapon.MuzzlePosition());
    }
    if (engine::SceneObject* shell = m_ShellParticleSystem.Get()) {
        shell->GetTransform().SetLocalPosition(weapon.SheelPosition());
    }
    // 7. Extra parts.
    for (const auto& handle : m_AdditionalPartTransforms) {
        // Parts are switched off before the new ones are placed, since the next weapon may have
        // fewer: after five parts, a weapon with three would still show two old ones.
        if (engine::SceneObject* part = handle.Get()) {
            part->SetActive(false);
        }
    }
    for (const auto& handle : m_PluggablePartTransforms) {
        if (engine::SceneObject* slot = handle.Get()) {
            slot->SetActive(false);
        }
    }
    const auto& extras = weapon.AdditionalWeaponParts();
    // Stops at the shorter list, so parts beyond the available objects are not shown.
    for (std::size_t i = 0; i < extras.size() && i < m_AdditionalPartTransforms.size(); ++i) {
        if (engine::SceneObject* part = m_AdditionalPartTransforms[i].Get()) {
            GunModel::PlaceExtraPart(*part, extras[i]);
            part->SetActive(true);
        }
    }
    // 8. Slot placements.
    const auto& placements = weapon.PluggablePartTransforms();
    // Comes before the remount because Equip is given the slot's transform and an aim-replacing
    // attachment hangs the aim point under the slot.
    for (std::size_t i = 0; i < placements.size() && i < m_PluggablePartTransforms.size(); ++i) {
        SetPlacement(m_PluggablePartTransforms[i].Get(), placements[i]);
    }
    // 9. Live field-of-view narrowing back to the weapon's own.
    WeaponInfo& info = weapon.GetWeaponInfo();
    // Reset before the remount, so that a change an attachment makes to these values while
    // mounting is kept.
    info.aimFovChange = info.defaultAimFovChange;
    info.weaponFovChange = info.defaultWeaponFovChange;
    // 10. Remount every slot.
    bool anyMounted = false;
    // A copy, because ChangeAttachment tells the weapon about each change while this loop runs,
    // and the loop needs the ids as they were at the start.
    const std::vector<int> mounted = weapon.PluggablePartIds();
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        // A list shorter than the slot count leaves the remaining slots empty: with two ids, slot
        // 2 onwards get NO_ID.
        const int id = slot < static_cast<int>(mounted.size()) ? mounted[static_cast<std::size_t>(slot)] : NO_ID;
        anyMounted = anyMounted || id != NO_ID;
        // Empty slots go through here too, so that equipping a weapon sends GUN_ATTACHMENT_CHANGE
        // for them as well, and listeners must cope with several in a row.
        ChangeAttachment(static_cast<WeaponAttachmentType>(slot), id);
    }
    // 11. Without attachments: the weapon's own aim point and pose, and the generic handler.
    if (anyMounted) {
        // Only OnEquip is needed here; where an attachment chose the handler, InitGunFire has
        // already run its Init.
        if (GunFireBase* handler = m_GunFire.Get()) {
            handler->OnEquip();
        }
        return;
    }
    if (engine::SceneObject* aim = m_Aim.Get()) {
        // The previous weapon's sight may have left the aim point under a slot. It returns to the
        // gun first, because AimTarget is applied as a position local to the parent.
        aim->SetParent(&GetSceneObject(), false);
        aim->GetTransform().SetLocalPosition(weapon.AimTarget());
    }
    info.SetAimToDefault();
    ActivateHandler(0);
    if (GunFireBase* handler = m_GunFire.Get()) {
        handler->Init(weapon);
        handler->OnEquip();
    }
}

// Fills a slot, or empties it when newId is NO_ID, then tells the weapon and sends the event.
// Emptying a slot that held something other than a grip also brings back the weapon's own aim
// point, aim pose, generic handler and field-of-view values.
void Gun::ChangeAttachment(WeaponAttachmentType type, int newId) {
    Weapon* weapon = m_CurrentWeapon.Get();
    const auto slotIndex = static_cast<std::size_t>(type);
    if (weapon == nullptr || slotIndex >= m_PluggablePartTransforms.size()) {
        return;
    }
    engine::SceneObject* slot = m_PluggablePartTransforms[slotIndex].Get();
    const std::vector<int>& ids = weapon->PluggablePartIds();
    // Read before OnAttachmentChange is called below, while the weapon's list still shows what the
    // slot held.
    const int previous = slotIndex < ids.size() ? ids[slotIndex] : NO_ID;
    WeaponInfo& info = weapon->GetWeaponInfo();
    if (newId == NO_ID) {
        if (slot != nullptr) {
            slot->SetActive(false);
        }
        // Skipped when the slot was already empty, as for a bare weapon in the remount; step 11 of
        // SetGunEssentials does the same reset there.
        if (previous != NO_ID && type != WeaponAttachmentType::GRIP) {
            if (engine::SceneObject* aim = m_Aim.Get()) {
                aim->SetParent(&GetSceneObject(), false);
                aim->GetTransform().SetLocalPosition(weapon->AimTarget());
            }
            info.SetAimToDefault();
            ActivateHandler(0);
            if (GunFireBase* handler = m_GunFire.Get()) {
                handler->Init(*weapon);
            }
            info.aimFovChange = info.defaultAimFovChange;
            info.weaponFovChange = info.defaultWeaponFovChange;
        }
    } else {
        const WeaponAttachment* attachment = WeaponAttachment::Find(newId);
        if (attachment == nullptr) {
            engine::Log::Error("Gun: attachment {} is not in the attachment catalogue", newId);
            // Leaves before the slot, the weapon or the listeners are touched, so an unknown id
            // changes nothing.
            return;
        }
        if (slot != nullptr) {
            if (attachment->IsAimReplacer()) {
                if (engine::SceneObject* aim = m_Aim.Get()) {
                    // Moved before Equip, so that a local position given to the aim point there
                    // counts from the slot and not from the gun.
                    aim->SetParent(slot, false);
                }
            }
            AttachmentMount mount;
            mount.weapon = weapon;
            mount.gun = &GetTransform();
            // This pointer and the three after it are null when the gun lacks the object.
            mount.redDotCrosshair = RedDotCrosshairTransform();
            mount.aim = AimTransform();
            mount.reticle = ReticleTransform();
            mount.scopeCamera = ScopeCameraTransform();
            // Lets the attachment choose the fire handler without knowing the gun. The lambda
            // holds a plain pointer to this gun, so a copy of it must not outlive the gun.
            mount.initGunFire = [this](WeaponAimAttachmentClass aimClass) { InitGunFire(aimClass); };
            attachment->Equip(mount, slot->GetTransform());
            slot->SetActive(true);
        }
    }
    // The weapon is updated before the event goes out, because listeners read from it: the
    // crosshair controller asks it for the crosshair kind.
    weapon->OnAttachmentChange(type, newId);
    EventManager::NotifyEvent<Weapon&, WeaponAttachmentType>(GunEvents::GUN_ATTACHMENT_CHANGE, *weapon, type);
}

// Lets the old handler undo its own state before the swap, as the full scope does by turning the
// weapon camera back on. The new one gets Init but not OnEquip, which SetGunEssentials calls after
// the slots are done.
void Gun::InitGunFire(WeaponAimAttachmentClass aimClass) {
    m_ShootAimPos = MIDDLE_SCREEN_POS;
    if (GunFireBase* current = m_GunFire.Get()) {
        current->OnUnequip();
    }
    ActivateHandler(static_cast<int>(aimClass));
    Weapon* weapon = m_CurrentWeapon.Get();
    if (GunFireBase* handler = m_GunFire.Get(); handler != nullptr && weapon != nullptr) {
        handler->Init(*weapon);
    }
}

// Sound, casing and flash are each optional, and a missing one does not stop the shot itself,
// which the handler makes last.
void Gun::GunFired(Weapon& weapon) {
    if (!m_ShotClips.empty()) {
        if (engine::AudioSource* source = m_AudioSource.Get()) {
            // Relies on the integer Range leaving out its upper bound: three clips must give 0, 1
            // or 2.
            const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_ShotClips.size())));
            source->PlayOneShot(m_ShotClips[index]);
        }
    }
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        if (const engine::SceneObject* shell = m_ShellParticleSystem.Get()) {
            CartridgeEffectPlayer& cartridge = objects->Available<CartridgeEffectPlayer>();
            engine::Transform& transform = cartridge.GetTransform();
            // The offset runs along the fixed up axis, so it stays vertical however the gun is
            // turned.
            transform.SetPosition(shell->GetTransform().Position() + engine::VEC3_UP * CARTRIDGE_EFFECTS_Y_OFFSET);
            transform.SetRotation(shell->GetTransform().Rotation());
            cartridge.SetParameters(static_cast<int>(weapon.CartridgeType()));
        }
    }
    if (engine::ParticleEmitter* muzzle = Muzzle()) {
        muzzle->Play();
    }
    if (GunFireBase* handler = m_GunFire.Get()) {
        // The point matters for hip fire with the generic handler; aimed shots there use the aim
        // point if there is one, and the full scope ignores it.
        handler->GunFired(weapon, m_ShootAimPos);
    }
}

// The gun stores no aim state of its own here; what aiming changes depends on the current handler.
void Gun::ToggleAim(bool newAim) {
    if (GunFireBase* handler = m_GunFire.Get()) {
        handler->AimToggled(newAim);
    }
}

void Gun::PlayParticleSystems() {
    if (engine::ParticleEmitter* muzzle = Muzzle()) {
        muzzle->Play();
    }
}

void Gun::StopParticleSystems() {
    if (engine::ParticleEmitter* muzzle = Muzzle()) {
        muzzle->Stop();
    }
}

void Gun::ResetAimPosition() { m_ShootAimPos = MIDDLE_SCREEN_POS; }

void Gun::DistortAimPosition(engine::Vec3 distortion) {
    (void)distortion;
    m_ShootAimPos = MIDDLE_SCREEN_POS;
}

// The position is local to the aim point's current parent: the slot after an aim-replacing
// attachment was mounted, the gun itself after a reset.
void Gun::SetReplacementAimPosition(engine::Vec3 localPosition) {
    if (engine::SceneObject* aim = m_Aim.Get()) {
        aim->GetTransform().SetLocalPosition(localPosition);
    }
}

} // namespace bulwark
