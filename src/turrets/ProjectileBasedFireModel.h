#pragma once

#include "turrets/FireModel.h"

namespace bulwark {

/// One single guided missile per shot, from its pool: it homes on the target and, once the target is
/// gone or dead, flies on to where it saw it last.
class ProjectileBasedFireModel final : public FireModel {
public:
    ProjectileBasedFireModel(std::string name, const ProjectileModel& projectileModel)
        : FireModel(std::move(name), FireModelKind::Projectile), m_ProjectileModel(&projectileModel) {}

    /// Fields: "m_ProjectileModel" (a projectile model's name).
    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

    [[nodiscard]] const ProjectileModel& Model() const noexcept { return *m_ProjectileModel; }

protected:
    void Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
              std::int32_t damage, engine::SceneObject& targetAgent) const override;

private:
    const ProjectileModel* m_ProjectileModel;
};

} // namespace bulwark
