/*
 * Turns a shot into a pooled guided missile: Read resolves the projectile model when the data is
 * loaded, and Fire places a missile at the muzzle and launches it with that model. The collision
 * mask and the accuracy play no part, since the missile steers itself to the target.
 */
#include "turrets/ProjectileBasedFireModel.h"

#include "turrets/SingleGuidedMissile.h"

#include "enemies/Mob.h"

#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

std::unique_ptr<FireModel> ProjectileBasedFireModel::Read(engine::JsonReader& reader) {
    return std::make_unique<ProjectileBasedFireModel>(reader.AssetName(), ReadProjectileModel(reader, "m_ProjectileModel"));
}

void ProjectileBasedFireModel::Fire(const engine::Transform& muzzleTransform, std::uint32_t /*collisionMask*/,
                                    float /*accuracy*/, std::int32_t damage, engine::SceneObject& targetAgent) const {
    ObjectManager* objects = Managers::ObjectManager.Get();
    Mob* target = targetAgent.GetComponent<Mob>();
    if (objects == nullptr || target == nullptr) {
        return;
    }
    SingleGuidedMissile& missile = objects->Available<SingleGuidedMissile>();
    engine::Transform& transform = missile.GetTransform();
    // The missile may still stand where its last flight ended, so it is moved and turned before it
    // becomes visible.
    transform.SetPosition(muzzleTransform.Position());
    transform.SetRotation(muzzleTransform.Rotation());
    missile.GetSceneObject().SetActive(true);
    missile.damage = damage;
    // Init comes last because it starts the flight, which relies on the position and damage set
    // above.
    missile.Init(*m_ProjectileModel, *target);
}

} // namespace bulwark
