/*
 * Resolves a shot at once with a single raycast from the muzzle toward a point above the target's
 * position. The target only sets the direction: damage and impact effect go to the first collider
 * the ray meets within the collision mask. Read checks the aim height, the one value this model
 * takes from its data.
 */
#include "turrets/RayBasedFireModel.h"

#include "effects/HitEffectsManager.h"
#include "effects/HitInfo.h"
#include "enemies/ZombiePart.h"

#include "core/Layers.h"
#include "core/Managers.h"
#include "core/MathUtils.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Ray.h"
#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace bulwark {

std::unique_ptr<FireModel> RayBasedFireModel::Read(engine::JsonReader& reader) {
    const float aimHeight = reader.Optional<float>("m_AimHeight", DEFAULT_AIM_HEIGHT);
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(aimHeight >= 0.0f && aimHeight <= 10.0f)) {
        reader.Fail("m_AimHeight", "must be from 0 to 10 world units");
    }
    return std::make_unique<RayBasedFireModel>(reader.AssetName(), aimHeight);
}

void RayBasedFireModel::Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
                             std::int32_t damage, engine::SceneObject& targetAgent) const {
    // With the default height of 2, a target at (3, 0, 5) is aimed at in (3, 2, 5).
    const engine::Vec3 aimPoint = targetAgent.GetTransform().Position() + engine::Vec3(0.0f, m_AimHeight, 0.0f);
    const auto ray = MathUtils::GenerateRayWithDistortion<engine::Ray>(muzzleTransform.Position(), aimPoint, accuracy);
    engine::RaycastHit hit;
    // The range is unlimited and trigger colliders count as hits. A ray that meets nothing ends
    // the shot without damage or effect.
    if (!engine::Physics::Raycast(ray.Origin, ray.Direction, hit, std::numeric_limits<float>::infinity(), collisionMask,
                                  engine::TriggerQuery::HIT)) {
        return;
    }
    const engine::SceneObject& struck = hit.collider->GetSceneObject();
    const int layer = struck.Layer();
    // Layer() gives an index while ZOMBIE_LAYER is a mask, so the index is converted before
    // comparing. The effect below takes the plain index.
    if (LayerMask(layer) == Layers::ZOMBIE_LAYER) {
        // Whoever stands in the line takes the hit, the target or not.
        if (ZombiePart* part = struck.GetComponent<ZombiePart>()) {
            (void)part->PropagateDamage(damage, hit.point, false);
        } else {
            engine::Log::Error("RayBasedFireModel: the collider of '{}' is on the zombie layer but has no ZombiePart",
                               struck.Path());
        }
    }
    // Runs for whatever was struck, zombie or not, and even after the error above, so a hit still
    // shows.
    if (HitEffectsManager* effects = Managers::HitEffectsManager.Get()) {
        (void)effects->PlayEffectOnPoint(HitInfo{static_cast<std::uint32_t>(layer), hit.point, hit.normal, true});
    }
}

} // namespace bulwark
