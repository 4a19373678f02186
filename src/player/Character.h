#pragma once

#include "core/EventSubscription.h"
#include "weapons/GunModel.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace bulwark {

class CharacterMovement;
class CharacterShooting;
class Weapon;

/// The root of the player: the character tagged "Player" is `Main`, the way the whole program
/// reaches the player; it also registers its weapon as the enemies' `PlayerWeapon`. Equips weapons
/// and places itself at the start of a scene or stage.
class Character final : public engine::Component {
public:
    /// The arms' local position when shown, and where `HideParts` puts them out of view.
    static constexpr float ARMS_SHOWN_Y = GunModel::ARMS_SHOWN_Y;
    static constexpr float ARMS_SHOWN_Z = GunModel::ARMS_SHOWN_Z;
    static constexpr float ARMS_HIDDEN_X = 50.0f;
    /// Height above the stage centre where the character stands.
    static constexpr float STAGE_CENTRE_HEIGHT = 5.0f;

    /// The player character, or nullptr.
    [[nodiscard]] static Character* Main() noexcept { return s_Main.Get(); }

    /// Puts `weapon` in hand (nothing for none) and raises "GUN_EQUIPPED".
    void Equip(Weapon* weapon);
    void Equip(Weapon& weapon) { Equip(&weapon); }
    /// The weapon in hand, or nullptr (none equipped yet, or the inventory let it go).
    [[nodiscard]] Weapon* CurrentEquippedWeapon() const noexcept { return m_CurrentEquippedWeapon.Get(); }
    /// The equipped weapon is aimed and of class FULL_SCOPED.
    [[nodiscard]] bool IsFullScopeOpen() const;
    /// Moves the arms out of view (start-up).
    void HideParts();
    [[nodiscard]] CharacterShooting* Shooting() const noexcept { return m_CharacterShooting.Get(); }
    [[nodiscard]] CharacterMovement* Movement() const noexcept { return m_CharacterMovement.Get(); }

    std::vector<std::function<void(Weapon*)>> OnWeaponEquip;
    /// The arms rig (designer data).
    engine::Handle<engine::SceneObject> m_Arms;

    ~Character() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PlaceAtSceneLocation();
    void PlaceAtStageCentre();
    void ShowParts();

    engine::Handle<Weapon> m_CurrentEquippedWeapon;
    engine::Handle<CharacterShooting> m_CharacterShooting;
    engine::Handle<CharacterMovement> m_CharacterMovement;
    EventSubscriptions<3> m_Subscriptions;

    static inline engine::Handle<Character> s_Main;
};

} // namespace bulwark
