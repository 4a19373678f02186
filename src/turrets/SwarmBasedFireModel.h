#pragma once

#include "turrets/FireModel.h"

#include "engine/audio/AudioClip.h"

#include <vector>

namespace bulwark {

/// One swarm per shot, from its pool: numberOfBullets small missiles climb from in front of the
/// muzzle and dive onto the ground around the target. The pooled swarm carries no designer data of
/// its own: its members fly with this model's projectile model, and it plays this model's launch
/// clips, one per member.
class SwarmBasedFireModel final : public FireModel {
public:
    SwarmBasedFireModel(std::string name, const ProjectileModel& projectileModel,
                        std::vector<engine::AudioClipPtr> fireClips)
        : FireModel(std::move(name), FireModelKind::Swarm), m_ProjectileModel(&projectileModel),
          m_FireClips(std::move(fireClips)) {}

    /// Fields: "m_ProjectileModel" (a projectile model's name), "m_FireClips" (clip names; may be
    /// empty for a silent launch).
    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

    /// Launches one swarm of `numberOfBullets` members (at most the swarm's member count).
    void InitiateFire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
                      int numberOfBullets, std::int32_t damage, engine::SceneObject& targetAgent) const override;

    [[nodiscard]] const ProjectileModel& Model() const noexcept { return *m_ProjectileModel; }

protected:
    /// A swarm is launched whole by InitiateFire.
    void Fire(const engine::Transform& /*muzzleTransform*/, std::uint32_t /*collisionMask*/, float /*accuracy*/,
              std::int32_t /*damage*/, engine::SceneObject& /*targetAgent*/) const override {}

private:
    const ProjectileModel* m_ProjectileModel;
    std::vector<engine::AudioClipPtr> m_FireClips;
};

} // namespace bulwark
