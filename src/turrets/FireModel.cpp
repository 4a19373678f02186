/*
 * Loads the fire models and connects turret entries to them. Each data file's "kind" selects the
 * subclass whose Read builds the model, and the resulting catalogue owns it. LoadCatalogue then
 * looks up every turret entry's model name and stores a plain pointer in the entry, so shots need
 * no lookup by name. Unknown names are reported with the valid choices.
 */
#include "turrets/FireModel.h"

#include "turrets/ParticleBasedFireModel.h"
#include "turrets/ParticleProjectile.h"
#include "turrets/ProjectileBasedFireModel.h"
#include "turrets/ProjectileModel.h"
#include "turrets/RayBasedFireModel.h"
#include "turrets/SingleGuidedMissile.h"
#include "turrets/SwarmBasedFireModel.h"
#include "turrets/SwarmGuidedMissile.h"
#include "turrets/TurretInfo.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <memory>

namespace bulwark {
namespace {

constexpr std::string_view FIRE_MODEL_FOLDER = "FireModels/";

// One fire-model file: the kind picks the class, which reads its own fields.
struct FireModelAsset {
    // Shared ownership lets the asset hold any subclass through its base; other code gets plain
    // pointers into the catalogue.
    std::shared_ptr<const FireModel> model;

    static FireModelAsset FromJson(engine::JsonReader& reader) { return {FireModel::Read(reader)}; }
};

const std::vector<engine::Asset<FireModelAsset>>& Catalogue() {
    return engine::Resources::LoadAll<FireModelAsset>(FIRE_MODEL_FOLDER);
}

std::string KnownFireModels() {
    std::string names;
    for (const auto& asset : Catalogue()) {
        // The separator goes before every name but the first, so the list has no trailing comma.
        names += names.empty() ? "" : ", ";
        names += asset.Name;
    }
    return names;
}

// The data file of the turret entry with `turretID`, for messages.
std::string TurretFile(int turretID) {
    for (const auto& asset : engine::Resources::LoadAll<TurretInfo>(TurretInfo::FOLDER)) {
        if (asset.Value.turretID == turretID) {
            return (engine::Resources::Root() / TurretInfo::FOLDER / (asset.Name + ".json")).string();
        }
    }
    // Used when no entry has the ID, so a message can still say which turret is meant, as in
    // "turret 7".
    return "turret " + std::to_string(turretID);
}

} // namespace

// The default shot drops the bullet count and fires once; a kind that needs the count overrides
// this method.
void FireModel::InitiateFire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
                             int /*numberOfBullets*/, std::int32_t damage, engine::SceneObject& targetAgent) const {
    Fire(muzzleTransform, collisionMask, accuracy, damage, targetAgent);
}

std::unique_ptr<FireModel> FireModel::Read(engine::JsonReader& reader) {
    switch (reader.Required<FireModelKind>("kind")) {
    case FireModelKind::Ray: return RayBasedFireModel::Read(reader);
    case FireModelKind::Particle: return ParticleBasedFireModel::Read(reader);
    case FireModelKind::Projectile: return ProjectileBasedFireModel::Read(reader);
    case FireModelKind::Swarm: return SwarmBasedFireModel::Read(reader);
    }
    // Reached only by a value outside the four cases.
    reader.Fail("kind", "unknown kind");
}

const ProjectileModel& FireModel::ReadProjectileModel(const engine::JsonReader& reader, std::string_view key) {
    const auto name = reader.Required<std::string>(key);
    const ProjectileModel* model = ProjectileModel::Find(name);
    if (model == nullptr) {
        // Fail must not return, since the model is dereferenced right after this block.
        reader.Fail(key, "unknown projectile model \"" + name + "\" (expected one of " +
                             ProjectileModel::KnownNames() + ")");
    }
    return *model;
}

const FireModel* FireModel::Find(std::string_view name) {
    for (const auto& asset : Catalogue()) {
        if (asset.Name == name) {
            // The catalogue keeps ownership, so callers must not delete the model.
            return asset.Value.model.get();
        }
    }
    return nullptr;
}

void FireModel::LoadCatalogue() {
    // The looks the projectiles are built from, so that bad data stops the start here rather than
    // in a pool build later.
    ParticleProjectile::LoadEffects();
    SingleGuidedMissile::LoadEffects();
    SwarmGuidedMissile::LoadEffects();
    // The call is made for its loading alone; it puts errors in fire-model files ahead of the
    // turret name checks.
    static_cast<void>(Catalogue());
    for (const auto& [id, info] : TurretInfo::dict()) {
        const FireModel* model = Find(info->fireModelName);
        if (model == nullptr) {
            // The first unknown name ends the loop; entries visited before it already have their
            // model.
            throw engine::ResourceError(TurretFile(id) + ": fireModel: unknown fire model \"" + info->fireModelName +
                                        "\" (expected one of " + KnownFireModels() + ")");
        }
        info->fireModel = model;
    }
}

} // namespace bulwark
