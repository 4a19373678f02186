#pragma once

#include "weapons/RecoilData.h"

#include "engine/math/Math.h"

#include <functional>
#include <memory>

namespace engine {
class Transform;
}

namespace bulwark {

class Gun;

/// Turns the recoil of the moment into camera displacement, view rotation (through the character's
/// pitch and heading) and a "GUN_RECOIL" event for the crosshair, once per frame.
class RecoilPatternBase {
public:
    /// Adds degrees to the character's pitch or heading.
    using Rotate = std::function<void(float)>;

    explicit RecoilPatternBase(const RecoilPatternData& data) : m_Data(data) {}
    virtual ~RecoilPatternBase() = default;
    RecoilPatternBase(const RecoilPatternBase&) = delete;
    RecoilPatternBase& operator=(const RecoilPatternBase&) = delete;

    /// The pattern a weapon's data names.
    [[nodiscard]] static std::unique_ptr<RecoilPatternBase> Create(const RecoilPatternData& data);

    /// `camera` is the view camera's transform, `cameraPos`/`cameraRot` its default local placement,
    /// `dt` the frame time. `cameraRot` and `firedBulletCount` are not used by the patterns.
    virtual void ApplyPattern(Gun* gun, engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos,
                              engine::Quat cameraRot, bool aiming, int firedBulletCount, const Rotate& rotateX,
                              const Rotate& rotateY, float dt) = 0;

    [[nodiscard]] const RecoilPatternData& Data() const noexcept { return m_Data; }

protected:
    /// Steps 1 to 3 shared by every pattern: camera ease, pitch and heading.
    void MoveCamera(engine::Transform& camera, engine::Vec3 recoil, engine::Vec3 cameraPos, bool aiming,
                    const Rotate& rotateX, const Rotate& rotateY, float dt) const;

    RecoilPatternData m_Data;
};

} // namespace bulwark
