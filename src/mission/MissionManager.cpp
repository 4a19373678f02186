/*
 * Runs a stage from its choice to its end. StartGame plays the start cinematic through EnterStage,
 * then WaveFinished starts a countdown that ends in StartWave, which hands the wave to its game
 * mode; OnWaveCleared then counts down to the next wave or closes the stage with the statistics
 * popup. Blows to the base, turret changes, restart and leaving come in as events subscribed in
 * OnCreate and Init. m_CurrentPlayedWave and m_FinalPlayedWave index waves across the whole
 * campaign, while m_StageWave counts inside the current stage. UpdateData has to run before
 * SetupTurrets, which reads the record stored there.
 */
#include "mission/MissionManager.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/SaveLoader.h"
#include "core/SceneController.h"
#include "core/events/EconomyEvents.h"
#include "core/events/LoadingEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/ZombieEvents.h"
#include "mission/AnimationController.h"
#include "mission/CinematicManager.h"
#include "mission/CustomAnimation.h"
#include "enemies/SpawnManager.h"
#include "enemies/Zombie.h"
#include "mission/GameMode.h"
#include "mission/StageController.h"
#include "mission/StatisticsManager.h"
#include "mission/StatisticsPopupData.h"
#include "services/AnalyticsSender.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPlacer.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace bulwark {

namespace {

// Also null for an empty stage table, so a caller holding a non-null result may use StageCount() -
// 1 as an index. The bonus stages have their own count, so their code reads the registry directly.
StageController* Stages() {
    StageController* stages = Managers::StageController.Get();
    return stages != nullptr && stages->StageCount() > 0 ? stages : nullptr;
}

// The first wave of stage `stageIndex`; none, with a warning that `request` is ignored, when the
// table has no such stage.
std::optional<int> FirstWaveOfStage(int stageIndex, std::string_view request) {
    const StageController* stages = Stages();
    if (stages == nullptr || stageIndex < 0 || stageIndex >= stages->StageCount()) {
        engine::Log::Warning("MissionManager: stage {} does not exist; {} ignored", stageIndex, request);
        return std::nullopt;
    }
    // Wave indices run on from stage to stage: if stage 0 holds five waves (0 to 4), stage 1
    // begins at wave 5.
    return stages->RetrieveFirstWaveOfStage(stageIndex);
}

// May be null; the callers test it before they send anything.
AnalyticsSender* Analytics() { return AnalyticsSender::Instance(); }

void ShowPointer() { engine::Screen::SetCursorLocked(false); }

void ResetStageStatistics() {
    if (StatisticsManager* statistics = Managers::StatisticsManager.Get()) {
        statistics->ResetStageStats();
    }
}

// Stops the wave routine of the spawning, where there is one.
void AbortSpawning() {
    if (SpawnManager* spawner = Managers::SpawnManager.Get()) {
        spawner->AbortSpawning();
    }
}

} // namespace

// ---- creation and loading -------------------------------------------------------------------

void MissionManager::OnCreate() {
    Managers::PlayState = this;
    m_PurchasedTurrets.clear();
    // These handlers stay subscribed until OnDestroy, including the stage selections, which arrive
    // while no stage is running.
    m_Subscriptions = {
        EventManager::Subscribe(MissionEvents::CONTINUE_SECOND_CHANCE, this, &MissionManager::OnContinueSecondChance),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &MissionManager::OnAbortGame),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &MissionManager::OnRestartWave),
        EventManager::Subscribe(UIEvents::UI_STAGE_SELECTED, this, &MissionManager::OnStageSelected),
        EventManager::Subscribe(UIEvents::UI_BONUS_STAGE_SELECTED, this, &MissionManager::OnBonusStageSelected),
        EventManager::Subscribe(ZombieEvents::ZOMBIE_PASSED_BORDER, this, &MissionManager::OnZombiePassedBorder),
        EventManager::Subscribe(TurretEvents::TURRET_PLACED, this, &MissionManager::OnTurretPlaced),
        EventManager::Subscribe(TurretEvents::TURRET_SOLD, this, &MissionManager::OnTurretRemoved),
        EventManager::Subscribe(TurretEvents::TURRET_PURCHASED, this, &MissionManager::OnTurretPurchased),
        EventManager::Subscribe(TurretEvents::TURRET_UPGRADED, this, &MissionManager::OnTurretRemoved),
    };
}

