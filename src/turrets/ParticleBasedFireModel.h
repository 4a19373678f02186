#pragma once

#include "turrets/FireModel.h"
#include "turrets/TurretEnums.h"

namespace bulwark {

/// One particle bolt of `m_ParticleType` per shot, from that kind's pool: it strikes its target
/// 0.1 s later wherever the target went.
class ParticleBasedFireModel final : public FireModel {
public:
    ParticleBasedFireModel(std::string name, const ProjectileModel& projectileModel, ProjectileParticleType particleType)
        : FireModel(std::move(name), FireModelKind::Particle), m_ProjectileModel(&projectileModel),
          m_ParticleType(particleType) {}

    /// Fields: "m_ProjectileModel" (a projectile model's name), "m_ParticleType".
    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

    [[nodiscard]] const ProjectileModel& Model() const noexcept { return *m_ProjectileModel; }
    [[nodiscard]] ProjectileParticleType ParticleType() const noexcept { return m_ParticleType; }

protected:
    void Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
              std::int32_t damage, engine::SceneObject& targetAgent) const override;

private:
    const ProjectileModel* m_ProjectileModel;
    ProjectileParticleType m_ParticleType;
};

} // namespace bulwark
