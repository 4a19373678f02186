#pragma once

#include "core/EventSubscription.h"
#include "core/InterfaceHandle.h"
#include "core/ManagerBase.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bulwark {

class AchievementManager;
class AdService;
class AudioManager;
class BonusZombieSpawnerController;
class CameraTransitionController;
class CinematicManager;
class CommandManager;
class DailyTaskManager;
class DataManager;
class EconomyManager;
class HitEffectsManager;
class InputManager;
class InventoryManager;
class LocalizationManager;
class MissionManager;
class ObjectManager;
class PlayState;
class SaveLoader;
class PriceIcons;
class SceneController;
class SpawnManager;
class StageController;
class StatisticsManager;
class UIManager;
class UnconstraintedDragManager;
class Wallet;
class WeaponInventory;

/// The moments of the start-up at which steps registered from above run, in start-up order.
enum class StartUpStage : std::uint8_t {
    CREATED,        ///< once, when the bootstrap is created, before the loading protocol begins
    MANAGERS_READY, ///< every manager but the save manager is ready; the save manager has not begun
    SAVE_LOADED,    ///< the save manager is ready, before the language is announced
    LANGUAGE_SET,   ///< the language has been announced, before the map scene loads
    MAP_LOADED,     ///< the map scene is loaded, before the game is declared initialised
    FIRST_FRAME,    ///< once, in the first frame of the initialised game, before it is announced
};

/// The bootstrap component on the root object "Managers": holds the static registry, runs the
/// loading protocol (`StartUp`) and declares the game initialised. Core knows no subsystem: the
/// root scene builder fills the registry and the loading order, and hands over the subsystems'
/// start-up work as steps, in a CREATED step of its own (so the whole scene exists by then).
/// Registry fields are handles: they resolve to nothing once their component is gone, and a field
/// whose component is missing stays empty.
class Managers final : public engine::Component {
public:
    /// The bootstrap component (the first one created), or nullptr.
    [[nodiscard]] static Managers* Instance() noexcept { return s_Instance.Get(); }
    /// False from the bootstrap's creation until its start-up routine has finished.
    [[nodiscard]] static bool GameInit() noexcept { return s_GameInit; }

    static inline engine::Handle<bulwark::DataManager> DataManager;
    static inline engine::Handle<bulwark::MissionManager> MissionManager;
    static inline engine::Handle<bulwark::AudioManager> AudioManager;
    static inline engine::Handle<bulwark::ObjectManager> ObjectManager;
    static inline engine::Handle<bulwark::InputManager> InputManager;
    static inline engine::Handle<bulwark::UnconstraintedDragManager> UnconstraintedDragManager;
    static inline engine::Handle<bulwark::SceneController> SceneController;
    static inline engine::Handle<bulwark::SpawnManager> SpawnManager;
    static inline engine::Handle<bulwark::HitEffectsManager> HitEffectsManager;
    static inline engine::Handle<bulwark::InventoryManager> InventoryManager;
    static inline engine::Handle<bulwark::CommandManager> CommandManager;
    static inline engine::Handle<bulwark::EconomyManager> EconomyManager;
    static inline engine::Handle<bulwark::UIManager> UIManager;
    /// A plain object, not a component: the registry owns it.
    static std::unique_ptr<bulwark::LocalizationManager> LocalizationManager;
    static inline engine::Handle<bulwark::AchievementManager> AchievementManager;
    static inline engine::Handle<bulwark::DailyTaskManager> DailyTaskManager;
    static inline engine::Handle<bulwark::StageController> StageController;
    static inline engine::Handle<bulwark::CinematicManager> CinematicManager;
    static inline engine::Handle<bulwark::CameraTransitionController> CameraTransitionController;
    static inline engine::Handle<bulwark::BonusZombieSpawnerController> BonusZombieSpawnerController;
    static inline engine::Handle<bulwark::StatisticsManager> StatisticsManager;

    // Interfaces a lower layer owns, each published by the manager that implements it when that
    // manager is created; they resolve to nothing once it is gone.
    static inline InterfaceHandle<bulwark::PlayState> PlayState;
    static inline InterfaceHandle<bulwark::SaveLoader> SaveLoader;
    static inline InterfaceHandle<bulwark::Wallet> Wallet;
    static inline InterfaceHandle<bulwark::PriceIcons> PriceIcons;
    static inline InterfaceHandle<bulwark::WeaponInventory> WeaponInventory;
    static inline InterfaceHandle<bulwark::AdService> AdService;

    /// Test switch (designer data): a fresh economy starts rich, the mission at the last stage.
    bool isTest = false;

    /// Real seconds a manager may stay loading before the start-up warns about it (once per manager).
    static constexpr double STUCK_MANAGER_WARNING_SECONDS = 10.0;

    /// The managers of the loading protocol, in registration order (the save manager last).
    [[nodiscard]] const std::vector<engine::Handle<ManagerBase>>& GetManagers() const noexcept {
        return m_Managers;
    }
    /// Appends `manager` (nullptr: a missing one, reported when the loading begins) to the loading
    /// protocol. Managers start in the order they are added; the last one added is the save
    /// manager, which starts once every other one is ready.
    void AddToLoading(ManagerBase* manager);
    /// Runs `step` at `stage` of each start-up (CREATED and FIRST_FRAME steps only once), after
    /// the steps added before it for that stage.
    void AddStartUpStep(StartUpStage stage, std::function<void()> step);

    ~Managers() override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct StartUpStep {
        StartUpStage stage;
        std::function<void()> run;
    };

    engine::Routine StartUp();
    void GameReset();
    void RunStartUpSteps(StartUpStage stage);
    void WarnAboutStuckManagers(std::size_t first, std::size_t last);

    std::vector<engine::Handle<ManagerBase>> m_Managers;
    std::vector<StartUpStep> m_StartUpSteps;
    std::vector<bool> m_WarnedStuck;
    double m_WaitStartedRealTime = 0.0;
    bool m_IsGameSceneLoaded = false;
    EventSubscription m_ResetSubscription;

    static inline engine::Handle<Managers> s_Instance;
    static inline bool s_GameInit = false;
};

} // namespace bulwark
