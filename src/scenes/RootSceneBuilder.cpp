#include "scenes/RootSceneBuilder.h"

#include "scenes/AchievementBannerBuilder.h"
#include "scenes/ArmoryCanvasBuilder.h"
#include "scenes/AudioBuilder.h"
#include "scenes/BattlefieldBuilder.h"
#include "scenes/CharacterBuilder.h"
#include "scenes/CinematicCanvasBuilder.h"
#include "scenes/HudCanvasBuilder.h"
#include "scenes/MenuCanvasBuilder.h"
#include "scenes/PopupCanvasBuilder.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/SettingsCanvasBuilder.h"
#include "scenes/SponsorCardBuilder.h"
#include "scenes/StagedMapBuilder.h"
#include "scenes/TrophyCanvasBuilder.h"
#include "scenes/TurretPlacementCanvasBuilder.h"

#include "core/CommandManager.h"
#include "save/DataManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/PreferencesManager.h"
#include "core/SceneController.h"

#include "audio/AudioManager.h"
#include "effects/EffectPools.h"
#include "effects/HitEffectsManager.h"
#include "effects/ParticleEffectLibrary.h"
#include "player/Character.h"
#include "player/InputManager.h"
#include "player/UnconstraintedDragManager.h"
#include "weapons/WeaponInfo.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "enemies/BonusZombieSpawnerController.h"
#include "enemies/EnemyModels.h"
#include "enemies/EnemyPools.h"
#include "enemies/SpawnManager.h"
#include "mission/CameraTransitionController.h"
#include "mission/CinematicManager.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StatisticsManager.h"
#include "turrets/FireModel.h"
#include "turrets/TurretPools.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementTrack.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "services/AnalyticsSender.h"
#include "services/NotificationController.h"
#include "services/SocialSdkManager.h"
#include "turrets/TurretInfo.h"
#include "weapons/GunModel.h"
#include "turrets/TurretModel.h"
#include "ui/UIManager.h"
#include "ui/UISprites.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <initializer_list>

