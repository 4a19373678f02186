#pragma once

#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace bulwark {

class Weapon;

/// A hip-fire crosshair on the HUD: parts anchored at the screen centre that spread apart with the
/// weapon's base spread and the recoil of the moment ("GUN_RECOIL"), hidden while aiming.
class Crosshair : public engine::Component {
public:
    /// UI units of base spread per unit of the shoot mode's base distortion.
    static constexpr float BASE_SPREAD_SCALE = 960.0f;

    /// Shows or hides the parts; showing first spreads them back to the base.
    virtual void Toggle(bool active);
    /// Takes the weapon's base spread; hidden until shown.
    virtual void Init(Weapon& weapon);
    /// Places the parts for the spread `multiplier` above the base.
    virtual void AdjustParts(float multiplier);

    float m_BaseSpread = 0.0f;
    bool Active = false;

    ~Crosshair() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Shows or hides one part.
    static void ShowPart(const engine::Handle<engine::RectTransform>& part, bool shown);
    /// Moves a part's anchored position, keeping the axes not given.
    static void SetPartPosition(const engine::Handle<engine::RectTransform>& part, engine::Vec2 position);
    [[nodiscard]] static engine::Vec2 PartPosition(const engine::Handle<engine::RectTransform>& part);

private:
    void OnRecoil(glm::vec3 recoil);
    void OnRecoilEnd();
    void OnAimSwitched(Weapon& weapon, bool aiming);

    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
