#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace bulwark {

class WanderingMapAgent;

/// Switches the figures of the stage map: they walk while the map menu (or the cinematics' empty
/// canvas) is on screen, wait where they are while another screen covers it, and are switched off
/// from the start of a stage until it ends.
class MapAgentController final : public engine::Component {
public:
    /// Canvases under which the figures walk; every other canvas pauses them.
    static constexpr const char* MENU_CANVAS = "MENU_CANVAS";
    static constexpr const char* DUMMY_CANVAS = "DUMMY_CANVAS";

    /// The figures (designer data).
    std::vector<engine::Handle<WanderingMapAgent>> mapAgents;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCanvasTransition(std::string canvas);
    void OnTransitionToPrevious(std::string canvas);
    void OnAbortGame();
    void OnStageStarted();
    void ContinueActive();
    void PauseActive();

    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
