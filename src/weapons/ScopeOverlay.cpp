/*
 * Draws a scope picture into a texture and shows or hides the scope object in answer to game
 * events. Opening shows it; closing, equipping a gun or changing an attachment hides it for good.
 * A pause or a wave entrance hides it for a while, with m_WasActive remembering whether to bring
 * it back.
 */
#include "weapons/ScopeOverlay.h"

#include "weapons/Weapon.h"
#include "core/EventManager.h"
#include "core/events/CinematicEvents.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <vector>

namespace bulwark {

ScopeOverlay::~ScopeOverlay() = default;

std::shared_ptr<engine::Texture> ScopeOverlay::MakeScopeTexture(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    // The middle between the first and last pixel: 49.5 for size 100, which keeps the picture
    // symmetric.
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    // For size 100 the radius is 48. The soft edge lies inside it: alpha is 0 up to distance 45
    // and reaches 1 at 48.
    const float radius = static_cast<float>(size) * 0.48f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Black outside the lens with a soft edge; a thin reticle across it.
            float alpha = std::clamp((distance - radius) / 3.0f + 1.0f, 0.0f, 1.0f);
            // With an even size the offsets are halves, so this hairline is two pixels wide; with
            // an odd size it is one.
            const bool line = (std::abs(dx) < 1.0f || std::abs(dy) < 1.0f) && distance < radius;
            // The outer part of each arm, from 55 % of the radius to the rim, is drawn thicker.
            const bool thick = (std::abs(dx) < 3.0f || std::abs(dy) < 3.0f) && distance > radius * 0.55f && distance < radius;
            if (line || thick) {
                alpha = 1.0f;
            }
            // Pixels are stored row by row, four bytes each, with alpha last.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 0;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return std::make_shared<engine::Texture>(size, size, pixels);
}

void ScopeOverlay::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::OPEN_SCOPE, this, &ScopeOverlay::OnOpen),
        EventManager::Subscribe(GunEvents::CLOSE_SCOPE, this, &ScopeOverlay::OnClose),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &ScopeOverlay::OnGunEquipped),
        EventManager::Subscribe(GunEvents::GUN_ATTACHMENT_CHANGE, this, &ScopeOverlay::OnAttachmentChanged),
        EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &ScopeOverlay::OnHideForAWhile),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &ScopeOverlay::OnHideForAWhile),
        EventManager::Subscribe(MissionEvents::RESUME_GAME, this, &ScopeOverlay::OnShowAgain),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this, &ScopeOverlay::OnShowAgain),
    };
    SetShown(false);
}

// The handlers are bound to this object, so they are dropped when it is destroyed.
void ScopeOverlay::OnDestroy() { m_Subscriptions.Reset(); }

bool ScopeOverlay::IsShown() const {
    const engine::SceneObject* scope = m_Scope.Get();
    return scope != nullptr && scope->ActiveSelf();
}

void ScopeOverlay::SetShown(bool shown) {
    // Without a scope object the call does nothing, and IsShown reports false.
    if (engine::SceneObject* scope = m_Scope.Get()) {
        scope->SetActive(shown);
    }
}

void ScopeOverlay::OnOpen() { SetShown(true); }

void ScopeOverlay::OnClose() {
    // Forgets a temporary hide, so a scope closed during a pause does not come back on resume.
    m_WasActive = false;
    SetShown(false);
}

void ScopeOverlay::OnGunEquipped(Weapon& weapon) {
    (void)weapon;
    OnClose();
}

void ScopeOverlay::OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type) {
    (void)weapon;
    (void)type;
    OnClose();
}

void ScopeOverlay::OnHideForAWhile() {
    // Must be read before hiding, because SetShown changes the flag that IsShown reads.
    m_WasActive = IsShown();
    SetShown(false);
}

void ScopeOverlay::OnShowAgain() {
    if (m_WasActive) {
        SetShown(true);
    }
    // Cleared after use, so a later resume without a new hide does not open the scope.
    m_WasActive = false;
}

} // namespace bulwark
