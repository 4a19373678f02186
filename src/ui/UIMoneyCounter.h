#pragma once

#include "core/EventSubscription.h"
#include "core/ObjectPool.h"
#include "ui/UIAttributeChangeText.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// The money on a screen. A change while the screen is shown floats its amount by the counter,
/// then counts the number up (or down) to the new total in real time; on a hidden screen the
/// total shows at once. The placements say on which events the count shows (`ActivateEvents`) and
/// hides (`DeactivateEvents`).
class UIMoneyCounter : public engine::Component {
public:
    engine::Handle<engine::Text> m_CoinText;
    /// Where the change texts rise to; they are made under it.
    engine::Handle<engine::SceneObject> m_AdditionTransform;
    /// Real-time seconds of a count-up, in `m_StepCount` steps.
    float m_RoutineCompleteTime = 0.5f;
    std::int32_t m_StepCount = 15;
    /// The screen this counter is on: hidden, a change shows without animation.
    engine::Handle<engine::Canvas> m_ParentCanvas;
    bool m_IsForTablet = false;
    int m_AttributeChangeEffectPoolSize = 4;

    /// Adds that placement to a pill made by `widgets::MoneyCounter` on the screen `canvas`.
    template <typename Placement>
    static Placement& AddTo(engine::SceneObject& pill, engine::Canvas& canvas) {
        auto& counter = pill.AddComponent<Placement>();
        counter.Wire(pill, canvas);
        return counter;
    }

    /// The change text of `amount`: "+$20", "-$100".
    [[nodiscard]] static std::string ChangeText(int amount);

    /// Shows the text with the current money.
    void Activate();
    /// Hides the text.
    void Deactivate();

protected:
    void OnCreate() override;

    [[nodiscard]] virtual std::span<const std::string_view> ActivateEvents() const = 0;
    [[nodiscard]] virtual std::span<const std::string_view> DeactivateEvents() const { return {}; }

private:
    void Wire(engine::SceneObject& pill, engine::Canvas& canvas);
    void OnSetMoney(int money);
    void OnMoneyAmountChanged(int total, int amount);
    void StartCountUp(int start, int end);
    engine::Routine CountUp(int start, int end);
    void ShowAmount(int amount);
    [[nodiscard]] bool ParentCanvasShown() const;

    std::unique_ptr<ObjectPool<UIAttributeChangeText>> m_AttributeChangePool;
    engine::RoutineHandle m_CoinIncreaseRoutine;
    std::vector<EventSubscription> m_Subscriptions;
};

/// The HUD's count: shown while a stage is fought, hidden under the inventory and cinematics.
class UIHUDMoneyCounter final : public UIMoneyCounter {
protected:
    [[nodiscard]] std::span<const std::string_view> ActivateEvents() const override;
    [[nodiscard]] std::span<const std::string_view> DeactivateEvents() const override;
};

/// The map menu's count.
class UIMenuMoneyCounter final : public UIMoneyCounter {
protected:
    [[nodiscard]] std::span<const std::string_view> ActivateEvents() const override;
};

/// The inventory's count: shown while it is open and on the map.
class UIInventoryMoneyCounter final : public UIMoneyCounter {
protected:
    [[nodiscard]] std::span<const std::string_view> ActivateEvents() const override;
    [[nodiscard]] std::span<const std::string_view> DeactivateEvents() const override;
};

} // namespace bulwark
