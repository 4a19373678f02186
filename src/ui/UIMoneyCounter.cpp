/*
 * Shows the money on a screen and animates its changes. OnCreate subscribes the counter to the
 * money events and to the activate and deactivate events its subclass names. A change on a shown
 * screen goes from OnMoneyAmountChanged to a pooled change text, whose callback starts CountUp; on
 * a hidden screen the total is written straight away. One routine handle is shared by all
 * count-ups, so a new one replaces the one before it.
 */
#include "ui/UIMoneyCounter.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/CinematicEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "ui/UIAttributeChangeText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace bulwark {

namespace {

// UI_INVENTORY_OPEN and UI_INVENTORY_CLOSE appear in opposite roles in the HUD and inventory
// tables, so the two counts swap as the inventory opens and closes. Changing one table usually
// means changing the other.
constexpr std::array<std::string_view, 3> HUD_ACTIVATE = {
    StageEvents::STAGE_STARTED, UIEvents::UI_INVENTORY_CLOSE, CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED};
constexpr std::array<std::string_view, 3> HUD_DEACTIVATE = {
    UIEvents::UI_INVENTORY_OPEN, MissionEvents::ABORT_GAME, CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED};
constexpr std::array<std::string_view, 3> MENU_ACTIVATE = {
    StageEvents::STAGE_STARTED, SceneEvents::MAIN_SCENE_LOAD_FINISHED, StageEvents::STAGE_END_ANIMATION_FINISHED};
constexpr std::array<std::string_view, 3> INVENTORY_ACTIVATE = {
    UIEvents::UI_INVENTORY_OPEN, SceneEvents::MAIN_SCENE_LOAD_FINISHED, MissionEvents::ABORT_GAME};
constexpr std::array<std::string_view, 1> INVENTORY_DEACTIVATE = {UIEvents::UI_INVENTORY_CLOSE};

} // namespace

std::string UIMoneyCounter::ChangeText(int amount) {
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in int. Zero takes the minus sign: "-$0".
    const std::string magnitude = std::to_string(std::abs(static_cast<long long>(amount)));
    return (amount > 0 ? "+$" : "-$") + magnitude;
}

// A pill without an "Amount" child leaves m_CoinText unset, and the methods that write or toggle
// the text then skip it.
void UIMoneyCounter::Wire(engine::SceneObject& pill, engine::Canvas& canvas) {
    if (engine::SceneObject* amount = pill.Find("Amount")) {
        m_CoinText = amount->GetComponent<engine::Text>();
    }
    m_AdditionTransform = &pill;
    m_ParentCanvas = &canvas;
}

void UIMoneyCounter::OnCreate() {
    if (MathUtils::ShouldDisable(m_IsForTablet)) {
        return; // the other device class's variant does nothing
    }
    // Subscribed for every placement, so even one with no deactivate events of its own hides when
    // a scene load starts.
    m_Subscriptions.push_back(EventManager::Subscribe<>(SceneEvents::SCENE_LOAD_STARTED, [this] { Deactivate(); }));
    m_AttributeChangePool = std::make_unique<ObjectPool<UIAttributeChangeText>>(
        m_AttributeChangeEffectPoolSize, m_AdditionTransform.Get(), &UIAttributeChangeText::Build);
    m_Subscriptions.push_back(
        EventManager::Subscribe(EconomyEvents::MONEY_AMOUNT_CHANGED, this, &UIMoneyCounter::OnMoneyAmountChanged));
    m_Subscriptions.push_back(EventManager::Subscribe(EconomyEvents::SET_MONEY, this, &UIMoneyCounter::OnSetMoney));
    for (const std::string_view name : ActivateEvents()) {
        m_Subscriptions.push_back(EventManager::Subscribe<>(name, [this] { Activate(); }));
    }
    for (const std::string_view name : DeactivateEvents()) {
        m_Subscriptions.push_back(EventManager::Subscribe<>(name, [this] { Deactivate(); }));
    }
}

