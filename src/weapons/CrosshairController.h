#pragma once

#include "core/EventSubscription.h"
#include "core/WeaponEnums.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>

namespace bulwark {

class Crosshair;
class Weapon;

/// Picks the crosshair kind of the equipped weapon and shows or hides it around stage starts,
/// pauses and cut-scenes.
class CrosshairController final : public engine::Component {
public:
    /// One crosshair per `CrosshairType`, NONE included (designer data).
    std::array<engine::Handle<Crosshair>, static_cast<int>(CrosshairType::COUNT)> m_Crosshairs;

    [[nodiscard]] Crosshair* ActiveCrosshair() const;
    [[nodiscard]] CrosshairType ActiveCrosshairType() const noexcept { return m_ActiveCrosshair; }

    ~CrosshairController() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SwitchKind(Weapon& weapon);
    void OnGunEquipped(Weapon& weapon);
    void OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type);
    void OnPause();
    void OnResume();
    void OnStageStarted();
    void OnAbort();
    void OnCutsceneStarted();
    void OnCutsceneFinished();
    void Show(bool shown);

    CrosshairType m_ActiveCrosshair = CrosshairType::CROSS;
    bool m_Equipped = false;
    bool m_WasActive = false;
    EventSubscriptions<9> m_Subscriptions;
};

} // namespace bulwark
