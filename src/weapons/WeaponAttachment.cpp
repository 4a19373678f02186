/*
 * Reads attachment assets, keeps one catalogue of them for the whole program and places
 * attachments on weapons. WeaponAttachmentAsset::FromJson picks the concrete class from the slot
 * type and checks the parallel lists; dict clones each loaded asset into the catalogue on first
 * use, and Find looks ids up there. Init then has to be run on an attachment to build its lookup
 * by weapon id, since PlacementOn, SetPartTransform and Equip read that lookup and not the lists.
 * Pointers handed out stay valid until the catalogue is cleared.
 */
#include "weapons/WeaponAttachment.h"

#include "weapons/Weapon.h"
#include "weapons/WeaponAimAttachment.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"

namespace bulwark {

namespace {

// storage owns the attachments and byId points at them. The objects live on the heap, so growth of
// the vector does not move them.
struct AttachmentCatalogue {
    std::vector<std::unique_ptr<WeaponAttachment>> storage;
    std::map<int, WeaponAttachment*> byId;
};

// A null slot means the catalogue has not been loaded yet, which is what dict tests for.
std::unique_ptr<AttachmentCatalogue>& AttachmentCatalogueSlot() {
    static std::unique_ptr<AttachmentCatalogue> catalogue;
    return catalogue;
}

void Place(engine::Transform& transform, const WeaponAttachment::TransformationInfo& placement) {
    transform.SetLocalPosition(placement.position);
    transform.SetLocalEulerAngles(placement.eulerRotation);
}

} // namespace

WeaponAttachment::TransformationInfo WeaponAttachment::TransformationInfo::FromJson(engine::JsonReader& reader) {
    return {reader.Optional<glm::vec3>("position", glm::vec3(0.0f)),
            reader.Optional<glm::vec3>("eulerRotation", glm::vec3(0.0f))};
}

void WeaponAttachment::ReadCommon(engine::JsonReader& reader) {
    attachmentID = reader.Required<std::int32_t>("attachmentID");
    attachmentType = reader.Required<WeaponAttachmentType>("attachmentType");
    // COUNT parses as a valid enum value, so it has to be refused separately.
    if (attachmentType == WeaponAttachmentType::COUNT) {
        reader.Fail("attachmentType", "COUNT is not a slot");
    }
    supportedWeaponIDS = reader.Required<std::vector<int>>("supportedWeaponIDS");
    transformationInfoOnWeapon = reader.Required<std::vector<TransformationInfo>>("transformationInfoOnWeapon");
    // Init indexes the placements by the position of the weapon id, so a shorter list would be
    // read past its end. Extra placements are accepted and ignored: 2 weapons with 3 placements
    // use the first 2.
    if (transformationInfoOnWeapon.size() < supportedWeaponIDS.size()) {
        reader.Fail("transformationInfoOnWeapon", "needs one placement per supported weapon");
    }
    attachmentMesh = reader.Optional<std::string>("attachmentMesh", "");
    attachmentMaterial = reader.Optional<std::string>("attachmentMaterial", "");
}

WeaponAttachmentAsset WeaponAttachmentAsset::FromJson(engine::JsonReader& reader) {
    // The type is read ahead of the other fields because it decides which class to create;
    // ReadCommon reads it again into the object. COUNT takes the sight branch below and is refused
    // there by ReadCommon.
    const auto type = reader.Required<WeaponAttachmentType>("attachmentType");
    WeaponAttachmentAsset asset;
    if (type == WeaponAttachmentType::GRIP) {
        asset.attachment.reset(new WeaponAttachment());
        asset.attachment->ReadCommon(reader);
        return asset;
    }
    auto* sight = new WeaponAimAttachment();
    // The asset takes ownership before further reading, so an exception from a bad field does not
    // leak the sight.
    asset.attachment.reset(sight);
    sight->ReadCommon(reader);
    using AimInfos = std::vector<WeaponAimAttachment::WeaponAimTransformationInfo>;
    sight->weaponAimTransformationInfoOnWeapon = reader.Required<AimInfos>("weaponAimTransformationInfoOnWeapon");
    // WeaponAimAttachment::Init walks this list with the index of supportedWeaponIDS, so it needs
    // the same minimum length as the placements.
    if (sight->weaponAimTransformationInfoOnWeapon.size() < sight->supportedWeaponIDS.size()) {
        reader.Fail("weaponAimTransformationInfoOnWeapon", "needs one aiming pose per supported weapon");
    }
    sight->replacementAimPosition = reader.Optional<glm::vec3>("replacementAimPosition", glm::vec3(0.0f));
    sight->reticlePosition = reader.Optional<glm::vec3>("reticlePosition", glm::vec3(0.0f));
    sight->reticleRotation = reader.Optional<glm::vec3>("reticleRotation", glm::vec3(0.0f));
    sight->scopeCameraPosition = reader.Optional<glm::vec3>("scopeCameraPosition", glm::vec3(0.0f));
    sight->aimAttachmentClass =
        reader.Optional<WeaponAimAttachmentClass>("aimAttachmentClass", WeaponAimAttachmentClass::GENERIC);
    sight->weaponCameraFovChange = reader.Optional<int>("weaponCameraFovChange", 0);
    sight->cameraFovChange = reader.Optional<int>("cameraFovChange", 0);
    sight->crosshairScaleDivider = reader.Optional<float>("crosshairScaleDivider", 400.0f);
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(sight->crosshairScaleDivider > 0.0f)) {
        reader.Fail("crosshairScaleDivider", "must be above 0");
    }
    return asset;
}

