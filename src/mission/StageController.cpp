/*
 * Holds the stage table, works out which stage and wave a global wave index means, and uses that
 * to place statues. On creation, stage assets are paired with map layout entries and stored
 * through SetStageDatas. Wave indexes run on from one stage to the next, and GetStageData splits
 * them into a stage and a position inside it. The current and furthest waves are asked of the
 * mission manager at each call, not kept here. Events subscribed in OnStart drive the statues,
 * while the bonus-stage interface works on handles that CacheUIElements must gather first.
 */
#include "mission/StageController.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "mission/BaseFeature.h"
#include "mission/CinematicManager.h"
#include "mission/CinematicSupport.h"
#include "mission/GameMode.h"
#include "mission/MissionManager.h"
#include "mission/StageMapLayout.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <filesystem>

namespace bulwark {

namespace {

// Centres closer than this count as the same stage in Equals, and so in GetStageIndex.
constexpr float STAGE_IDENTITY_DISTANCE = 0.1f;
// Sizes the stock array in BuildWaveDatas and is the exclusive upper bound of its type draw, so
// the two must change together.
constexpr int ASSIGNABLE_ZOMBIE_TYPES = 7;

WaveData ReadWave(const engine::JsonReader& reader) {
    WaveData wave;
    wave.waveZombieType = reader.Required<std::vector<ZombieType>>("waveZombieType");
    wave.blockedSpawnDirections = reader.Optional<std::vector<SpawnDirection>>("blockedSpawnDirections", {});
    wave.gameMode = GameMode::Load(reader.Required<std::string>("gameMode"));
    // One flag per direction makes repeats harmless: a list naming one direction four times still
    // leaves three open. The enum value is the index, so it has to stay below 4.
    std::array<bool, 4> blocked{};
    for (const SpawnDirection direction : wave.blockedSpawnDirections) {
        blocked[static_cast<std::size_t>(direction)] = true;
    }
    // The spawner's bag would be empty: no zombie could ever come.
    if (std::all_of(blocked.begin(), blocked.end(), [](bool b) { return b; }) && !wave.waveZombieType.empty()) {
        reader.Fail("blockedSpawnDirections", "a wave with zombies cannot block all four directions");
    }
    return wave;
}

// Without a mission manager this is wave 0, which makes the first stage the current one.
int CurrentWave() {
    const MissionManager* mission = Managers::MissionManager.Get();
    return mission != nullptr ? mission->CurrentPlayedWave() : 0;
}

// Also falls back to wave 0, so with no mission manager no stage counts as passed.
int FinalWave() {
    const MissionManager* mission = Managers::MissionManager.Get();
    return mission != nullptr ? mission->FinalPlayedWave() : 0;
}

} // namespace

WaveData ReadWaveData(const engine::JsonReader& reader) { return ReadWave(reader); }

} // namespace bulwark

// Lets JsonReader parse WaveData, alone or inside a vector. It has to stand before the FromJson
// functions below, because C++ requires a specialisation to be declared before the first use that
// would instantiate the template.
template <>
struct engine::JsonValue<bulwark::WaveData> {
    static bulwark::WaveData Read(const nlohmann::json& value, JsonContext& context, const std::string& path) {
        const JsonReader reader(value, context, path);
        return bulwark::ReadWaveData(reader);
    }
};