namespace bulwark {

namespace {

template <typename T>
engine::Handle<T> OnObject(const engine::SceneObject& object) {
    return engine::Handle<T>(object.GetComponent<T>());
}

template <typename T>
engine::Handle<T> InChildren(const engine::SceneObject& object) {
    return engine::Handle<T>(object.GetComponentInChildren<T>(true));
}

// Publishes the managers on the bootstrap's object and below it in the registry and gives the
// loading protocol its order. A start-up step of the bootstrap's creation, when the whole scene
// exists: what is found is what stands then.
void RegisterManagers(Managers& bootstrap) {
    const engine::SceneObject& self = bootstrap.GetSceneObject();

    Managers::MissionManager = OnObject<MissionManager>(self);
    Managers::DataManager = OnObject<DataManager>(self);
    Managers::ObjectManager = OnObject<ObjectManager>(self);
    Managers::SceneController = OnObject<SceneController>(self);
    Managers::HitEffectsManager = OnObject<HitEffectsManager>(self);
    Managers::InventoryManager = OnObject<InventoryManager>(self);
    Managers::CommandManager = OnObject<CommandManager>(self);
    Managers::EconomyManager = OnObject<EconomyManager>(self);

    Managers::InputManager = InChildren<InputManager>(self);
    Managers::UnconstraintedDragManager = InChildren<UnconstraintedDragManager>(self);
    Managers::AudioManager = InChildren<AudioManager>(self);
    Managers::SpawnManager = InChildren<SpawnManager>(self);
    Managers::UIManager = InChildren<UIManager>(self);
    Managers::AchievementManager = InChildren<AchievementManager>(self);
    Managers::DailyTaskManager = InChildren<DailyTaskManager>(self);
    Managers::StageController = InChildren<StageController>(self);
    Managers::CinematicManager = InChildren<CinematicManager>(self);
    Managers::CameraTransitionController = InChildren<CameraTransitionController>(self);
    Managers::StatisticsManager = InChildren<StatisticsManager>(self);

    if (AchievementManager* achievements = Managers::AchievementManager.Get()) {
        achievements->SetMaxLevelSource([] {
            const StageController* stages = Managers::StageController.Get();
            return stages != nullptr && stages->StageCount() > 0 ? stages->FinalPlayedStageData().stageIndex + 1 : 0;
        });
    }

    Managers::BonusZombieSpawnerController = engine::Handle<BonusZombieSpawnerController>(
        engine::Engine::Get().FindObjectOfType<BonusZombieSpawnerController>());

    // The save manager is last: the start-up relies on that position.
    for (ManagerBase* manager : std::initializer_list<ManagerBase*>{
             Managers::MissionManager.Get(), Managers::ObjectManager.Get(), Managers::InventoryManager.Get(),
             Managers::SceneController.Get(), Managers::CommandManager.Get(), Managers::AudioManager.Get(),
             Managers::UIManager.Get(), Managers::EconomyManager.Get(), Managers::AchievementManager.Get(),
             Managers::DailyTaskManager.Get(), Managers::CinematicManager.Get(), Managers::SpawnManager.Get(),
             Managers::StatisticsManager.Get(), Managers::DataManager.Get()}) {
        bootstrap.AddToLoading(manager);
    }
}

// The tracks read their claimed levels and counters from the restored achievement manager.
void InitAchievementTracks() { AchievementTrack::InitCatalogue(); }

// The subsystems' parts of the start-up, each at its stage.
void AddStartUpSteps(Managers& bootstrap) {
    bootstrap.AddStartUpStep(StartUpStage::CREATED, [] {
        // Both catalogues' maxima and display data, so the stores' statistics are ready before
        // any screen opens (the weapons' unlock marks too).
        WeaponInfo::PrepareCatalogue();
        TurretInfo::PrepareCatalogue();
        // After the weapons: the item prizes name weapon assets.
        (void)AchievementTrack::Catalogue();
    });
    bootstrap.AddStartUpStep(StartUpStage::CREATED, [&bootstrap] { RegisterManagers(bootstrap); });
    bootstrap.AddStartUpStep(StartUpStage::MANAGERS_READY, [] {
        if (Character* main = Character::Main()) {
            main->HideParts();
        }
    });
    bootstrap.AddStartUpStep(StartUpStage::SAVE_LOADED, [] { InitAchievementTracks(); });
    bootstrap.AddStartUpStep(StartUpStage::LANGUAGE_SET, [] {
        if (ObjectManager* objects = Managers::ObjectManager.Get()) {
            WarmUpHitEffects(*objects);
        }
        if (InputManager* input = Managers::InputManager.Get()) {
            input->AssignJoystick();
        }
        if (StageController* stages = Managers::StageController.Get()) {
            stages->CacheUIElements();
        }
    });
    bootstrap.AddStartUpStep(StartUpStage::MAP_LOADED, [] {
        if (MissionManager* mission = Managers::MissionManager.Get()) {
            mission->SetupTurrets();
        }
    });
    bootstrap.AddStartUpStep(StartUpStage::FIRST_FRAME, [] {
        if (CameraTransitionController* cameras = Managers::CameraTransitionController.Get()) {
            cameras->Initialize();
        }
    });
}

} // namespace

void BuildRootScene(engine::Scene& scene) {
    if (engine::Engine* running = engine::Engine::Current(); running != nullptr && !running->HasSceneBuilder(STAGED_MAP_SCENE)) {
        running->RegisterSceneBuilder(STAGED_MAP_SCENE, &BuildStagedMap);
    }

    // The authored content is read before anything is built from it: bad data stops the start,
    // naming file and field, instead of failing a pool build in a routine later.
    ParticleEffectLibrary::Load();
    EnemyModels::Load();
    GunModel::Load();
    TurretModel::Load();
    UISprites::Load();
    FireModel::LoadCatalogue();
    (void)DailyTask::Catalogue();

    // The registry finds these on the bootstrap's object.
    engine::SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<MissionManager>();
    managers.AddComponent<DataManager>();
    ObjectManager& objects = managers.AddComponent<ObjectManager>();
    managers.AddComponent<SceneController>();
    managers.AddComponent<HitEffectsManager>();
    managers.AddComponent<InventoryManager>();
    managers.AddComponent<CommandManager>();
    managers.AddComponent<EconomyManager>();

    // The pools of the subsystems' types, built by the object manager's Init in this order.
    RegisterTurretPools(objects);
    RegisterEnemyPools(objects);
    RegisterEffectPools(objects);

    // ...and these on it or below it, one child per area.
    managers.CreateChild("InputManager").AddComponent<InputManager>();
    managers.CreateChild("UnconstraintedDragManager").AddComponent<UnconstraintedDragManager>();
    BuildAudio(managers.CreateChild("AudioManager"));
    managers.CreateChild("SpawnManager").AddComponent<SpawnManager>();
    managers.CreateChild("UIManager").AddComponent<UIManager>();
    managers.CreateChild("AchievementManager").AddComponent<AchievementManager>();
    managers.CreateChild("DailyTaskManager").AddComponent<DailyTaskManager>();
    managers.CreateChild("StageController").AddComponent<StageController>();
    managers.CreateChild("CinematicManager").AddComponent<CinematicManager>();
    managers.CreateChild("CameraTransitionController").AddComponent<CameraTransitionController>();
    managers.CreateChild("StatisticsManager").AddComponent<StatisticsManager>();

    // Added last; at its creation it hands the managers above to the registry.
    AddStartUpSteps(managers.AddComponent<Managers>());

    // The player: the character and its cameras join here as the combat work builds them.
    engine::SceneObject& character = scene.CreateObject("Char");
    // Its look starts from this heading (read before the first frame), facing the open roads.
    character.GetTransform().SetLocalEulerAngles({0.0f, BattlefieldLayout::Get().playerStartHeading, 0.0f});
    character.CreateChild("FPSCamera").CreateChild("WeaponCamera");
    BuildCharacter(scene, character);

    scene.CreateObject("Preferences").AddComponent<PreferencesManager>();
    scene.CreateObject("AnalyticsSender").AddComponent<AnalyticsSender>();
    scene.CreateObject("SocialSdkManager").AddComponent<SocialSdkManager>();
    scene.CreateObject("NotificationController").AddComponent<NotificationController>();

    BuildPopupCanvas(scene);
    BuildMenuCanvas(scene);
    BuildSettingsCanvas(scene);
    BuildLoadingScreens(scene);
    BuildHudCanvas(scene);
    BuildArmoryCanvas(scene);
    BuildCinematicCanvas(scene);
    BuildTurretPlacementCanvas(scene);
    BuildSponsorCard(scene);
    BuildAchievementBanner(scene);
    BuildTrophyCanvas(scene);
    BuildRatePopupCanvas(scene);
}

} // namespace bulwark