void MissionManager::OnDestroy() {
    // Both sets hold handlers bound to this object, so they are released with it.
    m_Subscriptions.Reset();
    m_InitSubscriptions.Reset();
}

engine::Routine MissionManager::Init() {
    const Managers* bootstrap = Managers::Instance();
    // Test mode puts both counters at the last stage's first wave, which makes IsStageUnlocked
    // true up to that stage. UpdateData replaces these values when it gets a record and leaves
    // them alone when it gets none.
    if (bootstrap != nullptr && bootstrap->isTest) {
        if (const StageController* stages = Stages()) {
            m_FinalPlayedWave = stages->RetrieveFirstWaveOfStage(stages->StageCount() - 1);
            m_CurrentPlayedWave = m_FinalPlayedWave;
        }
    }
    m_InGame = false;
    m_Status = ManagerStatus::LOADING;
    m_PlacedTurrets.clear();
    m_MainCamera = engine::Camera::Main();
    if (engine::SceneObject* weapon = engine::Engine::Get().Find("Char/FPSCamera/WeaponCamera")) {
        m_WeaponCamera = weapon->GetComponent<engine::Camera>();
    }
    // Init can run again on the same object; the subscriptions of the first run are then kept.
    if (!m_InitSubscriptions) {
        m_InitSubscriptions = {
            EventManager::Subscribe(UIEvents::UI_INVENTORY_OPEN, this, &MissionManager::PauseGame),
            EventManager::Subscribe(UIEvents::UI_INVENTORY_CLOSE, this, &MissionManager::ResumeGame),
            EventManager::Subscribe(MissionEvents::REPAIR_BASE, this, &MissionManager::OnRepairBase),
            EventManager::Subscribe(MissionEvents::ATTACK_BASE, this, &MissionManager::OnAttackBase),
            EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &MissionManager::OnMainSceneLoaded),
        };
    }
    engine::Log::Info("Mission Manager Started");
    // The status stays LOADING until the routine resumes on the next frame.
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

engine::Routine MissionManager::UpdateData(std::any data) {
    m_CurrentSelectedBonusStage = -1;
    const StageController* stages = Stages();
    // Read from the registry and not through Stages(), so bonus stages are counted even when the
    // ordinary table is empty.
    const int bonusCount = Managers::StageController ? Managers::StageController->BonusStageCount() : 0;
    // The list takes its size from the present table, with -1 as the starting mark;
    // IsBonusStageCleared accepts nothing but 1.
    m_ClearedBonusStages.assign(static_cast<std::size_t>(bonusCount), -1);

    std::optional<MissionSaveData> record;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. A plain
    // record and an optional one are both accepted; an empty value or a foreign type falls through
    // as "no save".
    if (const auto* plain = std::any_cast<MissionSaveData>(&data)) {
        record = *plain;
    } else if (const auto* optional = std::any_cast<std::optional<MissionSaveData>>(&data)) {
        record = *optional;
    }
    if (!record) {
        m_CurrentSaveData = MissionSaveData{FULL_BASE_HEALTH, m_WaveStartTime, 0, 0, {}, {}, m_ClearedBonusStages};
        m_BaseHealth = FULL_BASE_HEALTH;
        co_return;
    }

    // A save from a longer campaign (or a damaged one) may point past the table: clamp it there.
    const int total = stages != nullptr ? stages->TotalWaveCount() : 0;
    if (record->waveIndex < 0 || record->waveIndex > total || record->lastPlayedWaveIndex < 0 ||
        record->lastPlayedWaveIndex > total) {
        engine::Log::Warning("Mission save: wave indices {} / {} outside the {} waves of the stage table; clamped",
                             record->waveIndex, record->lastPlayedWaveIndex, total);
    }
    // The total itself is a legal value, one past the last wave, reached when the last wave is
    // cleared. With 20 waves, 0 to 19 can be played, 20 means all are cleared, and a saved 25
    // becomes 20.
    m_FinalPlayedWave = std::clamp(record->waveIndex, 0, total);
    // SetupTurrets later takes the turret lists from this copy.
    m_CurrentSaveData = *record;
    const int lastPlayed = std::clamp(record->lastPlayedWaveIndex, 0, m_FinalPlayedWave);
    // A last played wave at the start of a stage means no stage was left half done, so play moves
    // to the furthest stage. With stages starting at 0, 5 and 10 and a furthest wave of 12, a last
    // played 5 gives 10, while a last played 7 stays 7 and leads to the offer in OfferToContinue.
    if (lastPlayed == FirstWaveOfStageOf(lastPlayed)) {
        m_CurrentPlayedWave = FirstWaveOfStageOf(m_FinalPlayedWave);
    } else {
        engine::Log::Info("Do you want to continue where you left off ?");
        m_CurrentPlayedWave = lastPlayed;
    }
    // Stops at the shorter list: bonus stages the save does not know keep -1, and surplus entries
    // are dropped.
    for (std::size_t i = 0; i < m_ClearedBonusStages.size() && i < record->clearedBonusStages.size(); ++i) {
        m_ClearedBonusStages[i] = record->clearedBonusStages[i];
    }
    m_BaseHealth = record->baseHealth;
    m_Timer = m_WaveStartTime;
    RaiseBaseHealthChange();
    co_return;
}

