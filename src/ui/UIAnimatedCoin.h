#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace bulwark {

/// One coin of the coin flight, placed in screen pixels inside its parent element (the flight's
/// layer). Sent to a target, it closes a share of the distance each frame in real time and, near
/// enough, reports its arrival and deactivates itself.
class UIAnimatedCoin final : public engine::Component {
public:
    /// Pixels from the target at which the coin counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 3.0f;

    /// Share of the remaining way covered per real second (clamped to all of it per frame).
    float m_Speed = 9.0f;
    std::vector<std::function<void()>> ArrivedToTarget;

    /// Sends the coin to `target`; `addAmount` is kept for the record, payment is the flight's.
    void Init(const engine::Vec3& target, std::int32_t addAmount);
    /// Puts the coin at a screen point and stops it.
    void Place(const engine::Vec3& position);
    [[nodiscard]] const engine::Vec3& Position() const noexcept { return m_Position; }
    [[nodiscard]] bool IsMoving() const noexcept { return m_ShouldMove; }

protected:
    void OnFrame() override;

private:
    void ApplyPosition();

    engine::Vec3 m_Position{0.0f};
    engine::Vec3 m_TargetPosition{0.0f};
    std::int32_t m_AddAmount = 0;
    bool m_ShouldMove = false;
};

} // namespace bulwark
