/*
 * Reads projectile models from JSON, checks them, and looks them up by name. FromJson resolves
 * clip names to clips while loading, so a wrong name is reported against its field and not at the
 * first impact. Find and KnownNames walk the same asset folder, one for the match and the other
 * for a list to print when there is none.
 */
#include "turrets/ProjectileModel.h"

#include "audio/GameSounds.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace bulwark {
namespace {

constexpr std::string_view PROJECTILE_MODEL_FOLDER = "ProjectileModels/";

} // namespace

ProjectileModel ProjectileModel::FromJson(engine::JsonReader& reader) {
    ProjectileModel model;
    // Bolts fly at a speed set per shot and leave the speeds out.
    model.minProjectileSpeed = reader.Optional<float>("minProjectileSpeed", model.minProjectileSpeed);
    // The fallbacks are the struct's own defaults, and the checks below run on the merged result.
    // A file that gives only a minimum of 40 is therefore rejected, because the maximum stays at
    // 30.
    model.maxProjectileSpeed = reader.Optional<float>("maxProjectileSpeed", model.maxProjectileSpeed);
    if (model.minProjectileSpeed <= 0.0f) {
        reader.Fail("minProjectileSpeed", "must be greater than 0");
    }
    if (model.maxProjectileSpeed < model.minProjectileSpeed) {
        reader.Fail("maxProjectileSpeed", "must not be less than minProjectileSpeed");
    }

    const auto clipNames = reader.Required<std::vector<std::string>>("impactClips");
    if (clipNames.empty()) {
        reader.Fail("impactClips", "needs at least one clip");
    }
    // The clips come from the game's sound library, which has to be available by the time a model
    // is read.
    const engine::ClipLibrary& library = GameSounds::Library();
    for (const std::string& name : clipNames) {
        if (!library.Has(name)) {
            reader.Fail("impactClips", "unknown clip \"" + name + "\"");
        }
        model.impactClips.push_back(library.Get(name));
    }

    model.particleIndex = reader.Required<ParticleSystem>("particleIndex");
    // Both values belong to the enum but name no effect: one means no impact, the other is the
    // count of kinds.
    if (model.particleIndex == ParticleSystem::NO_IMPACT || model.particleIndex == ParticleSystem::COUNT) {
        reader.Fail("particleIndex", "must name an effect that plays");
    }
    // Both default to 0, and DealExplosionDamage skips the splash if either is 0, so a blast needs
    // the two fields together.
    model.explosionRadius = reader.Optional<float>("explosionRadius", 0.0f);
    model.splashDamageFactor = reader.Optional<float>("splashDamageFactor", 0.0f);
    if (model.explosionRadius < 0.0f) {
        reader.Fail("explosionRadius", "must not be negative");
    }
    if (model.splashDamageFactor < 0.0f || model.splashDamageFactor > 1.0f) {
        reader.Fail("splashDamageFactor", "must be 0..1");
    }
    return model;
}

// Matches the name exactly, case included. The pointer leads into the loaded asset, not to a copy,
// and fire models hold on to it.
const ProjectileModel* ProjectileModel::Find(const std::string& name) {
    for (const auto& asset : engine::Resources::LoadAll<ProjectileModel>(PROJECTILE_MODEL_FOLDER)) {
        if (asset.Name == name) {
            return &asset.Value;
        }
    }
    return nullptr;
}

std::string ProjectileModel::KnownNames() {
    std::string names;
    for (const auto& asset : engine::Resources::LoadAll<ProjectileModel>(PROJECTILE_MODEL_FOLDER)) {
        // The separator goes in front of each name but the first, giving "A, B" with nothing
        // trailing.
        names += names.empty() ? "" : ", ";
        names += asset.Name;
    }
    return names;
}

} // namespace bulwark