std::any MissionManager::GetData() {
    // Empty lists stand for "no array" in the save record.
    std::vector<std::int32_t> purchased;
    purchased.reserve(m_PurchasedTurrets.size());
    for (const TurretInfo* info : m_PurchasedTurrets) {
        // The id is saved, not the pointer; SetupTurrets turns it back into a catalogue entry with
        // TurretInfo::Find.
        purchased.push_back(info->turretID);
    }
    std::vector<TurretSaveData> placed;
    placed.reserve(m_PlacedTurrets.size());
    for (const engine::Handle<TurretBase>& turret : m_PlacedTurrets) {
        // Skips handles whose turret is gone and turrets that carry no data, as neither has
        // anything to save.
        if (turret && turret->HasData()) {
            placed.push_back(turret->Data().SaveData());
        }
    }
    // The values are positional. UpdateData reads the furthest wave back as waveIndex and the wave
    // being played as lastPlayedWaveIndex; both are ints, so swapping them would still compile.
    return MissionSaveData{m_BaseHealth,         m_Timer,           m_FinalPlayedWave, m_CurrentPlayedWave,
                           std::move(purchased), std::move(placed), m_ClearedBonusStages};
}

void MissionManager::SetupTurrets() {
    m_PlacedTurrets.clear();
    m_PurchasedTurrets.clear();
    // The placed ones first: each placement takes its entry off the purchased list, which is
    // still empty here.
    if (const std::vector<TurretSaveData>& placed = m_CurrentSaveData.placedTurrets; !placed.empty()) {
        if (TurretPlacer* placer = engine::Engine::Get().FindObjectOfType<TurretPlacer>()) {
            placer->RestoreTurrets(placed);
        } else {
            engine::Log::Error("Mission save: no turret placer in the scene; {} placed turrets not restored",
                               placed.size());
        }
    }
    // Loaded after the placements on purpose: with one turret of id 3 placed and another of id 3
    // in stock, the placement would otherwise strike the stocked one off the list.
    for (const std::int32_t id : m_CurrentSaveData.purchasedTurrets) {
        if (TurretInfo* info = TurretInfo::Find(id)) {
            m_PurchasedTurrets.push_back(info);
        } else {
            engine::Log::Error("Mission save: purchased turret {} is not in the turret catalogue; dropped", id);
        }
    }
}

// The list may hold the same entry several times, one for each turret bought.
void MissionManager::OnTurretPurchased(TurretInfo& info) { m_PurchasedTurrets.push_back(&info); }

void MissionManager::OnTurretPlaced(TurretBase& turret) {
    m_PlacedTurrets.emplace_back(&turret);
    const int id = turret.Data().Data().turretID;
    // Only the first match is taken off: two bought of one kind and one placed leaves one in
    // stock. With no match, as during SetupTurrets, the purchased list stays as it is.
    const auto purchased = std::find_if(m_PurchasedTurrets.begin(), m_PurchasedTurrets.end(),
                                        [id](const TurretInfo* info) { return info->turretID == id; });
    if (purchased != m_PurchasedTurrets.end()) {
        m_PurchasedTurrets.erase(purchased);
    }
}

