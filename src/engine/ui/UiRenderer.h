#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace engine {

class Overlay;

/// Draws the shown canvases into the overlay each frame: root canvases in draw order, each
/// canvas's objects parents first and children in order, with canvas group alpha. Add it to the
/// Engine before the Renderer so the overlay is filled before the render phase draws it.
class UiRenderer final : public EngineSystem {
public:
    UiRenderer() = default;
    explicit UiRenderer(Overlay* overlay) : m_Overlay(overlay) {}
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// The overlay to fill (the Renderer's); nullptr draws nothing (headless without renderer).
    void SetOverlay(Overlay* overlay) noexcept { m_Overlay = overlay; }
    [[nodiscard]] Overlay* GetOverlay() const noexcept { return m_Overlay; }

    void OnRender() override;
    /// Adds every shown canvas to `overlay` now.
    void Draw(Overlay& overlay);

private:
    Overlay* m_Overlay = nullptr;
    std::vector<UiNode> m_Nodes;
};

} // namespace engine
