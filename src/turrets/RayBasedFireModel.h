#pragma once

#include "turrets/FireModel.h"

namespace bulwark {

/// An instant ray at the target's chest height, scattered by 1 - accuracy: whatever lies on its
/// line takes the hit (a zombie part its damage, every surface its impact effect). No own fields.
class RayBasedFireModel final : public FireModel {
public:
    /// Height above the target's feet that the ray aims at, world units.
    static constexpr float AIM_HEIGHT = 2.0f;

    explicit RayBasedFireModel(std::string name) : FireModel(std::move(name), FireModelKind::Ray) {}

    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

protected:
    void Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
              std::int32_t damage, engine::SceneObject& targetAgent) const override;
};

} // namespace bulwark
