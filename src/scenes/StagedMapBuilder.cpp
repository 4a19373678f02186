#include "scenes/StagedMapBuilder.h"

#include "scenes/BattlefieldBuilder.h"
#include "scenes/MapAgentsBuilder.h"

#include "mission/StageMapLayout.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace bulwark {

namespace {

// Euler degrees of the sun: high, from the south-west, so walls and zombies show their sides.
constexpr glm::vec3 SUN_ANGLES{50.0f, 30.0f, 0.0f};
/// The land between the stages: darker than a stage's own ground, so the played field stands out.
constexpr glm::vec4 MAP_GROUND_COLOUR{0.24f, 0.28f, 0.19f, 1.0f};
/// Land beyond the outermost stages, so the map camera never looks past its edge (world units).
constexpr float MAP_GROUND_MARGIN = 220.0f;
/// Just under the stages' own ground (at height 0), so the two never fight over a pixel.
constexpr float MAP_GROUND_HEIGHT = -0.3f;

// One plane under every stage and bonus site of the layout, with the margin around them.
void BuildMapGround(engine::Scene& scene) {
    const StageMapLayout& layout = StageMapLayout::Get();
    glm::vec3 low = layout.stages.front().stageCenter;
    glm::vec3 high = low;
    for (const StageMapLayout::StageSite& site : layout.stages) {
        low = glm::min(low, site.stageCenter);
        high = glm::max(high, site.stageCenter);
    }
    for (const glm::vec3& site : layout.bonusStageSites) {
        low = glm::min(low, site);
        high = glm::max(high, site);
    }
    engine::SceneObject& ground = scene.CreateObject("Ground");
    const glm::vec3 middle = (low + high) * 0.5f;
    ground.GetTransform().SetLocalPosition({middle.x, MAP_GROUND_HEIGHT, middle.z});
    const glm::vec3 size = high - low + glm::vec3(MAP_GROUND_MARGIN * 2.0f);
    ground.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(size.x, size.z, 16),
                                              engine::Material{.Color = MAP_GROUND_COLOUR});
}

} // namespace

void BuildStagedMap(engine::Scene& scene) {
    // Between the stages the map is bare land; the stage markers float over it on the menu.
    BuildMapGround(scene);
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
