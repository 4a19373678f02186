#include "scenes/StagedMapBuilder.h"

#include "scenes/BattlefieldBuilder.h"

#include "mission/StageMapLayout.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace bulwark {

void BuildStagedMap(engine::Scene& scene) {
    // A shell of the map: the stage layouts, meshes and the menu camera's camera component are
    // added by the stage and rendering work.
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalScale(glm::vec3(200.0f, 1.0f, 200.0f));
    engine::SceneObject& base = scene.CreateObject("Base");
    base.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -5.0f));
    // Stages, statues, the playing platform and the menu camera come from the stage map layout.
    StageMapLayout::Build(scene);
    // The battlefield rides on the playing platform, so it is wherever the played stage is.
    engine::SceneObject* platform = nullptr;
    for (const auto& root : scene.Roots()) {
        platform = root->Name() == StageMapLayout::GAME_PLATFORM ? root.get() : platform;
    }
    BuildBattlefield(scene, platform);
}

} // namespace bulwark
