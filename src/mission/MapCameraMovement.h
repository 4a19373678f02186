#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bulwark {

/// Drag-to-pan of the map camera (a component on the menu camera). While the map is shown (no stage
/// played, no cinematic, the menu canvas active), a drag moves the camera at full speed; when the
/// drag stops, the speed eases to 0 over `m_StopDuration`, carrying the camera on in the last drag's
/// direction. Each axis moves only while it stays strictly inside the allowed box.
class MapCameraMovement final : public engine::Component {
public:
    /// Canvas in which the map camera may move.
    static constexpr const char* MENU_CANVAS = "MENU_CANVAS";

    /// Units moved per frame per unit of drag at full speed. [Limit: >= 0]
    float m_MaxSpeed = 1.0f;
    /// Seconds of the slow-down after a drag. [Limit: > 0]
    float m_StopDuration = 0.4f;
    /// Points the allowed box must contain (x and z; the box's height is the first point's y).
    std::vector<glm::vec3> m_BoundaryPoints;
    /// The allowed box; the boundary points widen it before the first frame.
    glm::vec3 m_MinPosition{0.0f};
    glm::vec3 m_MaxPosition{0.0f};
    /// The horizontal and vertical drag amounts of this frame; before the first frame, none takes
    /// the pointer's drag on the map through the camera on this object (`MapDragInput`).
    std::function<glm::vec2()> dragInput;

    [[nodiscard]] float CurrentSpeed() const noexcept { return m_CurrentSpeed; }
    [[nodiscard]] bool IsSlowingDown() const noexcept { return m_Tweening; }
    /// The canvas the map camera believes active (followed from the canvas transitions on the bus).
    [[nodiscard]] const std::string& ActiveCanvas() const noexcept { return m_ActiveCanvas; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool MayMove() const;
    void OnCanvasShown(std::string signature);
    void StopSlowDown();

    float m_CurrentSpeed = 0.0f;
    bool m_Tweening = false;
    float m_LastHorizontalMoveAmount = 0.0f;
    float m_LastVerticalMoveAmount = 0.0f;
    engine::Tween stopTweener;
    // Until the UI manager answers which canvas is active, the transitions raised on the bus tell it;
    // the game starts on the map's canvas.
    std::string m_ActiveCanvas = MENU_CANVAS;
    EventSubscriptions<2> m_Subscriptions;
};

} // namespace bulwark