namespace bulwark {

// ---- records --------------------------------------------------------------------------------

bool StageController::StageData::Equals(const StageData& other) const noexcept {
    // Identity rests on the centre alone, not on rewards or waves. StageData::FromJson does not
    // read the centre, so comparing stages means something only after LoadStageTable has copied it
    // from the layout.
    return glm::distance(stageCenter, other.stageCenter) < STAGE_IDENTITY_DISTANCE;
}

// Reads only the reward, waves and feature. Centre, statue name and boss location belong to the
// map layout and are added by LoadStageTable.
StageController::StageData StageController::StageData::FromJson(const engine::JsonReader& reader) {
    StageData stage;
    stage.stageReward = reader.Required<int>("stageReward");
    if (stage.stageReward < 0) {
        reader.Fail("stageReward", "must be at least 0");
    }
    stage.waveDatas = reader.Required<std::vector<WaveData>>("waveDatas");
    // GetStageData steps over a stage with no waves, and if such a stage came last it would report
    // a position in an empty list.
    if (stage.waveDatas.empty()) {
        reader.Fail("waveDatas", "a stage needs at least one wave");
    }
    if (reader.Has("feature")) {
        stage.feature = BaseFeature::Create(reader.Object("feature"));
    }
    return stage;
}

// A bonus stage carries its own centre and start pose in its JSON, unlike a normal stage, and has
// exactly one wave.
StageController::BonusStageData StageController::BonusStageData::FromJson(const engine::JsonReader& reader) {
    BonusStageData bonus;
    bonus.index = reader.Required<int>("index");
    bonus.stageCenter = reader.Required<glm::vec3>("stageCenter");
    bonus.characterStartLocation = reader.Required<glm::vec3>("characterStartLocation");
    bonus.characterStartRotationY = reader.Optional<float>("characterStartRotationY", 0.0f);
    if (reader.Has("feature")) {
        bonus.feature = BaseFeature::Create(reader.Object("feature"));
    }
    bonus.waveData = reader.Required<WaveData>("waveData");
    // Without an options object the struct's own defaults stay. With one, a key left out means
    // movement off and rotation on.
    if (reader.Has("options")) {
        const engine::JsonReader options = reader.Object("options");
        bonus.options.movementEnabled = options.Optional<bool>("movementEnabled", false);
        bonus.options.rotationEnabled = options.Optional<bool>("rotationEnabled", true);
    }
    bonus.rotationConstraintX = reader.Optional<glm::vec2>("rotationConstraintX", glm::vec2(0.0f));
    bonus.rotationConstraintY = reader.Optional<glm::vec2>("rotationConstraintY", glm::vec2(0.0f));
    return bonus;
}

StageController::StageAssignData StageController::StageAssignData::FromJson(const engine::JsonReader& reader) {
    StageAssignData assign;
    assign.spawnDirections = reader.Optional<std::vector<SpawnDirection>>("spawnDirections", {});
    assign.gameMode = GameMode::Load(reader.Required<std::string>("gameMode"));
    assign.stageIndex = reader.Required<int>("stageIndex");
    assign.zombieD1Count = reader.Optional<int>("zombieD1Count", 0);
    assign.zombieD2Count = reader.Optional<int>("zombieD2Count", 0);
    assign.zombieD3Count = reader.Optional<int>("zombieD3Count", 0);
    assign.zombieD4Count = reader.Optional<int>("zombieD4Count", 0);
    assign.zombieD5Count = reader.Optional<int>("zombieD5Count", 0);
    assign.zombieD6Count = reader.Optional<int>("zombieD6Count", 0);
    assign.zombieD7Count = reader.Optional<int>("zombieD7Count", 0);
    assign.waveCount = reader.Required<int>("waveCount");
    assign.minZombieCount = reader.Optional<int>("minZombieCount", 0);
    if (assign.waveCount < 1) {
        reader.Fail("waveCount", "must be at least 1");
    }
    if (assign.minZombieCount < 0) {
        reader.Fail("minZombieCount", "must be at least 0");
    }
    // BuildWaveDatas treats a type as used up only when its count is exactly 0, so a negative
    // count would be drawn from without end.
    for (const int count : {assign.zombieD1Count, assign.zombieD2Count, assign.zombieD3Count, assign.zombieD4Count,
                            assign.zombieD5Count, assign.zombieD6Count, assign.zombieD7Count}) {
        if (count < 0) {
            reader.Fail("", "zombie counts must be at least 0");
        }
    }
    return assign;
}

// ---- table ----------------------------------------------------------------------------------

void StageController::OnCreate() { LoadStageTable(); }

// Assets and layout entries are matched by position alone, so the load order of the files must be
// the order of the stages on the map. Adding a stage means adding both an asset and a layout
// entry.
void StageController::LoadStageTable() {
    const auto& assets = engine::Resources::LoadAll<StageData>("Stages/");
    const StageMapLayout& layout = StageMapLayout::Get();
    // Checked before the loop, which indexes the layout with the asset index and would read past
    // its end if the layout were shorter.
    if (assets.size() != layout.stages.size()) {
        throw engine::ResourceError(fmt::format("the stage table has {} stages in Resources/Stages but the stage map "
                                                "layout has {}; they must match",
                                                assets.size(), layout.stages.size()));
    }
    std::vector<StageData> stages;
    stages.reserve(assets.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // Works on a copy, so the layout values are written to the controller's own record and not
        // to the loaded asset.
        StageData stage = assets[i].Value;
        stage.stageCenter = layout.stages[i].stageCenter;
        stage.statueName = layout.stages[i].statue;
        stage.bossLocation = layout.stages[i].bossLocation;
        stages.push_back(std::move(stage));
    }
    std::vector<BonusStageData> bonusStages;
    std::error_code error;
    // Bonus stages are optional: the error_code overload returns false for a missing folder
    // instead of throwing, and the bonus table is then empty.
    if (std::filesystem::is_directory(engine::Resources::Root() / "Stages" / "Bonus", error)) {
        for (const auto& asset : engine::Resources::LoadAll<BonusStageData>("Stages/Bonus/")) {
            bonusStages.push_back(asset.Value);
        }
    }
    SetStageDatas(std::move(stages), std::move(bonusStages));
}

// Replaces both tables at once. Stage pointers and wave references handed out earlier refer to the
// old elements and must not be used afterwards.
void StageController::SetStageDatas(std::vector<StageData> stages, std::vector<BonusStageData> bonusStages) {
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Starting at i + 1 compares each pair once: three stages give 0-1, 0-2 and 1-2. Unique
        // centres are what let GetStageIndex stop at its first match.
        for (std::size_t j = i + 1; j < stages.size(); ++j) {
            assert(!stages[i].Equals(stages[j]) && "stage centres must be at least 0.1 apart");
        }
    }
    m_StageDatas = std::move(stages);
    m_BonusStageDatas = std::move(bonusStages);
}

