#pragma once

#include "core/EventSubscription.h"
#include "ui/UITheme.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class UIDynamicFillBar;

/// The base's health: a bar, the value, and the repair button, coloured by how much is at risk.
/// The button asks before paying for the repair. Desktop: Q damages the base by 10 (development).
class UIBaseHealthController final : public engine::Component {
public:
    static constexpr double HIGH_RISK_BELOW = 0.3;
    static constexpr double MODERATE_RISK_BELOW = 0.6;
    static constexpr int DEVELOPER_DAMAGE = 10;

    engine::Handle<UIDynamicFillBar> m_FillBar;
    engine::Handle<engine::Button> m_RepairButton;
    engine::Handle<engine::Image> m_ButtonImage;
    engine::Handle<engine::Text> m_HealthLeftText;
    engine::Vec4 m_DefaultButtonColor = UITheme::SECONDARY;
    engine::Vec4 m_LowRiskButtonColor = UITheme::SUCCESS;
    engine::Vec4 m_ModerateRiskButtonColor = UITheme::WARNING;
    engine::Vec4 m_HighRiskButtonColor = UITheme::DANGER;

    /// The button's colour for `value` of `max` health.
    [[nodiscard]] const engine::Vec4& ButtonColorFor(int value, int max) const;
    /// Asks whether to repair for the repair cost; accepting repairs when the money covers it.
    void RepairPrompt();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void OnBaseHealthChange(int value, int max);

    EventSubscription m_Subscription;
};

} // namespace bulwark
