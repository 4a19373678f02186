/*
 * Plays the coin flight for a spawn event and then announces the reward. OnStart prepares the
 * coins and subscribes; an event starts the Flight routine, which bursts the coins outwards,
 * rests, sends them to the destination, rests again and raises CLAIM_REWARD. Flights may overlap:
 * they share the coin objects and the blocker, while the amount to pay travels in each routine's
 * own copy of the data.
 */
#include "ui/UICoinAddAnimation.h"

#include "core/EventManager.h"
#include "core/events/EconomyEvents.h"
#include "core/events/UIEvents.h"
#include "ui/UIAnimatedCoin.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

engine::Vec3 UICoinAddAnimation::ScreenPointOf(engine::SceneObject& element) {
    const engine::Vec2 centre = engine::RectTransform::Of(element).ScreenRect().Center();
    return {centre.x, centre.y, 0.0f};
}

void UICoinAddAnimation::OnStart() {
    m_Random.SetSeed(m_Seed);
    // The listener holds a handle instead of this, so a coin that outlives the animation finds
    // null and does nothing.
    const engine::Handle<UICoinAddAnimation> self(*this);
    for (const auto& handle : m_AnimatedCoins) {
        if (UIAnimatedCoin* coin = handle.Get()) {
            coin->ArrivedToTarget.emplace_back([self] {
                if (UICoinAddAnimation* flight = self.Get()) {
                    ++flight->m_CoinsArrived;
                }
            });
            coin->GetSceneObject().SetActive(false);
        }
    }
    SetBlockerEnabled(false);
    m_Subscription = EventManager::Subscribe(UIEvents::UI_SPAWN_COIN_ANIMATION, this,
                                             &UICoinAddAnimation::OnSpawnCoinAnimation);
}

void UICoinAddAnimation::OnSpawnCoinAnimation(CoinSpawnData data) {
    m_RewardAmount = data.addAmount;
    SetBlockerEnabled(true);
    // The arrival count and m_RewardAmount describe the latest flight; an overlapping earlier one
    // still pays its own data.addAmount.
    m_CoinsArrived = 0;
    ++m_FlightsRunning;
    StartRoutine(Flight(data));
}

engine::Routine UICoinAddAnimation::Flight(CoinSpawnData data) {
    // The burst: each coin eases out along its own direction by its own distance.
    struct Burst {
        engine::Vec3 direction{0.0f};
        float travel = 0.0f;
    };
    std::vector<Burst> bursts;
    bursts.reserve(m_AnimatedCoins.size());
    // One burst is drawn per list entry, even for an empty handle, so bursts[i] belongs to
    // m_AnimatedCoins[i]. The list must not grow while a flight runs.
    for (const auto& handle : m_AnimatedCoins) {
        Burst burst;
        const engine::Vec2 random{m_Random.Range(-1.0f, 1.0f), m_Random.Range(-1.0f, 1.0f)};
        const float length = glm::length(random);
        // A random vector of zero length cannot be normalised, so it falls back to pointing right.
        const engine::Vec2 direction = length > 0.0f ? random / length : engine::Vec2(1.0f, 0.0f);
        burst.direction = {direction.x, direction.y, 0.0f};
        burst.travel = m_Random.Range(m_MinTravelAmount, m_MaxTravelAmount);
        bursts.push_back(burst);
        if (UIAnimatedCoin* coin = handle.Get()) {
            coin->GetSceneObject().SetActive(true);
            coin->Place(data.source);
        }
    }
    // The lower bound keeps the division by duration below valid for a travel time of zero or
    // less.
    const float duration = std::max(m_TravelDuration, 0.01f);
    for (float elapsed = 0.0f; elapsed < duration;) {
        // Capping at duration makes the last step land on t = 1, so the coins reach their full
        // travel even after a long frame.
        elapsed = std::min(elapsed + engine::Time::UnscaledDeltaTime(), duration);
        const float t = elapsed / duration;
        // Quadratic ease-out: at t = 0.5 this gives 1 - 0.25 = 0.75, so a coin with a travel of
        // 100 pixels is already 75 pixels out.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        for (std::size_t i = 0; i < m_AnimatedCoins.size(); ++i) {
            if (UIAnimatedCoin* coin = m_AnimatedCoins[i].Get()) {
                coin->Place(data.source + bursts[i].direction * (bursts[i].travel * eased));
            }
        }
        co_await engine::NextFrame{};
    }

    co_await engine::WaitForSecondsRealtime(m_WaitBeforeMove);
    for (const auto& handle : m_AnimatedCoins) {
        if (UIAnimatedCoin* coin = handle.Get()) {
            coin->Init(data.destination, 0);
        }
    }
    // With the default values the payment follows about 0.35 + 0.3 + 0.3 = 0.95 real seconds after
    // the start.
    co_await engine::WaitForSecondsRealtime(m_WaitBeforeMove);
    // Counting flights keeps the blocker up when one ends while another is still running.
    if (--m_FlightsRunning == 0) {
        SetBlockerEnabled(false);
    }
    // The payment does not wait for the coins to land.
    EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, data.addAmount);
}

void UICoinAddAnimation::SetBlockerEnabled(bool enabled) {
    if (engine::Image* blocker = m_ScreenBlocker.Get()) {
        blocker->SetEnabled(enabled);
    }
}

} // namespace bulwark