// The result is also the first index past the last wave, which is how SetStatuePositions
// recognises a finished game.
int StageController::TotalWaveCount() const noexcept {
    int total = 0;
    for (const StageData& stage : m_StageDatas) {
        total += static_cast<int>(stage.waveDatas.size());
    }
    return total;
}

// Subtracts each stage's wave count until the rest falls inside a stage. With stages of 3, 5 and 4
// waves, index 4 leaves 1 after the first stage, and 1 is below 5, so the answer is stage 1,
// position 1. An index past the table still yields the last stage. The returned pointer refers
// into m_StageDatas and lasts only as long as that table.
StageController::StagePosition StageController::GetStageData(int waveIndex) const {
    // Callers must rule out an empty table themselves, since back() further down is undefined on
    // an empty vector.
    assert(!m_StageDatas.empty() && "the stage table is empty");
    int remaining = waveIndex;
    for (std::size_t i = 0; i < m_StageDatas.size(); ++i) {
        const int count = static_cast<int>(m_StageDatas[i].waveDatas.size());
        // A negative index passes this test at once and comes back as stage 0 with a negative
        // position, hence the separate lower bound in RetrieveWave.
        if (remaining - count < 0) {
            return {&m_StageDatas[i], static_cast<int>(i), remaining};
        }
        remaining -= count;
    }
    const int last = static_cast<int>(m_StageDatas.size()) - 1;
    const int lastCount = static_cast<int>(m_StageDatas.back().waveDatas.size());
    return {&m_StageDatas.back(), last, std::min(lastCount, remaining)};
}

StageController::StagePosition StageController::CurrentStageData() const { return GetStageData(CurrentWave()); }

StageController::StagePosition StageController::FinalPlayedStageData() const { return GetStageData(FinalWave()); }

// Wraps round: in a table of five, the stage before stage 0 is stage 4.
// SetPreviousStatueVisibility does not wrap.
const StageController::StageData& StageController::PreviousStageData() const {
    const int current = CurrentStageData().stageIndex;
    return m_StageDatas[static_cast<std::size_t>(current == 0 ? StageCount() - 1 : current - 1)];
}

const StageController::StageData& StageController::GetStageDataFromIndex(int stageIndex) const {
    assert(stageIndex >= 0 && stageIndex < StageCount() && "stage index outside the stage table");
    return m_StageDatas[static_cast<std::size_t>(stageIndex)];
}

const StageController::BonusStageData& StageController::GetBonusStageDataFromIndex(int bonusStageIndex) const {
    assert(bonusStageIndex >= 0 && bonusStageIndex < BonusStageCount() && "bonus stage index outside the table");
    return m_BonusStageDatas[static_cast<std::size_t>(bonusStageIndex)];
}

