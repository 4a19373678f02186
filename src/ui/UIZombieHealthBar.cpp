/*
 * Takes one bar through a cycle of attaching, following and parking. Initialize ties it to an
 * enemy, hits refresh its fill and restart the timer, each late frame moves it and adds to the
 * timer, and Hide releases it. m_AttachedZombie is the shared state that marks the bar as in use;
 * without it Refresh, Place and OnLateFrame do nothing.
 */
#include "ui/UIZombieHealthBar.h"

#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UIManager.h"

#include "enemies/Mob.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace bulwark {

void UIZombieHealthBar::OnStart() {
    m_Subscriptions = {
        EventManager::Subscribe(ZombieEvents::ZOMBIE_HIT, this, &UIZombieHealthBar::OnZombieHit),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &UIZombieHealthBar::Hide),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &UIZombieHealthBar::Hide),
    };
    // Taken before Hide, which can park the bar only through this handle.
    m_HealthBarRectTransform = &engine::RectTransform::Of(GetSceneObject());
    Hide();
}

void UIZombieHealthBar::OnDestroy() { m_Subscriptions.Reset(); }

// Hide comes first because it clears the attached enemy and the timer; after the assignment below
// it would undo it. The bar is set to full before Refresh, so an enemy already down to 0.7 starts
// at 1.0 and is then filled to 0.7.
void UIZombieHealthBar::Initialize(Mob& zombie) {
    Hide();
    UIDynamicGradualFillBar* const bar = fillbar.Get();
    if (bar != nullptr) {
        bar->SetFillAmount(1.0f);
    }
    m_AttachedZombie = &zombie;
    Place();
    if (bar != nullptr) {
        bar->Activate();
    }
    Refresh();
    const UIManager* const ui = Managers::UIManager.Get();
    engine::Image* const fill = bar != nullptr ? bar->FillBar() : nullptr;
    if (ui != nullptr && fill != nullptr) {
        fill->SetColor(ui->GetMobHealthbarColor(zombie.HealthBarColor()));
    }
}

// Every bar hears every hit and ignores its details; it reads the health of its own enemy instead.
void UIZombieHealthBar::OnZombieHit(ZombieHitInfo /*hit*/) { Refresh(); }

void UIZombieHealthBar::Refresh() {
    Mob* const zombie = AttachedZombie();
    UIDynamicGradualFillBar* const bar = fillbar.Get();
    if (zombie == nullptr || bar == nullptr) {
        return;
    }
    const float health = zombie->RemainingHealthPercentage();
    // Leaving before the timer is reset keeps hits on other enemies from prolonging this bar. A
    // fill of 0.70003 against a health of 0.7 counts as unchanged.
    if (std::abs(bar->FillAmount() - health) <= FILL_TOLERANCE) {
        return;
    }
    m_Timer = 0.0f;
    bar->Fill(health, 1.0f);
    if (!zombie->IsAlive()) {
        Hide();
    }
}

void UIZombieHealthBar::Place() {
    const Mob* const zombie = AttachedZombie();
    const engine::Camera* const camera = FPSCamera.Get();
    engine::RectTransform* const rect = m_HealthBarRectTransform.Get();
    if (zombie == nullptr || camera == nullptr || rect == nullptr) {
        return;
    }
    // Read every time: the window may have been resized since the last placement.
    if (const engine::Canvas* const canvas = healthBarCanvas.Get()) {
        const engine::Rect area = canvas->CanvasRect();
        m_CanvasSize = {area.Width, area.Height};
    }
    const engine::Vec3 head = zombie->GetTransform().Position() + engine::Vec3(0.0f, zombie->ZombieHeight(), 0.0f);
    const engine::Vec3 viewport = camera->WorldToViewportPoint(head);
    // Behind the camera the projection is mirrored: the bar keeps its last place instead.
    if (viewport.z > 0.0f) {
        // Viewport coordinates run from 0 to 1 across the screen, while the anchored position
        // counts from the canvas centre, hence the half size taken off. On a 1920 by 1080 canvas,
        // viewport (0.75, 0.5) becomes (1440 - 960, 540 - 540) = (480, 0).
        rect->SetAnchoredPosition({viewport.x * m_CanvasSize.x - m_CanvasSize.x * 0.5f,
                                   viewport.y * m_CanvasSize.y - m_CanvasSize.y * 0.5f});
    }
}

void UIZombieHealthBar::OnLateFrame() {
    const Mob* const zombie = AttachedZombie();
    if (zombie == nullptr) {
        return;
    }
    // An enemy that left play without a killing hit (it passed the border, or went back to its
    // pool) would otherwise hold the bar, a bar over nothing, until the next wave reused it.
    if (!zombie->GetSceneObject().ActiveInHierarchy() || !zombie->IsAlive()) {
        Hide();
        return;
    }
    const engine::Camera* const camera = FPSCamera.Get();
    // While the player's camera is off, the bar neither moves nor uses up its time.
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        return;
    }
    Place();
    m_Timer += engine::Time::DeltaTime();
    if (m_Timer >= timeoutDuration) {
        Hide();
    }
}

void UIZombieHealthBar::Hide() {
    if (UIDynamicGradualFillBar* const bar = fillbar.Get()) {
        bar->DeActivate();
        bar->SetFillAmount(1.0f);
    }
    if (engine::RectTransform* const rect = m_HealthBarRectTransform.Get()) {
        rect->SetAnchoredPosition(defaultPosition);
    }
    // Emptying the handle makes IsUsed false, which lets the controller hand the bar to another
    // enemy.
    m_AttachedZombie = {};
    m_Timer = 0.0f;
}

} // namespace bulwark
