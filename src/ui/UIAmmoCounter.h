#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Text;
}

namespace bulwark {

class Weapon;

/// The HUD's rounds count: the remaining bullets, followed by "/INF" when the weapon can reload.
/// Any magazine size is shown.
class UIAmmoCounter final : public engine::Component {
public:
    /// The text for `bullets` rounds of `weapon`.
    [[nodiscard]] static std::string AmmoText(int bullets, bool reloadingDisabled);

    engine::Handle<engine::Text> m_AmmoText;
    bool m_IsForTablet = false;

    ~UIAmmoCounter() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowRemaining(Weapon& weapon);
    void ShowFull(Weapon& weapon);
    void Hide();
    void Show();
    void SetText(int bullets, const Weapon& weapon);

    EventSubscriptions<9> m_Subscriptions;
};

} // namespace bulwark
