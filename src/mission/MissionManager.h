#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "core/PlayState.h"
#include "mission/MissionSaveData.h"

#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace bulwark {

class TurretBase;
class TurretInfo;
class Zombie;

/// The life of a stage and its waves: starts a stage or a bonus stage, counts down before each
/// wave, starts the wave through its game mode, advances the wave and stage counters, pays the
/// stage reward, takes damage to the base and declares game over, handles the second chance, the
/// restart and the return to the map, pauses and resumes play, keeps the turret lists, and holds
/// the furthest wave reached for the save. First manager of the loading protocol. Publishes itself
/// as the registry's `PlayState` when created.
class MissionManager final : public ManagerBase, public PlayState {
public:
    using MissionSaveData = bulwark::MissionSaveData;

    /// Base health at the start of a stage and after a second chance.
    static constexpr int FULL_BASE_HEALTH = 100;

    // ---- designer values --------------------------------------------------------------------
    /// Length of the countdown before a wave, in seconds.
    float m_WaveStartTime = 5.0f;

    // ---- routines (started by their caller) -------------------------------------------------
    /// Starts the ordinary stage that holds `CurrentPlayedWave`.
    engine::Routine StartGame();
    /// Starts the bonus stage `CurrentSelectedBonusStage`.
    engine::Routine StartBonusGame();
    /// Reloads the save and resumes; the slot signature is not used.
    engine::Routine StartGame(std::string slotSignature);
    /// Does nothing.
    engine::Routine ContinueGameFromSave();

    // ---- operations -------------------------------------------------------------------------
    /// The wave's game mode saw its wave end.
    void OnWaveCleared();
    /// Called once at the end of start-up: restores the saved turrets. A saved id the turret
    /// catalogue does not hold is logged and skipped.
    void SetupTurrets();
    /// Pauses a stage being fought (the inventory opens); ignored on the map or while already paused.
    void PauseGame();
    /// Ends the inventory's pause; ignored when play is not paused by it (a game over stays).
    void ResumeGame();
    void StopInputAndAction();
    void ReactivateInputAndAction();
    void ReturnToMainMenu();
    /// Ends the countdown: the wave starts at its next step.
    void FastForward();
    [[nodiscard]] bool IsStageUnlocked(int stageIndex) const;
    [[nodiscard]] bool IsBonusStageCleared(int bonusStageIndex) const;
    /// The catalogue entries of the turrets bought and not placed, in order (a copy).
    [[nodiscard]] std::vector<TurretInfo*> PurchasedTurretArray() const { return m_PurchasedTurrets; }
    /// The turrets standing on slots, in the order they were placed (a turret of a scene that went
    /// away resolves to nullptr).
    [[nodiscard]] const std::vector<engine::Handle<TurretBase>>& PlacedTurrets() const noexcept { return m_PlacedTurrets; }
    void DebugSelectStage(int stageIndex);
    /// Puts both wave counters at the stage's first wave and starts it.
    void DebugPlayStage(int stageIndex);
    /// Plays the stage from its first wave keeping the player's progress: the furthest wave is
    /// raised to the stage's first wave when it is behind, never lowered.
    void PlayStage(int stageIndex);
    /// The command line's stage: played (PlayStage) whenever a start-up ends, in place of the
    /// offer to continue a stage left unfinished.
    void PlayStageAfterStartUp(int stageIndex) { m_StageAfterStartUp = stageIndex; }

    // ---- properties -------------------------------------------------------------------------
    [[nodiscard]] bool IsPaused() const noexcept override { return m_IsPaused; }
    [[nodiscard]] bool IsInventoryOpen() const noexcept override { return m_InventoryOpen; }
    [[nodiscard]] bool IsFought() const override;
    [[nodiscard]] bool InGame() const noexcept override { return m_InGame; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override;
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override;
    [[nodiscard]] int FinalPlayedWave() const noexcept { return m_FinalPlayedWave; }
    [[nodiscard]] int CurrentPlayedWave() const noexcept { return m_CurrentPlayedWave; }
    [[nodiscard]] int StageWave() const noexcept { return m_StageWave; }
    [[nodiscard]] int CurrentSelectedBonusStage() const noexcept { return m_CurrentSelectedBonusStage; }
    [[nodiscard]] int BaseHealth() const noexcept { return m_BaseHealth; }
    [[nodiscard]] float Timer() const noexcept { return m_Timer; }
    [[nodiscard]] const MissionSaveData& CurrentSaveData() const noexcept { return m_CurrentSaveData; }

    // ---- IGameManager -----------------------------------------------------------------------
    engine::Routine Init() override;
    /// A MissionSaveData.
    [[nodiscard]] std::any GetData() override;
    /// Takes a MissionSaveData (or an empty value: no save).
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The view and weapon cameras of play, off while play is paused.
    void SetPlayCamerasEnabled(bool enabled);
    /// What every stage start shares: the start cinematic, then a full base and play running.
    engine::Routine EnterStage();
    engine::Routine Countdown();
    void WaveFinished();
    void StartWave();
    void RaiseBaseHealthChange();
    [[nodiscard]] int FullBaseHealth() const;
    void LoseBaseHealth(int damage);
    [[nodiscard]] int FirstWaveOfStageOf(int wave) const;
    [[nodiscard]] int CurrentStageIndex() const;
    [[nodiscard]] int ClampWave(int wave) const;

    // Event handlers.
    void OnAttackBase(int damage);
    void OnRepairBase();
    void OnContinueSecondChance();
    void OnRestartWave();
    void OnAbortGame();
    void OnStageSelected(int stageIndex);
    void OnBonusStageSelected(int bonusStageIndex);
    /// The end of a start-up: the command line's stage, or once the offer to continue.
    void OnMainSceneLoaded();
    void OfferToContinue();
    void OnZombiePassedBorder(Zombie& zombie);
    void OnTurretPurchased(TurretInfo& info);
    /// Adds the turret to the placed list and takes one entry of its kind off the purchased list.
    void OnTurretPlaced(TurretBase& turret);
    /// A sale, or an upgrade (whose next level comes back through "TURRET_PLACED").
    void OnTurretRemoved(TurretBase& turret);

    std::vector<engine::Handle<TurretBase>> m_PlacedTurrets;
    std::vector<TurretInfo*> m_PurchasedTurrets; ///< catalogue entries (they live as long as the program)
    int m_BaseHealth = FULL_BASE_HEALTH;
    float m_Timer = 0.0f;
    int m_FinalPlayedWave = 0;
    int m_CurrentPlayedWave = 0;
    int m_StageWave = 0;
    int m_CurrentSelectedBonusStage = -1;
    std::vector<std::int32_t> m_ClearedBonusStages;
    bool m_IsPaused = true;
    bool m_InventoryOpen = false; ///< the pause is the player's, so a resume may end it
    bool m_InGame = false;
    engine::Handle<engine::Camera> m_MainCamera;
    engine::Handle<engine::Camera> m_WeaponCamera;
    engine::RoutineHandle m_WaveTimerRoutine;
    MissionSaveData m_CurrentSaveData;
    bool m_OfferedToContinue = false;
    std::optional<int> m_StageAfterStartUp;
    EventSubscriptions<10> m_Subscriptions;     ///< made in OnCreate
    EventSubscriptions<5> m_InitSubscriptions; ///< made by the first Init
};

} // namespace bulwark
