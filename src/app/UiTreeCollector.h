#pragma once

#include "core/automation/UiTreeRecord.h"

#include <string>
#include <vector>

namespace engine {
class EventSystem;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The records of a UI tree file as the screen stands now: the engine's view of every element of
/// every canvas, then of every pointer target of the 3D scene (engine::UiProbe), named with the
/// game's own component classes and the signatures of the game's canvases and windows.
class UiTreeCollector {
public:
    /// Every element, canvases in scene order and each in draw order, then the scene's pointer
    /// targets in scene order; `events` answers pointer hits.
    [[nodiscard]] static std::vector<UiTreeRecord> Collect(engine::EventSystem& events);
    /// The classes of the components of namespace bulwark on `object`, without the namespace, in
    /// the order they were added.
    [[nodiscard]] static std::vector<std::string> GameComponents(const engine::SceneObject& object);
};

} // namespace bulwark
