/*
 * Turns each shot into one pooled swarm in flight. Read builds the model from its JSON fields;
 * InitiateFire then takes a swarm from the pool, places it at the muzzle, hands it the shot's
 * settings and starts it on the target with Init.
 */
#include "turrets/SwarmBasedFireModel.h"

#include "turrets/Swarm.h"

#include "audio/GameSounds.h"
#include "enemies/Mob.h"

#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace bulwark {

std::unique_ptr<FireModel> SwarmBasedFireModel::Read(engine::JsonReader& reader) {
    const ProjectileModel& model = ReadProjectileModel(reader, "m_ProjectileModel");
    std::vector<engine::AudioClipPtr> clips;
    const engine::ClipLibrary& library = GameSounds::Library();
    for (const std::string& name : reader.Required<std::vector<std::string>>("m_FireClips")) {
        if (!library.Has(name)) {
            reader.Fail("m_FireClips", "unknown clip \"" + name + "\"");
        }
        clips.push_back(library.Get(name));
    }
    return std::make_unique<SwarmBasedFireModel>(reader.AssetName(), model, std::move(clips));
}

void SwarmBasedFireModel::InitiateFire(const engine::Transform& muzzleTransform, std::uint32_t /*collisionMask*/,
                                       float /*accuracy*/, int numberOfBullets, std::int32_t damage,
                                       engine::SceneObject& targetAgent) const {
    ObjectManager* objects = Managers::ObjectManager.Get();
    Mob* target = targetAgent.GetComponent<Mob>();
    // Checked before a swarm is taken, so a shot without a Mob on the target object leaves the
    // pool untouched.
    if (objects == nullptr || target == nullptr) {
        return;
    }
    Swarm& swarm = objects->Available<Swarm>();
    engine::Transform& transform = swarm.GetTransform();
    transform.SetPosition(muzzleTransform.Position());
    transform.SetRotation(muzzleTransform.Rotation());
    swarm.GetSceneObject().SetActive(true);
    // A pooled swarm still holds the values of its former shot, so these are replaced before Init.
    swarm.damage = damage;
    // With 8 members, a request for 12 launches 8 and a negative one launches none.
    swarm.MaxIndex = std::clamp(numberOfBullets, 0, swarm.MemberCount());
    swarm.swarmProjectileModel = m_ProjectileModel;
    // The swarm gets a view of this model's clips, not a copy, so the model must outlive the
    // launch.
    swarm.m_FireClips = m_FireClips;
    swarm.Init(*m_ProjectileModel, *target);
}

} // namespace bulwark