void MissionManager::OnTurretRemoved(TurretBase& turret) {
    // Besides the given turret, this sweeps out handles that no longer resolve.
    std::erase_if(m_PlacedTurrets, [&turret](const engine::Handle<TurretBase>& placed) {
        return placed.Get() == &turret || !placed;
    });
}

// ---- stage queries --------------------------------------------------------------------------

int MissionManager::FirstWaveOfStageOf(int wave) const {
    // Goes from the wave to its stage and back to that stage's start: in a stage of waves 5 to 9,
    // wave 7 gives 5. Without a stage table the answer is 0.
    const StageController* stages = Stages();
    return stages != nullptr ? stages->RetrieveFirstWaveOfStage(stages->GetStageData(wave).stageIndex) : 0;
}

int MissionManager::CurrentStageIndex() const {
    const StageController* stages = Stages();
    return stages != nullptr ? stages->CurrentStageData().stageIndex : 0;
}

std::optional<engine::Vec3> MissionManager::CurrentStageCentre() const {
    const StageController* stages = Stages();
    if (stages == nullptr) {
        return std::nullopt;
    }
    return stages->CurrentStageData().stage->stageCenter;
}

std::optional<PlayState::BonusStageView> MissionManager::SelectedBonusStageView() const {
    const StageController* stages = Managers::StageController.Get();
    // The selection is stored unchecked by OnBonusStageSelected, so its range is tested here; -1
    // means no bonus stage is selected.
    if (stages == nullptr || m_CurrentSelectedBonusStage < 0 ||
        m_CurrentSelectedBonusStage >= stages->BonusStageCount()) {
        return std::nullopt;
    }
    const StageController::BonusStageData& stage =
        stages->GetBonusStageDataFromIndex(m_CurrentSelectedBonusStage);
    return BonusStageView{stage.rotationConstraintX, stage.rotationConstraintY,
                          stage.characterStartRotationY};
}

bool MissionManager::IsFought() const {
    // PauseGame relies on this test, so play cannot be paused during a cinematic or an entrance
    // animation.
    if (!m_InGame || m_IsPaused || CinematicManager::IsCinematicActive) {
        return false;
    }
    const AnimationController* entrances = AnimationController::Instance();
    // Without an animation controller no entrance can be running, so the stage counts as fought.
    if (entrances == nullptr) {
        return true;
    }
    for (const AnimationType type : {AnimationType::JUMP_AND_TAUNT, AnimationType::MOVE_AND_TURN}) {
        const CustomAnimation* entrance = entrances->GetCustomAnimation(type);
        if (entrance != nullptr && entrance->IsRunning()) {
            return false;
        }
    }
    return true;
}

int MissionManager::ClampWave(int wave) const {
    // Past the last wave of the table there is nothing to play: the last stage is played again.
    const StageController* stages = Stages();
    // With 20 waves and a last stage starting at 15, wave 19 stays 19 and wave 20 becomes 15.
    if (stages == nullptr || wave < stages->TotalWaveCount()) {
        return wave;
    }
    return stages->RetrieveFirstWaveOfStage(stages->StageCount() - 1);
}

bool MissionManager::IsStageUnlocked(int stageIndex) const {
    const StageController* stages = Stages();
    // A stage opens once the furthest wave reaches its first one: a stage starting at wave 10
    // opens when wave 9 is cleared on the frontier.
    return stages != nullptr && m_FinalPlayedWave >= stages->RetrieveFirstWaveOfStage(stageIndex);
}

bool MissionManager::IsBonusStageCleared(int bonusStageIndex) const {
    return bonusStageIndex >= 0 && static_cast<std::size_t>(bonusStageIndex) < m_ClearedBonusStages.size() &&
           m_ClearedBonusStages[static_cast<std::size_t>(bonusStageIndex)] == 1;
}

int MissionManager::FullBaseHealth() const {
    const SceneController* scenes = Managers::SceneController.Get();
    const int full = scenes != nullptr ? scenes->CurrentSceneData().baseHealth : 0;
    // A missing scene controller or a scene value of zero or less falls back to the constant, so
    // the maximum sent with the health is above zero.
    return full > 0 ? full : FULL_BASE_HEALTH;
}

