#include "scenes/RootSceneBuilder.h"

#include "scenes/BattlefieldBuilder.h"
#include "scenes/CharacterBuilder.h"
#include "scenes/StagedMapBuilder.h"

#include "core/CommandManager.h"
#include "save/DataManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/PreferencesManager.h"
#include "core/SceneController.h"

#include "audio/AudioManager.h"
#include "effects/HitEffectsManager.h"
#include "effects/ParticleEffectLibrary.h"
#include "player/InputManager.h"
#include "player/UnconstraintedDragManager.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "enemies/EnemyModels.h"
#include "enemies/SpawnManager.h"
#include "mission/CameraTransitionController.h"
#include "mission/CinematicManager.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StatisticsManager.h"
#include "progression/AchievementManager.h"
#include "progression/DailyTaskManager.h"
#include "services/AnalyticsSender.h"
#include "weapons/GunModel.h"
#include "ui/UIDebugWaveReadout.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void BuildRootScene(engine::Scene& scene) {
    if (engine::Engine* running = engine::Engine::Current(); running != nullptr && !running->HasSceneBuilder(STAGED_MAP_SCENE)) {
        running->RegisterSceneBuilder(STAGED_MAP_SCENE, &BuildStagedMap);
    }

    // The authored content is read before anything is built from it: bad data stops the start,
    // naming file and field, instead of failing a pool build in a routine later.
    ParticleEffectLibrary::Load();
    EnemyModels::Load();
    GunModel::Load();

    // The bootstrap searches these on its own object.
    engine::SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<MissionManager>();
    managers.AddComponent<DataManager>();
    managers.AddComponent<ObjectManager>();
    managers.AddComponent<SceneController>();
    managers.AddComponent<HitEffectsManager>();
    managers.AddComponent<InventoryManager>();
    managers.AddComponent<CommandManager>();
    managers.AddComponent<EconomyManager>();

    // ...and these on its object or below it, one child per area.
    managers.CreateChild("InputManager").AddComponent<InputManager>();
    managers.CreateChild("UnconstraintedDragManager").AddComponent<UnconstraintedDragManager>();
    managers.CreateChild("AudioManager").AddComponent<AudioManager>();
    managers.CreateChild("SpawnManager").AddComponent<SpawnManager>();
    managers.CreateChild("UIManager").AddComponent<UIManager>();
    managers.CreateChild("AchievementManager").AddComponent<AchievementManager>();
    managers.CreateChild("DailyTaskManager").AddComponent<DailyTaskManager>();
    managers.CreateChild("StageController").AddComponent<StageController>();
    managers.CreateChild("CinematicManager").AddComponent<CinematicManager>();
    managers.CreateChild("CameraTransitionController").AddComponent<CameraTransitionController>();
    managers.CreateChild("StatisticsManager").AddComponent<StatisticsManager>();

    // Added last: its creation finds the managers above.
    managers.AddComponent<Managers>();

    // The player: the character and its cameras join here as the combat work builds them.
    engine::SceneObject& character = scene.CreateObject("Char");
    // Its look starts from this heading (read before the first frame), facing the open roads.
    character.GetTransform().SetLocalEulerAngles({0.0f, BattlefieldLayout::Get().playerStartHeading, 0.0f});
    character.CreateChild("FPSCamera").CreateChild("WeaponCamera");
    BuildCharacter(scene, character);

    // Countdown, wave and base health in plain text until the play HUD shows them.
    UIDebugWaveReadout::Build(scene);

    scene.CreateObject("Preferences").AddComponent<PreferencesManager>();
    scene.CreateObject("AnalyticsSender").AddComponent<AnalyticsSender>();
}

} // namespace bulwark
