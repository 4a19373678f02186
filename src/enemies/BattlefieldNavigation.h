#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace bulwark {

/// Keeps the navmesh on the battlefield: builds it from the loaded scenes' walkable ground and
/// obstacles before the battlefield's first frame, and again whenever the battlefield (its object)
/// has moved and come to rest, e.g. after the playing platform moved to another stage. Put it on the
/// battlefield's root object.
class BattlefieldNavigation final : public engine::Component {
public:
    /// Builds at once (also used by tests and tools). False when the build failed.
    bool Rebuild();
    /// Builds so far (a count for tests and the log).
    [[nodiscard]] int BuildCount() const noexcept { return m_BuildCount; }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Vec3 m_BuiltPosition{0.0f};
    engine::Quat m_BuiltRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 m_LastPosition{0.0f};
    engine::Quat m_LastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int m_BuildCount = 0;
};

} // namespace bulwark
