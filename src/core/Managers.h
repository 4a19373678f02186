#pragma once

#include "core/EventSubscription.h"
#include "core/InterfaceHandle.h"
#include "core/ManagerBase.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace bulwark {

class AchievementManager;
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
class PriceIcons;
class SceneController;
class SpawnManager;
class StageController;
class StatisticsManager;
class UIManager;
class UnconstraintedDragManager;
class Wallet;
class WeaponInventory;

/// The bootstrap component on the root object "Managers": finds every manager, publishes each in
/// the static registry, runs the loading protocol (`StartUp`) and declares the game initialised.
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
    static inline InterfaceHandle<bulwark::Wallet> Wallet;
    static inline InterfaceHandle<bulwark::PriceIcons> PriceIcons;
    static inline InterfaceHandle<bulwark::WeaponInventory> WeaponInventory;

    /// Test switch (designer data): a fresh economy starts rich, the mission at the last stage.
    bool isTest = false;

    /// Real seconds a manager may stay loading before the start-up warns about it (once per manager).
    static constexpr double STUCK_MANAGER_WARNING_SECONDS = 10.0;

    /// The managers of the loading protocol, in registration order (the save manager last).
    [[nodiscard]] const std::vector<engine::Handle<ManagerBase>>& GetManagers() const noexcept {
        return m_Managers;
    }

    ~Managers() override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void GameReset();
    void FindManagers();
    void WarnAboutStuckManagers(std::size_t first, std::size_t last);

    // Calls into subsystems that later work provides; each does nothing until its owner exists.
    static void PrepareCatalogues();
    static void HideCharacterParts();
    static void InitAchievementTracks();
    static void WarmUpHitEffects();

    std::vector<engine::Handle<ManagerBase>> m_Managers;
    std::vector<bool> m_WarnedStuck;
    double m_WaitStartedRealTime = 0.0;
    bool m_IsGameSceneLoaded = false;
    EventSubscription m_ResetSubscription;

    static inline engine::Handle<Managers> s_Instance;
    static inline bool s_GameInit = false;
};

} // namespace bulwark
