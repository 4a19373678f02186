#pragma once

#include "core/EventSubscription.h"
#include "mission/StageMarkers.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace bulwark {

class UIBonusStageIndicator;
class UIStageIndicator;

/// Keeps one indicator over each stage and bonus stage of the 3D map: the indicators live on a
/// camera canvas of the map camera, and every frame, after the camera has moved, each is put where
/// its stage's place shows on the screen. The canvas shows on the map and hides during stages.
/// The cinematics repaint the markers a cleared stage changes through `StageMarkers`.
class StageIndicatorController final : public engine::Component, public StageMarkers {
public:
    std::vector<engine::Handle<UIStageIndicator>> m_StageIndicators;
    std::vector<engine::Handle<UIBonusStageIndicator>> m_BonusStageIndicators;
    /// Map places of bonus stages not (yet) in the stage table, by bonus index.
    std::vector<glm::vec3> m_BonusStageSites;
    engine::Handle<engine::Canvas> m_Canvas;
    /// World units along the world forward axis from a stage's place to its indicator.
    float m_IndicatorWorldSpaceOffset = 5.0f;
    /// How far in front of the map camera the indicator canvas stands (world units).
    static constexpr float PLANE_DISTANCE = 80.0f;

    [[nodiscard]] engine::Camera* MenuCamera() const noexcept { return m_MenuCamera.Get(); }

    void RepaintStageMarker(int stageIndex) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    void OnMainSceneLoaded();
    void SetCanvasShown(bool shown);
    void RepaintAll();
    /// The map place of bonus stage i: the stage table's, else the map's site for it.
    [[nodiscard]] glm::vec3 BonusStageCenter(int bonusStageIndex) const;
    void Place(engine::Component& indicator, const glm::vec3& stageCenter) const;

    engine::Handle<engine::Camera> m_MenuCamera;
    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
