#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

struct WaveData;

/// The spawn and target points of a stage, handed out from a shuffle bag so that the zombies of a
/// wave spread over every open direction. Target point i belongs to spawn point i / m_Division; the
/// target points are grouped by direction in SpawnDirection order, m_Division × m_SpawnerPerDirection
/// per direction.
class Spawner final : public engine::Component {
public:
    // Designer data.
    std::vector<engine::Handle<engine::SceneObject>> m_SpawnPoints;
    std::vector<engine::Handle<engine::SceneObject>> m_TargetPoints;
    std::vector<engine::Handle<engine::SceneObject>> m_StageBossStartPoints;
    std::vector<engine::Handle<engine::SceneObject>> m_StageBossTargetPoints;
    int m_SpawnerPerDirection = 2;

    /// Draws one target point from the bag (refilling an empty bag first) and its spawn point.
    /// Both are nullptr when no target point is open (every direction blocked, or none laid out).
    [[nodiscard]] std::pair<engine::Transform*, engine::Transform*> RandomSpawnPoint();
    /// Refills the bag for the spawn manager's current wave (the wave it was told last).
    void ResetUsageStatus();
    /// Refills the bag, leaving out the target points of the directions `wave` blocks (none for nullptr).
    void ResetUsageStatus(const WaveData* wave);
    /// The boss start and target points of a stage; nullptr where the layout has none.
    [[nodiscard]] std::pair<engine::Transform*, engine::Transform*> GetBossStartTargetPoints(int stageIndex) const;

    /// Target points per spawn point (computed before the first frame).
    [[nodiscard]] int Division() const noexcept { return m_Division; }
    /// Entries at the front of the bag still to be drawn.
    [[nodiscard]] int RandomSize() const noexcept { return m_RandomSize; }

protected:
    void OnStart() override;

private:
    void Prepare();

    int m_Division = 0;
    std::vector<std::int32_t> m_PointUsageStatus;
    int m_RandomSize = 0;
    bool m_Prepared = false;
    bool m_WarnedEmpty = false;
};

} // namespace bulwark