void MissionManager::RaiseBaseHealthChange() {
    EventManager::NotifyEvent<int, int>(MissionEvents::BASE_HEALTH_CHANGE, m_BaseHealth, FullBaseHealth());
}

// ---- starting -------------------------------------------------------------------------------

engine::Routine MissionManager::StartGame() {
    // Comes first because the stage lookups below need a wave the table holds, and the counter may
    // stand one past the end after the last stage.
    m_CurrentPlayedWave = ClampWave(m_CurrentPlayedWave);
    if (AnalyticsSender* analytics = Analytics()) {
        analytics->SendLevelStart(CurrentStageIndex() + 1);
    }
    co_await EnterStage();
    const StageController* stages = Stages();
    // Worked out anew because a saved stage can resume in its middle: wave 7 of a stage starting
    // at 5 gives position 2. OnWaveCleared compares this count with the stage's length.
    m_StageWave = stages != nullptr ? stages->GetStageData(m_CurrentPlayedWave).position : 0;
    // No wave has ended here; the call is what starts the countdown.
    WaveFinished();
}

engine::Routine MissionManager::StartBonusGame() {
    StageController* stages = Managers::StageController.Get();
    if (stages == nullptr || m_CurrentSelectedBonusStage < 0 || m_CurrentSelectedBonusStage >= stages->BonusStageCount()) {
        engine::Log::Warning("MissionManager: bonus stage {} does not exist", m_CurrentSelectedBonusStage);
        co_return;
    }
    if (AnalyticsSender* analytics = Analytics()) {
        analytics->SendBonusLevelStart(m_CurrentSelectedBonusStage + 1);
    }
    co_await EnterStage();
    // A bonus stage has no countdown and leaves the campaign counters alone: its wave goes to the
    // game mode as soon as the cinematic is over.
    const WaveData& wave = stages->RetrieveBonusStageWave(m_CurrentSelectedBonusStage);
    if (wave.gameMode) {
        wave.gameMode->Setup(wave);
    }
}

engine::Routine MissionManager::EnterStage() {
    if (CinematicManager* cinematics = Managers::CinematicManager.Get()) {
        // Awaited before the state changes below, so the base is refilled and play released only
        // after the cinematic.
        co_await cinematics->AnimateStageStart();
    }
    m_BaseHealth = FULL_BASE_HEALTH;
    RaiseBaseHealthChange();
    m_IsPaused = false;
    m_InGame = true;
}

engine::Routine MissionManager::StartGame(std::string /*slotSignature*/) {
    // Quiet while the save loads, then back to the player's choice (sound off stays off).
    const float volume = engine::AudioListener::Volume();
    engine::AudioListener::SetVolume(0.0f);
    if (SaveLoader* save = Managers::SaveLoader.Get()) {
        co_await save->LoadGameData();
    }
    m_IsPaused = false;
    engine::AudioListener::SetVolume(volume);
    WaveFinished();
}

engine::Routine MissionManager::ContinueGameFromSave() { co_return; }

void MissionManager::WaveFinished() {
    // Only raises the timer: with a start time of 5, a spent timer of 0 becomes 5, while a value
    // of 8 is kept.
    if (m_Timer <= m_WaveStartTime) {
        m_Timer = m_WaveStartTime;
    }
    // One countdown at a time: a restart during a countdown replaces it.
    StopRoutine(m_WaveTimerRoutine);
    // The handle is kept so that a restart or leaving the stage can stop the countdown.
    m_WaveTimerRoutine = StartRoutine(Countdown());
}

engine::Routine MissionManager::Countdown() {
    // From 5.0 the event carries 5, 4, 3, 2, 1 and the wave starts one wait after the last. The
    // timer drops before the wait, so Timer() already reads 4 during the first second.
    while (m_Timer > 0.0f) {
        EventManager::NotifyWaveTimerEvent(m_Timer);
        m_Timer -= 1.0f;
        co_await engine::WaitForSeconds(1.0f);
    }
    StartWave();
}

