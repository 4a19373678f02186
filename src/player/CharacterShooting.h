#pragma once

#include "core/EventSubscription.h"
#include "core/ButtonTriggerType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace bulwark {

class Weapon;

/// Turns the fire, aim and reload commands into the weapon's cycles, tells the arms and raises the
/// gun events ("GUN_FIRED", "GUN_AIM_SWITCHED", "GUN_RELOAD").
class CharacterShooting final : public engine::Component {
public:
    void OnWeaponEquip(Weapon* weapon);
    /// The arms' reload animation ended on the same weapon: full magazine, aim again, "GUN_RELOAD".
    void OnReloadFinished();
    [[nodiscard]] bool IsScopedWeaponEquippedAndAiming() const;
    /// The weapon in hand, or nullptr (none equipped yet, or the inventory let it go).
    [[nodiscard]] Weapon* EquippedWeapon() const noexcept { return m_EquippedWeapon.Get(); }

    /// One "FIRE_COMMAND_CONCRETE".
    void ProcessFireStatus();
    void Reload();
    void SwitchAim();

    float m_FiringFadeTime = 0.2f;
    double m_LastFireTime = 0.0;
    engine::Handle<engine::AudioSource> m_AudioSource;
    std::vector<std::function<void()>> OnFiringStarts;
    std::vector<std::function<void()>> OnFiringEnds;
    std::vector<std::function<void()>> OnReloadStarts;
    std::vector<std::function<void()>> OnToggleAim;
    std::vector<std::function<void(Weapon&)>> OnWeaponFire;

    ~CharacterShooting() override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnFireButton(std::string actionCode, ButtonTriggerType triggerType);
    void LeaveAim();
    void EndBurst();
    void PlayClip(const std::string& name);
    [[nodiscard]] bool IsPlayPaused() const;

    engine::Handle<Weapon> m_EquippedWeapon;
    EventSubscriptions<8> m_Subscriptions;
};

} // namespace bulwark
