#include "app/PlaceholderScene.h"

#include "engine/scene/Scene.h"

namespace bulwark {

void BuildPlaceholderScene(engine::Scene& scene) {
    scene.CreateObject("Ground");
    scene.CreateObject("BaseWall");
    scene.CreateObject("MainCamera");
}

} // namespace bulwark