// Builds the catalogue in a local variable and installs it only when complete. If an asset is bad
// or an id repeats, the exception leaves the slot null and the next call starts again.
const std::map<int, WeaponAttachment*>& WeaponAttachment::dict() {
    std::unique_ptr<AttachmentCatalogue>& slot = AttachmentCatalogueSlot();
    if (slot == nullptr) {
        auto catalogue = std::make_unique<AttachmentCatalogue>();
        for (const auto& asset : engine::Resources::LoadAll<WeaponAttachmentAsset>(FOLDER)) {
            // Clone is virtual, so a sight stays a WeaponAimAttachment here, and the catalogue
            // gets its own object apart from the loaded asset.
            std::unique_ptr<WeaponAttachment> attachment = asset.Value.attachment->Clone();
            const int attachmentId = attachment->ID();
            if (catalogue->byId.contains(attachmentId)) {
                throw engine::ResourceError(
                    (engine::Resources::Root() / "WeaponAttachments" / (asset.Name + ".json")).string() +
                    ": attachmentID: " + std::to_string(attachmentId) + " is used by another attachment");
            }
            // The raw pointer is taken before the move below, which leaves the local pointer null.
            catalogue->byId.emplace(attachmentId, attachment.get());
            catalogue->storage.push_back(std::move(attachment));
        }
        slot = std::move(catalogue);
    }
    return slot->byId;
}

// May load the catalogue, so the first call can throw on bad data; an unknown id just gives
// nullptr.
WeaponAttachment* WeaponAttachment::Find(int attachmentId) {
    const auto& byId = dict();
    const auto found = byId.find(attachmentId);
    return found != byId.end() ? found->second : nullptr;
}

// Pointers and references obtained earlier from dict or Find dangle after this call.
void WeaponAttachment::ClearCacheForTesting() { AttachmentCatalogueSlot().reset(); }

// The result points into the lookup, so running Init again invalidates it.
const WeaponAttachment::TransformationInfo* WeaponAttachment::PlacementOn(int weaponID) const {
    const auto found = weaponIDToTransformationInfoMap.find(weaponID);
    return found != weaponIDToTransformationInfoMap.end() ? &found->second : nullptr;
}

void WeaponAttachment::Init() {
    weaponIDToTransformationInfoMap.clear();
    for (std::size_t i = 0; i < supportedWeaponIDS.size(); ++i) {
        // A weapon id listed twice keeps its later placement.
        weaponIDToTransformationInfoMap[supportedWeaponIDS[i]] = transformationInfoOnWeapon[i];
    }
}

void WeaponAttachment::Equip(AttachmentMount& mount, engine::Transform& equipmentTransform) const {
    if (mount.weapon == nullptr) {
        return;
    }
    engine::Log::Info("Equipping {}", mount.weapon->WeaponID());
    SetPartTransform(mount.weapon->WeaponID(), equipmentTransform);
}

void WeaponAttachment::SetPartTransform(int weaponID, engine::Transform& partTransform) const {
    // Without a placement for this weapon the transform keeps its current pose; it is not reset to
    // zero.
    if (const TransformationInfo* placement = PlacementOn(weaponID)) {
        Place(partTransform, *placement);
    }
}

void WeaponAttachment::AlignTransformToAttachment(engine::Transform& /*transform*/) const {}

std::unique_ptr<WeaponAttachment> WeaponAttachment::Clone() const {
    // The copy includes the lookup maps, so a clone of an initialised attachment needs no second
    // Init.
    return std::unique_ptr<WeaponAttachment>(new WeaponAttachment(*this));
}

} // namespace bulwark
