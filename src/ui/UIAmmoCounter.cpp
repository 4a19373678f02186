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

std::string UIAmmoCounter::AmmoText(int bullets, bool reloadingDisabled) {
    return reloadingDisabled ? fmt::format("{}", bullets) : fmt::format("{}/INF", bullets);
}

void UIAmmoCounter::OnCreate() {
    if (MathUtils::ShouldDisable(m_IsForTablet)) {
        return; // the other device class's variant does nothing
    }
    EventManager::AddListener(GunEvents::GUN_FIRED, this, &UIAmmoCounter::ShowRemaining);
    EventManager::AddListener(GunEvents::GUN_EQUIPPED, this, &UIAmmoCounter::ShowRemaining);
    EventManager::AddListener(GunEvents::GUN_RELOADED, this, &UIAmmoCounter::ShowFull);
    EventManager::AddListener(UIEvents::UI_INVENTORY_OPEN, this, &UIAmmoCounter::Hide);
    EventManager::AddListener(MissionEvents::ABORT_GAME, this, &UIAmmoCounter::Hide);
    EventManager::AddListener(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &UIAmmoCounter::Hide);
    EventManager::AddListener(UIEvents::UI_INVENTORY_CLOSE, this, &UIAmmoCounter::Show);
    EventManager::AddListener(StageEvents::STAGE_STARTED, this, &UIAmmoCounter::Show);
    EventManager::AddListener(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this, &UIAmmoCounter::Show);
    m_Listening = true;
}

void UIAmmoCounter::OnDestroy() {
    if (!m_Listening) {
        return;
    }
    EventManager::RemoveListener(GunEvents::GUN_FIRED, this, &UIAmmoCounter::ShowRemaining);
    EventManager::RemoveListener(GunEvents::GUN_EQUIPPED, this, &UIAmmoCounter::ShowRemaining);
    EventManager::RemoveListener(GunEvents::GUN_RELOADED, this, &UIAmmoCounter::ShowFull);
    EventManager::RemoveListener(UIEvents::UI_INVENTORY_OPEN, this, &UIAmmoCounter::Hide);
    EventManager::RemoveListener(MissionEvents::ABORT_GAME, this, &UIAmmoCounter::Hide);
    EventManager::RemoveListener(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &UIAmmoCounter::Hide);
    EventManager::RemoveListener(UIEvents::UI_INVENTORY_CLOSE, this, &UIAmmoCounter::Show);
    EventManager::RemoveListener(StageEvents::STAGE_STARTED, this, &UIAmmoCounter::Show);
    EventManager::RemoveListener(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this, &UIAmmoCounter::Show);
    m_Listening = false;
}

void UIAmmoCounter::SetText(int bullets, const Weapon& weapon) {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetText(AmmoText(bullets, weapon.IsReloadingDisabled()));
    }
}

void UIAmmoCounter::ShowRemaining(Weapon& weapon) { SetText(weapon.RemainingBulletCount(), weapon); }

void UIAmmoCounter::ShowFull(Weapon& weapon) { SetText(weapon.BulletCount(), weapon); }

void UIAmmoCounter::Hide() {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetEnabled(false);
    }
}

void UIAmmoCounter::Show() {
    if (engine::Text* text = m_AmmoText.Get()) {
        text->SetEnabled(true);
    }
}

} // namespace bulwark
