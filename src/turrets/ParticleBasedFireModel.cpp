/*
 * Checks a particle fire model's data on reading and, for each shot, takes a bolt of its kind from
 * the object pool and launches it from the muzzle. The collision mask and accuracy are ignored,
 * since the bolt is given its target directly.
 */
#include "turrets/ParticleBasedFireModel.h"

#include "turrets/ParticleProjectile.h"
#include "turrets/ProjectileModel.h"

#include "enemies/Mob.h"

#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

std::unique_ptr<FireModel> ParticleBasedFireModel::Read(engine::JsonReader& reader) {
    const ProjectileModel& model = ReadProjectileModel(reader, "m_ProjectileModel");
    const auto type = reader.Required<ProjectileParticleType>("m_ParticleType");
    // COUNT is the number of kinds, not a kind, so it has no effect or pool to draw from.
    if (type == ProjectileParticleType::COUNT) {
        reader.Fail("m_ParticleType", "must name a kind of bolt");
    }
    return std::make_unique<ParticleBasedFireModel>(reader.AssetName(), model, type);
}

void ParticleBasedFireModel::Fire(const engine::Transform& muzzleTransform, std::uint32_t /*collisionMask*/,
                                  float /*accuracy*/, std::int32_t damage, engine::SceneObject& targetAgent) const {
    ObjectManager* objects = Managers::ObjectManager.Get();
    Mob* target = targetAgent.GetComponent<Mob>();
    // Without an object manager, or with a target that has no Mob, the shot is dropped silently.
    if (objects == nullptr || target == nullptr) {
        return;
    }
    ParticleProjectile& bolt = objects->Available<ParticleProjectile>(static_cast<int>(m_ParticleType));
    engine::Transform& transform = bolt.GetTransform();
    // A pooled bolt may still carry its last flight's values, so place, rotation and damage are
    // set before Init gives it the target.
    transform.SetPosition(muzzleTransform.Position());
    transform.SetRotation(muzzleTransform.Rotation());
    bolt.damage = damage;
    bolt.GetSceneObject().SetActive(true);
    bolt.Init(*m_ProjectileModel, *target);
}

} // namespace bulwark
