#pragma once

#include "core/CoinSpawnData.h"
#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/platform/RandomStream.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace bulwark {

class UIAnimatedCoin;

/// The coin flight, the one way claimed rewards are paid: the coins burst out around the source,
/// fly to the wallet of the shown screen, and the flight pays its amount ("CLAIM_REWARD"). Runs in
/// real time; a screen blocker swallows touches while coins fly.
class UICoinAddAnimation final : public engine::Component {
public:
    /// The centre of a UI element in screen pixels: where coins start or land.
    [[nodiscard]] static engine::Vec3 ScreenPointOf(engine::SceneObject& element);

    std::vector<engine::Handle<UIAnimatedCoin>> m_AnimatedCoins;
    engine::Handle<engine::Image> m_ScreenBlocker;
    /// Real seconds the coins rest after the burst, and again before the payment.
    float m_WaitBeforeMove = 0.3f;
    /// Pixels a coin travels in the burst, drawn per coin.
    float m_MinTravelAmount = 40.0f;
    float m_MaxTravelAmount = 140.0f;
    /// Real seconds of the burst [Limit: > 0].
    float m_TravelDuration = 0.35f;
    /// Seed of the burst directions, so that flights repeat run to run.
    std::uint64_t m_Seed = 7;

    [[nodiscard]] std::int32_t CoinsArrived() const noexcept { return m_CoinsArrived; }
    [[nodiscard]] std::int32_t RewardAmount() const noexcept { return m_RewardAmount; }

protected:
    void OnStart() override;

private:
    void OnSpawnCoinAnimation(CoinSpawnData data);
    engine::Routine Flight(CoinSpawnData data);
    void SetBlockerEnabled(bool enabled);

    engine::RandomStream m_Random;
    std::int32_t m_CoinsArrived = 0;
    std::int32_t m_RewardAmount = 0;
    /// Flights under way: the blocker stays up until the last one has paid.
    int m_FlightsRunning = 0;
    EventSubscription m_Subscription;
};

} // namespace bulwark
