#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

class Weapon;

/// The weapon panel: the equipped weapon's picture and its rounds ("12/inf"). The texts for 0 to
/// 30 rounds are made once; a larger magazine shows its count built on the spot.
class UIWeaponInfo final : public engine::Component {
public:
    static constexpr int READY_TEXT_COUNT = 31;

    engine::Handle<engine::Text> m_AmmoText;
    engine::Handle<engine::Image> m_WeaponSilhouetteImage;

    /// The panel's text for `bullets` rounds.
    [[nodiscard]] std::string AmmoText(int bullets) const;

protected:
    void OnCreate() override;

private:
    void ShowRemaining(Weapon& weapon);
    void ShowFull(Weapon& weapon);
    void OnGunEquipped(Weapon& weapon);
    void SetBullets(int bullets);

    std::array<std::string, READY_TEXT_COUNT> ammoStrings;
    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
