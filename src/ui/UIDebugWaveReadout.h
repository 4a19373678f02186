#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Canvas;
class Scene;
class Text;
} // namespace engine

namespace bulwark {

/// A developer readout of the wave flow until the HUD exists: the countdown before a wave, the
/// stage and wave being played and the base health, drawn as plain texts and kept up to date from
/// the mission's events. Shown while a stage is played.
class UIDebugWaveReadout final : public engine::Component {
public:
    /// Large text in the middle of the top edge: the countdown, then "GAME OVER".
    engine::Handle<engine::Text> m_CenterText;
    /// Small text in the top-left corner: stage, wave and base health.
    engine::Handle<engine::Text> m_StatusText;
    /// The canvas shown while a stage is played.
    engine::Handle<engine::Canvas> m_Canvas;

    /// Adds the readout's canvas with its two texts to `scene`, sorted under the play HUD.
    static UIDebugWaveReadout& Build(engine::Scene& scene);

    [[nodiscard]] const std::string& CenterLine() const noexcept { return m_Center; }
    [[nodiscard]] const std::string& StatusLine() const noexcept { return m_Status; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void OnWaveTimer(float secondsLeft);
    void OnWaveStarted(int wave);
    void OnWaveCleared(int wave);
    void OnBaseHealthChanged(int health, int fullHealth);
    void OnGameOver();
    void OnPlayGoesOn();
    void ReadWave();
    void Refresh();

    std::string m_Center;
    std::string m_Status;
    std::string m_WaveState;
    int m_Stage = 0;        // 1-based, as the map numbers stages
    int m_Wave = 0;         // 1-based within the stage
    int m_StageWaves = 0;
    int m_BaseHealth = 0;
    int m_FullBaseHealth = 0;
    EventSubscriptions<8> m_Subscriptions;
};

} // namespace bulwark