// Matches by centre, so a copy of a stage is found as well as the stored record. Returns -1 when
// nothing matches, which callers must check before indexing.
int StageController::GetStageIndex(const StageData& stage) const {
    for (std::size_t i = 0; i < m_StageDatas.size(); ++i) {
        if (m_StageDatas[i].Equals(stage)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns a reference into the table, so it is invalid once SetStageDatas or AssignWaveDatas
// replaces those waves.
const WaveData& StageController::RetrieveWave(int waveIndex) const {
    const StagePosition position = GetStageData(waveIndex);
    assert(waveIndex >= 0 && position.position < static_cast<int>(position.stage->waveDatas.size()) &&
           "wave index past the last wave of the table");
    return position.stage->waveDatas[static_cast<std::size_t>(position.position)];
}

const WaveData& StageController::RetrieveBonusStageWave(int bonusStageIndex) const {
    return GetBonusStageDataFromIndex(bonusStageIndex).waveData;
}

// Adds up the waves of all earlier stages: with 3, 5 and 4 waves, stage 2 starts at index 8. A
// stage index of 0 or less gives 0, and one past the table gives the total wave count.
int StageController::RetrieveFirstWaveOfStage(int stageIndex) const {
    int first = 0;
    for (int i = 0; i < stageIndex && i < StageCount(); ++i) {
        first += static_cast<int>(m_StageDatas[static_cast<std::size_t>(i)].waveDatas.size());
    }
    return first;
}

int StageController::GetStageIndexOfWave(int wave) const { return GetStageIndex(*GetStageData(wave).stage); }

// Tells whether the current wave closes its own stage, not the whole table. Positions count from
// 0, so in a stage of five waves it is position 4.
bool StageController::IsLastWave() const {
    const StagePosition current = CurrentStageData();
    return current.position + 1 == static_cast<int>(current.stage->waveDatas.size());
}

void StageController::EndWave() {
    if (MissionManager* mission = Managers::MissionManager.Get()) {
        mission->OnWaveCleared();
    }
}

// ---- statues and listeners ------------------------------------------------------------------

void StageController::OnStart() {
    // The subscriptions bind this object, so they are kept in a member and dropped in OnDestroy;
    // otherwise events could call into a destroyed controller.
    m_Subscriptions = {
        EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &StageController::SetStatuePositions),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &StageController::HideAllStatues),
        EventManager::Subscribe(CinematicEvents::STAGE_CONSTRUCTED, this, &StageController::OnStageConstructed),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &StageController::OnAbortGame),
    };
}

void StageController::OnDestroy() { m_Subscriptions.Reset(); }

// Finds the statue by name on first need and keeps the handle. While the handle yields nothing the
// search is repeated on each call, so a statue that appears later is still picked up. Returns null
// for a stage without a statue name or with no matching object.
engine::SceneObject* StageController::Statue(StageData& stage) {
    if (stage.statue.Get() == nullptr && !stage.statueName.empty()) {
        stage.statue = cinematic::FindAnywhere(stage.statueName);
    }
    return stage.statue.Get();
}

void StageController::SetStatueActive(StageData& stage, bool active) {
    engine::SceneObject* const statue = Statue(stage);
    // Skips the call when the state already matches, so repeated refreshes do not switch the
    // object again.
    if (statue != nullptr && statue->ActiveSelf() != active) {
        statue->SetActive(active);
    }
}

// Statues stand for stages before the furthest one reached. With five stages and furthest index 2,
// statues 0 and 1 stand and the other three are hidden. The finished game needs its own case
// because GetStageData answers with the last stage for an index past the table, which would leave
// that stage's statue hidden.
void StageController::SetStatuePositions() {
    // FinalPlayedStageData asserts on an empty table, so this has to come before it.
    if (m_StageDatas.empty()) {
        return;
    }
    // Once the last wave of all is cleared, every stage is behind the player: all statues stand.
    const int furthest = FinalWave() >= TotalWaveCount() ? StageCount() : FinalPlayedStageData().stageIndex;
    for (int i = 0; i < StageCount(); ++i) {
        StageData& stage = m_StageDatas[static_cast<std::size_t>(i)];
        engine::SceneObject* const statue = Statue(stage);
        if (statue == nullptr) {
            continue;
        }
        if (i < furthest) {
            statue->GetTransform().SetPosition(stage.stageCenter);
            SetStatueActive(stage, true);
        } else {
            // Hidden statues are also moved, to STATUE_GROUND_OFFSET from the centre in height, so
            // that is where one appears if it is activated later without being repositioned.
            statue->GetTransform().SetPosition(stage.stageCenter + glm::vec3(0.0f, STATUE_GROUND_OFFSET, 0.0f));
            SetStatueActive(stage, false);
        }
    }
}

