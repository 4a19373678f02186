/*
 * Keeps the HUD's rounds text in step with the gun and shows or hides it around the inventory,
 * wave entrances and stages. Gun events rewrite the string while the others switch the text
 * component, so the two are independent: a change made while the counter is hidden is there when
 * Show reveals it.
 */
#include "ui/UIAmmoCounter.h"

#include "weapons/Weapon.h"
#include "core/EventManager.h"
#include "core/MathUtils.h"
#include "core/events/CinematicEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace bulwark {

UIAmmoCounter::~UIAmmoCounter() = default;

// 12 rounds read "12/INF" for a weapon that reloads and "12" for one that does not.
std::string UIAmmoCounter::AmmoText(int bullets, bool reloadingDisabled) {
    return reloadingDisabled ? fmt::format("{}", bullets) : fmt::format("{}/INF", bullets);
}

void UIAmmoCounter::OnCreate() {
    if (MathUtils::ShouldDisable(m_IsForTablet)) {
        return; // the other device class's variant does nothing
    }
    // Hides are not counted: one Show event undoes all earlier ones. The nine entries fill
    // EventSubscriptions<9>, so a further one needs a larger size in the header.
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::GUN_FIRED, this, &UIAmmoCounter::ShowRemaining),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &UIAmmoCounter::ShowRemaining),
        EventManager::Subscribe(GunEvents::GUN_RELOADED, this, &UIAmmoCounter::ShowFull),
        EventManager::Subscribe(UIEvents::UI_INVENTORY_OPEN, this, &UIAmmoCounter::Hide),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &UIAmmoCounter::Hide),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &UIAmmoCounter::Hide),
        EventManager::Subscribe(UIEvents::UI_INVENTORY_CLOSE, this, &UIAmmoCounter::Show),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &UIAmmoCounter::Show),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this, &UIAmmoCounter::Show),
    };
}

void UIAmmoCounter::OnDestroy() { m_Subscriptions.Reset(); }

void UIAmmoCounter::SetText(int bullets, const Weapon& weapon) {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetText(AmmoText(bullets, weapon.IsReloadingDisabled()));
    }
}

void UIAmmoCounter::ShowRemaining(Weapon& weapon) { SetText(weapon.RemainingBulletCount(), weapon); }

// Uses BulletCount, so the text does not depend on whether the remaining count is already refilled
// when the event arrives.
void UIAmmoCounter::ShowFull(Weapon& weapon) { SetText(weapon.BulletCount(), weapon); }

void UIAmmoCounter::Hide() {
    if (engine::Text* text = m_AmmoText.Get()) {
        // Only the text is disabled; the subscriptions stay, so the events that bring it back
        // still arrive.
        text->SetEnabled(false);
    }
}

void UIAmmoCounter::Show() {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetEnabled(true);
    }
}

} // namespace bulwark