void UIMoneyCounter::Activate() {
    if (engine::Text* text = m_CoinText.Get()) {
        text->SetEnabled(true);
    }
    // The money is read afresh, so the text doesn't depend on what it last showed while hidden.
    if (const EconomyManager* economy = Managers::EconomyManager.Get()) {
        ShowAmount(economy->CurrentMoney());
    }
}

void UIMoneyCounter::Deactivate() {
    if (engine::Text* text = m_CoinText.Get()) {
        text->SetEnabled(false);
    }
}

void UIMoneyCounter::OnSetMoney(int money) { ShowAmount(money); }

void UIMoneyCounter::OnMoneyAmountChanged(int total, int amount) {
    if (!ParentCanvasShown() || !m_AttributeChangePool) {
        // A count-up still running would overwrite the total at its next step, so it is stopped
        // first.
        StopRoutine(m_CoinIncreaseRoutine);
        ShowAmount(total);
        return;
    }
    // The callback holds a handle instead of `this`, because the counter may be gone when it runs.
    // The start value is worked back from the total: total 120 and amount 20 count from 100 to
    // 120, and total 80 and amount -20 from 100 down to 80.
    const engine::Handle<UIMoneyCounter> self(*this);
    m_AttributeChangePool->GetItem().Show(ChangeText(amount), amount > 0, [self, total, amount] {
        if (UIMoneyCounter* counter = self.Get()) {
            counter->StartCountUp(total - amount, total);
        }
    });
}

void UIMoneyCounter::StartCountUp(int start, int end) {
    // Two routines writing to the same text would make the number flicker between them.
    StopRoutine(m_CoinIncreaseRoutine);
    m_CoinIncreaseRoutine = StartRoutine(CountUp(start, end));
}

// The first step shows before any wait. With the defaults of 0.5 s and 15 steps the interval is
// about 0.033 s, and counting from 100 to 130 has a span of 30, giving 102, 104, 106 and so on. A
// step count or time of zero or less skips the loop and goes straight to the end value.
engine::Routine UIMoneyCounter::CountUp(int start, int end) {
    if (m_StepCount > 0 && m_RoutineCompleteTime > 0.0f) {
        const float interval = m_RoutineCompleteTime / static_cast<float>(m_StepCount);
        // The span is taken in double, so the difference of two distant ints can't overflow.
        const double span = static_cast<double>(end) - static_cast<double>(start);
        int step = 1;
        for (float elapsed = 0.0f; elapsed < m_RoutineCompleteTime; elapsed += interval, ++step) {
            ShowAmount(static_cast<int>(std::trunc(start + step * span / m_StepCount)));
            co_await engine::WaitForSecondsRealtime(interval);
        }
    }
    // Written outside the loop so that the count ends on the exact total whatever the rounding of
    // the steps.
    ShowAmount(end);
}

void UIMoneyCounter::ShowAmount(int amount) {
    if (engine::Text* text = m_CoinText.Get()) {
        text->SetText(std::to_string(amount));
    }
}

// A counter with no canvas counts as hidden, as does one whose own object is inactive under an
// enabled canvas.
bool UIMoneyCounter::ParentCanvasShown() const {
    const engine::Canvas* canvas = m_ParentCanvas.Get();
    return canvas != nullptr && canvas->Enabled() && GetSceneObject().ActiveInHierarchy();
}

// The spans point into the constant tables above, which live as long as the program, so callers
// may keep them.
std::span<const std::string_view> UIHUDMoneyCounter::ActivateEvents() const { return HUD_ACTIVATE; }
std::span<const std::string_view> UIHUDMoneyCounter::DeactivateEvents() const { return HUD_DEACTIVATE; }
std::span<const std::string_view> UIMenuMoneyCounter::ActivateEvents() const { return MENU_ACTIVATE; }
std::span<const std::string_view> UIInventoryMoneyCounter::ActivateEvents() const { return INVENTORY_ACTIVATE; }
std::span<const std::string_view> UIInventoryMoneyCounter::DeactivateEvents() const { return INVENTORY_DEACTIVATE; }

} // namespace bulwark
