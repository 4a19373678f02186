#include "scenes/StagedMapBuilder.h"

#include "scenes/BattlefieldBuilder.h"
#include "scenes/MapAgentsBuilder.h"

#include "mission/StageMapLayout.h"

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace bulwark {

namespace {

// Euler degrees of the sun: high, from the south-west, so walls and zombies show their sides.
constexpr glm::vec3 SUN_ANGLES{50.0f, 30.0f, 0.0f};

} // namespace

void BuildStagedMap(engine::Scene& scene) {
    // Between the stages the map is bare ground for now; its markers and scenery come with the
    // stage map screen.
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalScale(glm::vec3(200.0f, 1.0f, 200.0f));
    // The sun over the map and every stage on it.
    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(SUN_ANGLES);
    sun.AddComponent<engine::Light>();
    engine::SceneObject& base = scene.CreateObject("Base");
    base.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -5.0f));
    // Stages, statues, the playing platform and the menu camera come from the stage map layout.
    StageMapLayout::Build(scene);
    // The battlefield rides on the playing platform, so it is wherever the played stage is.
    engine::SceneObject* platform = nullptr;
    for (const auto& root : scene.Roots()) {
        platform = root->Name() == StageMapLayout::GAME_PLATFORM ? root.get() : platform;
    }
    // The map's figures walk the battlefield ground, where the map camera looks.
    BuildMapAgents(BuildBattlefield(scene, platform));
}

} // namespace bulwark
