/*
 * Hands out pairs of spawn and target transforms for the zombies of a wave, drawn at random
 * without repeats until the bag is used up. The bag is m_PointUsageStatus: its first m_RandomSize
 * entries are target indices still open, and drawn or blocked ones lie behind them. A refill
 * reopens every index, then closes those of the directions the wave blocks. Boss points are looked
 * up by stage and never touch the bag.
 */
#include "enemies/Spawner.h"

#include "enemies/SpawnManager.h"
#include "enemies/WaveData.h"

#include "core/Managers.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <utility>

namespace bulwark {
namespace {

// An index past the list and an empty handle both give nullptr, so one half of a returned pair can
// be null while the other is set.
engine::Transform* TransformOf(const std::vector<engine::Handle<engine::SceneObject>>& points, std::size_t index) {
    if (index >= points.size()) {
        return nullptr;
    }
    engine::SceneObject* point = points[index].Get();
    return point != nullptr ? &point->GetTransform() : nullptr;
}

} // namespace

// If a draw or refill came earlier, m_Prepared is already set and a partly drawn bag stays as it
// is.
void Spawner::OnStart() { Prepare(); }

void Spawner::Prepare() {
    if (m_Prepared) {
        return;
    }
    m_Prepared = true;
    const int spawnCount = static_cast<int>(m_SpawnPoints.size());
    m_Division = spawnCount == 0 ? 0 : static_cast<int>(m_TargetPoints.size()) / spawnCount;
    m_PointUsageStatus.assign(m_TargetPoints.size(), 0);
    ResetUsageStatus();
}

void Spawner::ResetUsageStatus() {
    const SpawnManager* manager = Managers::SpawnManager.Get();
    // Without a spawn manager no direction counts as blocked.
    ResetUsageStatus(manager != nullptr ? manager->CurrentWaveData() : nullptr);
}

void Spawner::ResetUsageStatus(const WaveData* wave) {
    if (!m_Prepared) {
        // The first refill before the first frame computes the layout.
        m_Prepared = true;
        const int spawnCount = static_cast<int>(m_SpawnPoints.size());
        m_Division = spawnCount == 0 ? 0 : static_cast<int>(m_TargetPoints.size()) / spawnCount;
    }
    m_PointUsageStatus.resize(m_TargetPoints.size());
    m_RandomSize = static_cast<int>(m_PointUsageStatus.size());
    for (int i = 0; i < m_RandomSize; ++i) {
        m_PointUsageStatus[static_cast<std::size_t>(i)] = i;
    }
    if (wave == nullptr || wave->blockedSpawnDirections.empty()) {
        return;
    }
    // With 8 spawn points, 16 target points and 2 spawners per direction, m_Division is 2 and
    // perDirection 4, so targets 4 to 7 are SOUTH. Blocking SOUTH leaves m_RandomSize at 12.
    const int perDirection = m_Division * m_SpawnerPerDirection;
    const auto blocked = [&](std::int32_t target) {
        const int direction = perDirection > 0 ? target / perDirection : -1;
        return std::any_of(wave->blockedSpawnDirections.begin(), wave->blockedSpawnDirections.end(),
                           [direction](SpawnDirection d) { return static_cast<int>(d) == direction; });
    };
    // Blocked targets move behind the open part of the bag, so no draw of this wave returns them.
    for (int i = 0; i < m_RandomSize;) {
        if (blocked(m_PointUsageStatus[static_cast<std::size_t>(i)])) {
            std::swap(m_PointUsageStatus[static_cast<std::size_t>(i)],
                      m_PointUsageStatus[static_cast<std::size_t>(m_RandomSize - 1)]);
            // i stays put here, because the entry just swapped in from the end has not been
            // checked yet.
            --m_RandomSize;
        } else {
            ++i;
        }
    }
}

std::pair<engine::Transform*, engine::Transform*> Spawner::RandomSpawnPoint() {
    if (!m_Prepared || m_RandomSize == 0) {
        ResetUsageStatus();
    }
    if (m_RandomSize == 0 || m_SpawnPoints.empty()) {
        if (!m_WarnedEmpty) {
            m_WarnedEmpty = true;
            engine::Log::Error("Spawner '{}': no open target point (every direction blocked or none laid out)",
                               GetSceneObject().Name());
        }
        return {nullptr, nullptr};
    }
    const int position = engine::Random::Range(0, m_RandomSize);
    const std::int32_t target = m_PointUsageStatus[static_cast<std::size_t>(position)];
    // The drawn index moves behind the open part, so it cannot come up again before a refill.
    std::swap(m_PointUsageStatus[static_cast<std::size_t>(position)],
              m_PointUsageStatus[static_cast<std::size_t>(m_RandomSize - 1)]);
    --m_RandomSize;
    const int spawnCount = static_cast<int>(m_SpawnPoints.size());
    // The clamp catches leftover targets of an uneven division: with 17 targets and 8 spawn
    // points, target 16 gives 16 / 2 = 8 and is held at 7.
    const int spawnIndex = m_Division == 0 ? 0 : std::clamp(target / m_Division, 0, spawnCount - 1);
    return {TransformOf(m_SpawnPoints, static_cast<std::size_t>(spawnIndex)),
            TransformOf(m_TargetPoints, static_cast<std::size_t>(target))};
}

std::pair<engine::Transform*, engine::Transform*> Spawner::GetBossStartTargetPoints(int stageIndex) const {
    if (stageIndex < 0) {
        return {nullptr, nullptr};
    }
    const auto index = static_cast<std::size_t>(stageIndex);
    return {TransformOf(m_StageBossStartPoints, index), TransformOf(m_StageBossTargetPoints, index)};
}

} // namespace bulwark