void MissionManager::StartWave() {
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, m_CurrentPlayedWave);
    const StageController* stages = Stages();
    // The start is announced even when the table has no such wave; only the game mode setup is
    // left out then.
    if (stages == nullptr || m_CurrentPlayedWave >= stages->TotalWaveCount()) {
        return;
    }
    const WaveData& wave = stages->RetrieveWave(m_CurrentPlayedWave);
    if (wave.gameMode) {
        wave.gameMode->Setup(wave);
    }
}

// Takes effect when the current one-second wait ends. Between countdowns it has no lasting effect,
// since WaveFinished lifts the timer back to the start time.
void MissionManager::FastForward() { m_Timer = 0.0f; }

// ---- waves ----------------------------------------------------------------------------------

void MissionManager::OnWaveCleared() {
    // Sent before the counters move, so listeners get the index of the wave just cleared.
    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, m_CurrentPlayedWave);
    ++m_StageWave;
    const StageController* stages = Stages();
    if (stages == nullptr) {
        return;
    }
    // Read before the counters change: the wave count, the reward and the analytics level below
    // belong to the stage just played.
    const StageController::StagePosition current = stages->CurrentStageData();
    const int waveCount = static_cast<int>(current.stage->waveDatas.size());
    // In a stage of five waves, the fifth clear brings the count to 5, which is no longer below 5,
    // and the stage ends.
    if (m_StageWave < waveCount) {
        // The furthest wave moves only when the frontier itself was played; replaying an older
        // stage leaves it in place.
        if (m_CurrentPlayedWave == m_FinalPlayedWave) {
            ++m_FinalPlayedWave;
        }
        ++m_CurrentPlayedWave;
        WaveFinished();
        return;
    }

    // The stage is over: nothing is fought any more, so the pointer is free for the statistics
    // panel and stays free through the ending to the map.
    m_IsPaused = true;
    if (AnalyticsSender* analytics = Analytics()) {
        analytics->SendLevelEnd(current.stageIndex + 1, true);
    }
    StatisticsManager* statistics = Managers::StatisticsManager.Get();
    // Kept in a variable because the counters move before the popup's callback needs the answer.
    const bool frontier = m_CurrentPlayedWave == m_FinalPlayedWave;
    if (frontier) {
        // The reward is claimed only on the frontier; a replayed stage shows 0 in the statistics.
        EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, current.stage->stageReward);
        if (statistics != nullptr) {
            statistics->SetStageReward(current.stage->stageReward);
        }
        // Measured before the furthest wave advances, for comparison afterwards: moving from stage
        // index 2 to 3 turns level 3 into 4, and the event carries 4.
        const int reachedLevel = stages->FinalPlayedStageData().stageIndex + 1;
        ++m_FinalPlayedWave;
        ++m_CurrentPlayedWave;
        // The achievements measure the furthest stage as a level (stage index + 1); the last
        // stage cleared opens no further one.
        if (const int newLevel = stages->FinalPlayedStageData().stageIndex + 1; newLevel > reachedLevel) {
            EventManager::NotifyEvent<int>(MissionEvents::ON_REACHED_MAX_WAVE_CHANGED, newLevel);
        }
    } else {
        ++m_CurrentPlayedWave;
        if (statistics != nullptr) {
            statistics->SetStageReward(0);
        }
    }
    StatisticsPopupData popup;
    // Fetched after SetStageReward, so the panel's figures include the reward.
    popup.stageStats = statistics != nullptr ? statistics->StageStats() : StageStatistic{};
    // Runs on the player's confirmation, not here. The ending is started on the cinematic manager,
    // and STAGE_CLEARED goes out without waiting for it to finish.
    popup.confirmationCallback = [this, frontier] {
        if (CinematicManager* cinematics = Managers::CinematicManager.Get()) {
            cinematics->StartRoutine(frontier ? cinematics->AnimateNewStageEnd() : cinematics->AnimateOldStageEnd());
        }
        EventManager::NotifyEvent(StageEvents::STAGE_CLEARED);
    };
    EventManager::NotifyEvent<StatisticsPopupData>(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP, popup);
}

// ---- the base -------------------------------------------------------------------------------

