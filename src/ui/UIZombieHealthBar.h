#pragma once

#include "core/EventSubscription.h"
#include "enemies/ZombieHitInfo.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace bulwark {

class Mob;
class UIDynamicGradualFillBar;

/// A health bar over one hurt enemy (zombie or boss): it floats at the enemy's height on the screen,
/// as the player's camera sees it, shows the remaining health in the colour of the enemy's class,
/// and hides 6 s after its last change, when the enemy dies or leaves play, and when the stage is
/// left or the wave restarted. Hidden bars are parked off screen for the next enemy.
class UIZombieHealthBar final : public engine::Component {
public:
    /// Where a hidden bar waits, canvas units from the canvas centre.
    static constexpr engine::Vec2 defaultPosition{-2000.0f, -2000.0f};
    static constexpr float DEFAULT_TIMEOUT = 6.0f;
    /// Tolerance of "the bar already shows this health".
    static constexpr float FILL_TOLERANCE = 1e-4f;

    /// The bar itself.
    engine::Handle<UIDynamicGradualFillBar> fillbar;
    /// Seconds without a change after which the bar hides [Limit: > 0].
    float timeoutDuration = DEFAULT_TIMEOUT;
    /// The player's camera, through which the enemy is placed on the screen.
    engine::Handle<engine::Camera> FPSCamera;
    /// The root canvas the bar is placed on; its area is the screen.
    engine::Handle<engine::Canvas> healthBarCanvas;

    /// Attaches the bar to `zombie`: full at once, placed over it, then moving to its health, in the
    /// colour of its class.
    void Initialize(Mob& zombie);

    [[nodiscard]] Mob* AttachedZombie() const { return m_AttachedZombie.Get(); }
    [[nodiscard]] bool IsUsed() const { return AttachedZombie() != nullptr; }
    /// Seconds since the bar last changed.
    [[nodiscard]] float Timer() const noexcept { return m_Timer; }

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void OnZombieHit(ZombieHitInfo hit);
    void Refresh();
    void Place();
    void Hide();

    engine::Handle<Mob> m_AttachedZombie;
    engine::Handle<engine::RectTransform> m_HealthBarRectTransform;
    engine::Vec2 m_CanvasSize{0.0f};
    float m_Timer = 0.0f;
    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
