#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Overlay;

/// `--debug-draw`: each frame, outlines the active colliders (triggers in yellow), the navmesh and
/// every agent's way to its destination, then draws those and any DebugDraw lines over the view of
/// the main camera. Add it to the Engine before the Renderer, whose overlay it fills.
class DebugView final : public EngineSystem {
public:
    explicit DebugView(Overlay& overlay) : m_Overlay(overlay) {}

    void OnRender() override;

private:
    void OutlineColliders();
    void OutlineNavigation();
    void DrawLines();

    Overlay& m_Overlay;
    const void* m_CachedMesh = nullptr; // the navmesh whose triangles are cached
    std::vector<Vec3> m_NavTriangles;
};

} // namespace engine