void MissionManager::LoseBaseHealth(int damage) {
    // With 10 health and two blows of 15, the first gives -5 and ends the game, while the second
    // gives -20 and ends nothing. The health is not held at zero.
    const bool wasStanding = m_BaseHealth > 0;
    m_BaseHealth -= damage;
    // Game over once per loss: further blows on a fallen base report the health but end nothing.
    if (wasStanding && m_BaseHealth <= 0) {
        // Play is stopped before the event, so GAME_OVER listeners find time at zero scale.
        // m_InventoryOpen is not set, which is why ResumeGame cannot undo this pause.
        StopInputAndAction();
        EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    }
}

void MissionManager::OnAttackBase(int damage) {
    // Foresees the loss before the damage is applied, so the failed level is reported ahead of
    // GAME_OVER and not again for blows on a fallen base.
    if (m_BaseHealth > 0 && m_BaseHealth - damage <= 0) {
        if (AnalyticsSender* analytics = Analytics()) {
            analytics->SendLevelEnd(CurrentStageIndex() + 1, false);
        }
    }
    LoseBaseHealth(damage);
    RaiseBaseHealthChange();
}

void MissionManager::OnZombiePassedBorder(Zombie& zombie) {
    const bool wasStanding = m_BaseHealth > 0;
    LoseBaseHealth(zombie.Damage());
    // The zombie whose damage brings the base down does not get PassedBorder; one that leaves the
    // base standing, or crosses when it has already fallen, does.
    if (!wasStanding || m_BaseHealth > 0) {
        zombie.PassedBorder();
    }
    RaiseBaseHealthChange();
}

void MissionManager::OnRepairBase() {
    m_BaseHealth = FullBaseHealth();
    RaiseBaseHealthChange();
    RaiseBaseHealthChange();
}

// ---- second chance, restart, leaving --------------------------------------------------------

void MissionManager::OnContinueSecondChance() {
    // The health has to be above zero again before play resumes, or LoseBaseHealth would not
    // report the next loss.
    m_BaseHealth = FULL_BASE_HEALTH;
    RaiseBaseHealthChange();
    engine::Time::SetTimeScale(1.0f);
    m_IsPaused = false;
}

void MissionManager::OnRestartWave() {
    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        objects->DeactivateAllSceneSpecificObjects();
    }
    // Otherwise the wave routine of the abandoned attempt could go on spawning into the new one.
    AbortSpawning();
    m_BaseHealth = FULL_BASE_HEALTH;
    RaiseBaseHealthChange();
    m_Timer = m_WaveStartTime;
    EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    // The whole stage starts over, not just the wave: wave 7 of a stage starting at 5 goes back to
    // 5. The furthest wave is untouched.
    m_CurrentPlayedWave = FirstWaveOfStageOf(m_CurrentPlayedWave);
    m_StageWave = 0;
    WaveFinished();
    engine::Time::SetTimeScale(1.0f);
    m_IsPaused = false;
}

void MissionManager::OnAbortGame() {
    m_InventoryOpen = false;
    // A countdown left running would start a wave after the player has gone to the menu.
    StopRoutine(m_WaveTimerRoutine);
    m_WaveTimerRoutine = {};
    // Must precede the snapshot below, so that the record holds the stage's first wave and its
    // progress inside the stage is dropped.
    m_CurrentPlayedWave = FirstWaveOfStageOf(m_CurrentPlayedWave);
    // GetData returns exactly this type, so the cast cannot throw.
    m_CurrentSaveData = std::any_cast<MissionSaveData>(GetData());
    m_InGame = false;
    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        objects->DeactivateAllSceneSpecificObjects();
    }
    AbortSpawning();
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    engine::Time::SetTimeScale(1.0f);
    m_IsPaused = true;
    ShowPointer();
}

void MissionManager::OnStageSelected(int stageIndex) {
    // An unknown stage leaves the earlier selection as it was.
    if (const std::optional<int> first = FirstWaveOfStage(stageIndex, "selection")) {
        m_CurrentPlayedWave = *first;
        m_CurrentSelectedBonusStage = -1;
    }
}

// Stored without a range check; SelectedBonusStageView and StartBonusGame test it when they use
// it.
void MissionManager::OnBonusStageSelected(int bonusStageIndex) { m_CurrentSelectedBonusStage = bonusStageIndex; }

