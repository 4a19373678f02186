#pragma once

#include "core/EventSubscription.h"
#include "core/WeaponEnums.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace engine {
class SceneObject;
class Texture;
} // namespace engine

namespace bulwark {

class Weapon;

/// The full-screen scope picture shown while a full-scope weapon is aimed.
class ScopeOverlay final : public engine::Component {
public:
    /// A square scope mask of `size` pixels: transparent inside the lens with a thin reticle, black
    /// outside it (made once).
    [[nodiscard]] static std::shared_ptr<engine::Texture> MakeScopeTexture(int size);

    [[nodiscard]] bool IsShown() const;

    engine::Handle<engine::SceneObject> m_Scope;

    ~ScopeOverlay() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    void OnOpen();
    void OnClose();
    void OnGunEquipped(Weapon& weapon);
    void OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type);
    void OnHideForAWhile();
    void OnShowAgain();

    bool m_WasActive = false;
    EventSubscriptions<8> m_Subscriptions;
};

} // namespace bulwark
