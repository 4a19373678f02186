#pragma once

#include "turrets/FireModel.h"

namespace bulwark {

/// An instant ray at a point above the target's feet, scattered by 1 - accuracy: whatever lies on
/// its line takes the hit (a zombie part its damage, every surface its impact effect).
class RayBasedFireModel final : public FireModel {
public:
    /// Aim height when the data names none, world units above the target's feet.
    static constexpr float DEFAULT_AIM_HEIGHT = 2.0f;

    RayBasedFireModel(std::string name, float aimHeight)
        : FireModel(std::move(name), FireModelKind::Ray), m_AimHeight(aimHeight) {}

    /// Height above the target's feet that the ray aims at ("m_AimHeight"): the middle of the body
    /// of the game's zombies, whose heads end near 2 units, so that the scatter still lands.
    [[nodiscard]] float AimHeight() const noexcept { return m_AimHeight; }

    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

protected:
    void Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
              std::int32_t damage, engine::SceneObject& targetAgent) const override;

private:
    float m_AimHeight;
};

} // namespace bulwark