void MissionManager::OnMainSceneLoaded() {
    if (m_StageAfterStartUp) {
        // Asked for on the command line: the unfinished stage of the save is not offered, and
        // its progress inside that stage is dropped as when leaving it.
        m_OfferedToContinue = true;
        PlayStage(*m_StageAfterStartUp);
        return;
    }
    OfferToContinue();
}

void MissionManager::OfferToContinue() {
    if (m_OfferedToContinue) {
        return;
    }
    m_OfferedToContinue = true;
    // At the first wave of a stage there is nothing half done to continue.
    if (m_CurrentPlayedWave == FirstWaveOfStageOf(m_CurrentPlayedWave)) {
        return;
    }
    PopupData popup;
    popup.text = LocalizationManager::GetValue("short_dialogue.continueStage");
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [this] { StartRoutine(StartGame()); };
    popup.cancelCallback = [this] {
        // Declining moves play to the furthest stage: a saved wave 7 with the furthest at 12, in a
        // stage starting at 10, becomes 10.
        m_CurrentPlayedWave = FirstWaveOfStageOf(m_FinalPlayedWave);
        ResetStageStatistics();
    };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

// ---- pausing --------------------------------------------------------------------------------

void MissionManager::SetPlayCamerasEnabled(bool enabled) {
    for (const engine::Handle<engine::Camera>& handle : {m_MainCamera, m_WeaponCamera}) {
        // A camera that was not found or has since gone is skipped.
        if (engine::Camera* camera = handle.Get()) {
            camera->SetEnabled(enabled);
        }
    }
}

void MissionManager::PauseGame() {
    // Only a stage being fought pauses: a second pause, or one over a game over, would leave a
    // later resume restarting a stopped game, and a cinematic would change the screens under it.
    if (!IsFought()) {
        return;
    }
    // Marks the pause as the inventory's; ResumeGame acts only on this flag.
    m_InventoryOpen = true;
    SetPlayCamerasEnabled(false);
    EventManager::NotifyEvent(MissionEvents::PAUSE_GAME);
    engine::Time::SetTimeScale(0.0f);
    m_IsPaused = true;
    ShowPointer();
}

void MissionManager::ResumeGame() {
    if (!m_InventoryOpen) {
        return;
    }
    m_InventoryOpen = false;
    SetPlayCamerasEnabled(true);
    EventManager::NotifyEvent(MissionEvents::RESUME_GAME);
    engine::Time::SetTimeScale(1.0f);
    m_IsPaused = false;
}

void MissionManager::StopInputAndAction() {
    // Like its counterpart ReactivateInputAndAction, this leaves m_InventoryOpen and the cameras
    // alone.
    engine::Time::SetTimeScale(0.0f);
    m_IsPaused = true;
    ShowPointer();
}

void MissionManager::ReactivateInputAndAction() {
    engine::Time::SetTimeScale(1.0f);
    m_IsPaused = false;
}

// Only frees the pointer; leaving a running stage is the work of OnAbortGame.
void MissionManager::ReturnToMainMenu() { ShowPointer(); }

// ---- developer entry points -----------------------------------------------------------------

void MissionManager::DebugSelectStage(int stageIndex) {
    if (const std::optional<int> first = FirstWaveOfStage(stageIndex, "selection")) {
        // Unlike OnStageSelected, this keeps the selected bonus stage.
        m_CurrentPlayedWave = *first;
    }
}

void MissionManager::DebugPlayStage(int stageIndex) {
    if (const std::optional<int> first = FirstWaveOfStage(stageIndex, "play")) {
        // Can lower the progress: with the furthest wave at 12, a stage starting at 5 sets it to
        // 5. PlayStage keeps 12 in that case.
        m_FinalPlayedWave = *first;
        m_CurrentPlayedWave = m_FinalPlayedWave;
        StartRoutine(StartGame());
    }
}

void MissionManager::PlayStage(int stageIndex) {
    if (const std::optional<int> first = FirstWaveOfStage(stageIndex, "play")) {
        m_FinalPlayedWave = std::max(m_FinalPlayedWave, *first);
        m_CurrentPlayedWave = *first;
        m_CurrentSelectedBonusStage = -1;
        StartRoutine(StartGame());
    }
}

} // namespace bulwark
