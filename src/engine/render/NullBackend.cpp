/*
 * Records what a frame would draw instead of drawing it. BeginFrame resets the counters,
 * BeginCamera opens a pass, and mesh and particle calls add to the latest one.
 */
#include "engine/render/NullBackend.h"

#include "engine/platform/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

int NullBackend::ScreenWidth() const noexcept { return Screen::Width(); }

int NullBackend::ScreenHeight() const noexcept { return Screen::Height(); }

void NullBackend::BeginFrame(const FrameInfo& frame) {
    m_Frame = frame;
    m_PassCount = 0;
    m_OverlayQuads = 0;
    ++m_Frames;
}

void NullBackend::BeginCamera(const CameraPass& pass) {
    // Grows only when a frame has more passes than any before; clearing Drawn below keeps its
    // capacity.
    if (m_PassCount == m_Passes.size()) {
        m_Passes.emplace_back();
    }
    RecordedPass& recorded = m_Passes[m_PassCount++];
    recorded.Pass = pass;
    recorded.Drawn.clear();
    recorded.ParticleQuads = 0;
}

void NullBackend::DrawMesh(const DrawItem& item) {
    // Draws before the frame's first camera have no pass to go to and are dropped.
    if (m_PassCount > 0) {
        m_Passes[m_PassCount - 1].Drawn.push_back(item.Source);
    }
}

void NullBackend::DrawParticles(std::span<const ParticleVertex> quads) {
    if (m_PassCount > 0) {
        // Four vertices per quad, so 8 vertices count as 2.
        m_Passes[m_PassCount - 1].ParticleQuads += quads.size() / 4;
    }
}

void NullBackend::DrawOverlay(const Overlay& overlay) { m_OverlayQuads = overlay.QuadCount(); }

bool NullBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = 0;
    height = 0;
    return false;
}

} // namespace engine
