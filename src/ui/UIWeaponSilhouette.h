#pragma once

#include "core/EventSubscription.h"
#include "core/WeaponEnums.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {
class Image;
}

namespace bulwark {

class Weapon;

/// The picture of the equipped weapon's class, hidden while a scene loads.
class UIWeaponSilhouette final : public engine::Component {
public:
    engine::Handle<engine::Image> m_WeaponSilhouetteImage;

    /// The interface picture of a weapon class ("WeaponShotgun"); the handgun's for `COUNT`.
    [[nodiscard]] static std::string_view PictureOf(WeaponClassGroup group);

protected:
    void OnCreate() override;

private:
    void OnGunEquipped(Weapon& weapon);

    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