void StageController::HideAllStatues() {
    for (StageData& stage : m_StageDatas) {
        SetStatueActive(stage, false);
    }
}

void StageController::OnStageConstructed() { SetCurrentStatueVisibility(false); }

void StageController::OnAbortGame() {
    // Both flags must be set to leave the statues alone. An abort during another kind of
    // cinematic, or outside any, puts them back to match progress.
    if (CinematicManager::IsCinematicActive && CinematicManager::IsNewStageCinematicActive) {
        return;
    }
    SetStatuePositions();
}

// Goes by the wave being played, not the furthest one, so on a replayed stage it acts on that
// stage's statue.
void StageController::SetCurrentStatueVisibility(bool visible) {
    if (m_StageDatas.empty()) {
        return;
    }
    SetStatueActive(m_StageDatas[static_cast<std::size_t>(CurrentStageData().stageIndex)], visible);
}

void StageController::SetPreviousStatueVisibility(bool visible) {
    if (m_StageDatas.empty()) {
        return;
    }
    // The first stage gives -1 here, and then nothing is changed.
    const int previous = CurrentStageData().stageIndex - 1;
    if (previous >= 0) {
        SetStatueActive(m_StageDatas[static_cast<std::size_t>(previous)], visible);
    }
}

// ---- bonus-stage layout ---------------------------------------------------------------------

void StageController::CacheUIElements() {
    // Clearing first lets the method run again without doubling entries or keeping handles from an
    // earlier search. Names that are not found are left out.
    redundantBonusUIElements.clear();
    for (const std::string& name : redundantBonusUIElementNames) {
        if (engine::SceneObject* element = cinematic::FindAnywhere(name)) {
            redundantBonusUIElements.emplace_back(element);
        }
    }
    bonusUIElements.clear();
    for (const std::string& name : bonusUIElementNames) {
        if (engine::SceneObject* element = cinematic::FindAnywhere(name)) {
            bonusUIElements.emplace_back(element);
            // Bonus elements start hidden. The redundant ones are left as they are until
            // UpdateUIForBonusStage switches them off.
            element->SetActive(false);
        }
    }
    movementJoystick = cinematic::FindAnywhere("Fixed Joystick");
}

void StageController::UpdateUIForBonusStage() {
    // Each handle is tested before use, because its object may have gone since it was cached.
    for (const auto& element : redundantBonusUIElements) {
        if (element) {
            element->SetActive(false);
        }
    }
    for (const auto& element : bonusUIElements) {
        if (element) {
            element->SetActive(true);
        }
    }
}

// The exact reverse of UpdateUIForBonusStage. It activates all redundant elements still present,
// including one that was inactive before the bonus stage.
void StageController::UpdateUIForDefault() {
    for (const auto& element : redundantBonusUIElements) {
        if (element) {
            element->SetActive(true);
        }
    }
    for (const auto& element : bonusUIElements) {
        if (element) {
            element->SetActive(false);
        }
    }
}

void StageController::ApplyOptions(const BonusStageData::BonusStageOptions& options) {
    // The character's rotation and movement switches join with the player character.
    if (movementJoystick) {
        // Only movementEnabled has an effect here; rotationEnabled is not read.
        movementJoystick->SetActive(options.movementEnabled);
    }
}

void StageController::RevertOptions(const BonusStageData::BonusStageOptions& /*options*/) {
    if (movementJoystick) {
        // Turns the joystick on whatever the options said, so its earlier state is not restored.
        movementJoystick->SetActive(true);
    }
}

// ---- authoring ------------------------------------------------------------------------------

