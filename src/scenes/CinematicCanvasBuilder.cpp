/*
 * Creates a root canvas with nothing under it and gives it the DUMMY_CANVAS signature, the name by
 * which this empty screen can be told from the others and asked for.
 */
#include "scenes/CinematicCanvasBuilder.h"

#include "ui/CanvasSignatures.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UIWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace bulwark {

namespace {
// Under every other screen: it draws nothing.
constexpr int CINEMATIC_SORTING_ORDER = 0;
} // namespace

void BuildCinematicCanvas(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("CinematicCanvas");
    widgets::RootCanvas(object, CINEMATIC_SORTING_ORDER);
    object.AddComponent<UIDefaultCanvas>().m_CanvasSignature = std::string(CanvasSignatures::DUMMY_CANVAS);
}

} // namespace bulwark
