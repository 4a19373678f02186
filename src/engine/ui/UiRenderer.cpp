/*
 * Flattens each shown root canvas into nodes through UiTree and lets the active graphics of each
 * visible node draw into the overlay, with the node's clip and transform set around them. Without
 * an overlay OnRender does nothing.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void UiRenderer::OnRender() {
    if (m_Overlay) {
        Draw(*m_Overlay);
    }
}

void UiRenderer::Draw(Overlay& overlay) {
    for (Canvas* canvas : Canvas::ShownRootCanvases()) {
        UiTree::Collect(*canvas, m_Nodes);
        for (const UiNode& node : m_Nodes) {
            // Alpha is a product down the tree, so the children of a node at 0 are skipped here as
            // well.
            if (node.Alpha <= 0.0f) {
                continue;
            }
            const UiDrawContext context{node.DrawRect(), node.Scale, node.Alpha};
            if (node.Clipped) {
                overlay.PushClip(node.Clip); // already the overlap of every mask above
            }
            if (node.Rotated) {
                overlay.SetTransform(node.FrameToScreen); // graphics draw upright in the frame
            }
            for (const auto& component : node.Object->Components()) {
                if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                    graphic && graphic->IsActiveAndEnabled()) {
                    graphic->Draw(overlay, context);
                }
            }
            // Clip and transform are undone for each node, so neither leaks into the next one.
            if (node.Rotated) {
                overlay.ResetTransform();
            }
            if (node.Clipped) {
                overlay.PopClip();
            }
        }
    }
}

} // namespace engine
