/*
 * Turns recoil and aim events into the spread and visibility of a crosshair. The event handlers go
 * through the virtual Toggle and AdjustParts, so a derived crosshair has only its own parts to
 * place and show. Init must run before the spread fits the weapon, since it takes m_BaseSpread
 * from the shoot mode.
 */
#include "weapons/Crosshair.h"

#include "weapons/ShootModeBase.h"
#include "weapons/Weapon.h"
#include "core/EventManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

Crosshair::~Crosshair() = default;

void Crosshair::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::GUN_RECOIL, this, &Crosshair::OnRecoil),
        EventManager::Subscribe(GunEvents::GUN_RECOIL_END, this, &Crosshair::OnRecoilEnd),
        EventManager::Subscribe(GunEvents::GUN_SWITCH_AIM, this, &Crosshair::OnAimSwitched),
    };
}

void Crosshair::OnDestroy() { m_Subscriptions.Reset(); }

void Crosshair::Toggle(bool active) {
    if (active) {
        AdjustParts(0.0f);
    }
    Active = active;
}

void Crosshair::Init(Weapon& weapon) {
    Active = false;
    // A base distortion of 0.05 gives 0.05 × 960 = 48 UI units.
    m_BaseSpread = weapon.WeaponShootMode().m_BaseDistort * BASE_SPREAD_SCALE;
    AdjustParts(0.0f);
}

void Crosshair::AdjustParts(float multiplier) { (void)multiplier; }

// The larger of the two axes counts, whatever its sign, and z is left out: (-3, 2, 5) spreads the
// parts by 3.
void Crosshair::OnRecoil(glm::vec3 recoil) { AdjustParts(std::max(std::abs(recoil.x), std::abs(recoil.y))); }

void Crosshair::OnRecoilEnd() { AdjustParts(0.0f); }

void Crosshair::OnAimSwitched(Weapon& weapon, bool aiming) {
    (void)weapon;
    Toggle(!aiming);
}

void Crosshair::ShowPart(const engine::Handle<engine::RectTransform>& part, bool shown) {
    if (engine::RectTransform* rect = part.Get()) {
        rect->GetSceneObject().SetActive(shown);
    }
}

void Crosshair::SetPartPosition(const engine::Handle<engine::RectTransform>& part, engine::Vec2 position) {
    if (engine::RectTransform* rect = part.Get()) {
        rect->SetAnchoredPosition(position);
    }
}

// A missing part reads as the origin.
engine::Vec2 Crosshair::PartPosition(const engine::Handle<engine::RectTransform>& part) {
    const engine::RectTransform* rect = part.Get();
    return rect != nullptr ? rect->AnchoredPosition() : engine::Vec2(0.0f);
}

} // namespace bulwark