std::vector<WaveData> StageController::BuildWaveDatas(const StageAssignData& assign) {
    // Keeps the divisions below from dividing by zero when the record was filled in code and did
    // not pass through FromJson.
    const int n = std::max(1, assign.waveCount);
    std::array<int, ASSIGNABLE_ZOMBIE_TYPES> remaining = {assign.zombieD1Count, assign.zombieD2Count,
                                                          assign.zombieD3Count, assign.zombieD4Count,
                                                          assign.zombieD5Count, assign.zombieD6Count,
                                                          assign.zombieD7Count};
    int total = 0;
    for (const int count : remaining) {
        total += count;
    }

    // Sizes rise by one per wave around the mean.
    const int base = total / n - n / 2;
    // For 50 zombies in 5 waves the base is 10 - 2 = 8, giving sizes 8, 9, 10, 11 and 12. With few
    // zombies the base can be negative: 5 in 5 waves start at -1, and the raising step lifts that
    // to the minimum.
    std::vector<int> sizes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sizes[static_cast<std::size_t>(i)] = base + i;
    }
    // Raise the small ones to the minimum and take the difference back from the large ones.
    int raised = 0;
    // Debt counts the zombies added by raising. For 20 zombies, 5 waves and a minimum of 3, the
    // sizes 2, 3, 4, 5, 6 become 3, 3, 4, 5, 6 with a debt of 1. As sizes ascend, the raised ones
    // are always the first entries, so raised is also the index of the first untouched wave.
    int debt = 0;
    for (int& size : sizes) {
        if (size < assign.minZombieCount) {
            debt += assign.minZombieCount - size;
            size = assign.minZombieCount;
            ++raised;
        }
    }
    while (debt > 0) {
        const bool anyAbove = std::any_of(sizes.begin() + raised, sizes.end(),
                                          [&](int size) { return size > assign.minZombieCount; });
        // Without this exit the loop would never end once all sizes sit at the minimum. It also
        // covers raised equal to n, where the draw below would have an empty range.
        if (!anyAbove) {
            break;
        }
        const int r = engine::Random::Range(raised, n);
        int& size = sizes[static_cast<std::size_t>(r)];
        // A draw that hits a wave already at the minimum changes nothing, and the loop draws
        // again.
        if (size > assign.minZombieCount) {
            --size;
            --debt;
        }
    }
    // Shuffle (Fisher-Yates with the shared generator).
    for (int i = n - 1; i > 0; --i) {
        // The range includes i itself, so an entry may stay where it is; a uniform shuffle needs
        // that. Shuffling has to wait until the debt is settled, because that step relies on the
        // ascending order.
        const int j = engine::Random::Range(0, i + 1);
        std::swap(sizes[static_cast<std::size_t>(i)], sizes[static_cast<std::size_t>(j)]);
    }

    std::vector<WaveData> waves(static_cast<std::size_t>(n));
    int left = total;
    for (int i = 0; i < n; ++i) {
        WaveData& wave = waves[static_cast<std::size_t>(i)];
        // The assigned directions are the ones to block, and they are the same for each wave.
        wave.blockedSpawnDirections = assign.spawnDirections;
        wave.gameMode = assign.gameMode;
        // The left test matters when the minimums ask for more than there is. With 3 zombies, 3
        // waves and a minimum of 2, all sizes become 2, and the waves get 2, 1 and 0 zombies.
        for (int k = 0; k < sizes[static_cast<std::size_t>(i)] && left > 0; ++k) {
            int type = engine::Random::Range(0, ASSIGNABLE_ZOMBIE_TYPES);
            // Ends because left is the sum of the remaining counts, so a value above 0 means some
            // type still has stock. Each type in stock is equally likely, whether it has 1 zombie
            // left or 30.
            while (remaining[static_cast<std::size_t>(type)] == 0) {
                type = engine::Random::Range(0, ASSIGNABLE_ZOMBIE_TYPES);
            }
            --remaining[static_cast<std::size_t>(type)];
            --left;
            // The array slot is the enum value, so zombieD1Count supplies type 0 and zombieD7Count
            // type 6.
            wave.waveZombieType.push_back(static_cast<ZombieType>(type));
        }
    }
    return waves;
}

void StageController::AssignWaveDatas(const StageAssignData& assign) {
    assert(assign.stageIndex >= 0 && assign.stageIndex < StageCount() && "stage index outside the stage table");
    // Changing the number of waves shifts the global indexes of all later stages: if stage 0 grows
    // from 3 to 5 waves, stage 1 starts at index 5 instead of 3, and a stored wave index then
    // means a different wave.
    m_StageDatas[static_cast<std::size_t>(assign.stageIndex)].waveDatas = BuildWaveDatas(assign);
}

} // namespace bulwark

