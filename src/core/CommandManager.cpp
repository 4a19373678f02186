/*
 * Keeps a held flag per action and turns it into events. Button events reach TriggerInput through
 * the subscriptions made in Init; DOWN and UP only change the flag, which OnFrame reads to raise
 * the held actions, while CLICK raises its action at once and leaves the flag alone.
 */
#include "core/CommandManager.h"

#include "core/ConstantValues.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/events/InputButtonEvents.h"
#include "core/events/InputEvents.h"

#include "mission/MissionManager.h"

#include "engine/platform/Log.h"

#include <vector>

namespace bulwark {

engine::Routine CommandManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // A repeated Init must not subscribe again, or one click would raise its action twice.
    if (m_ButtonSubscriptions.empty()) {
        const auto& names = GetConstantValues<InputButtonEvents>();
        m_ButtonSubscriptions.reserve(std::size(names));
        for (const std::string_view name : names) {
            m_ButtonSubscriptions.push_back(EventManager::Subscribe(name, this, &CommandManager::TriggerInput));
        }
    }
    // Also releases these actions if they were held before a repeated Init.
    for (const std::string_view name : GetConstantValues<InputEvents>()) {
        m_InputStatus.insert_or_assign(std::string(name), false);
    }
    co_await engine::NextFrame();
    engine::Log::Info("Command Manager Started");
    m_Status = ManagerStatus::STARTED;
}

std::any CommandManager::GetData() { throw NotImplementedError("CommandManager::GetData"); }

engine::Routine CommandManager::UpdateData(std::any /*data*/) {
    throw NotImplementedError("CommandManager::UpdateData");
}

void CommandManager::TriggerInput(const std::string& actionCode, ButtonTriggerType triggerType) {
    switch (triggerType) {
    case ButtonTriggerType::DOWN: m_InputStatus.insert_or_assign(actionCode, true); break;
    case ButtonTriggerType::UP: m_InputStatus.insert_or_assign(actionCode, false); break;
    case ButtonTriggerType::CLICK: EventManager::NotifyEvent(actionCode); break;
    case ButtonTriggerType::COUNT: break;
    }
}

void CommandManager::ResetStatus() {
    for (auto& [name, held] : m_InputStatus) {
        held = false;
    }
}

bool CommandManager::IsHeld(const std::string& actionCode) const {
    const auto found = m_InputStatus.find(actionCode);
    return found != m_InputStatus.end() && found->second;
}

void CommandManager::OnFrame() {
    const bulwark::MissionManager* mission = Managers::MissionManager.Get();
    // The flags survive a pause, so a button still held goes on raising its action afterwards.
    // Without a mission manager, play counts as not paused.
    if (mission != nullptr && mission->IsPaused()) {
        return;
    }
    // Listeners may press or release buttons: raise over the actions held when the frame began.
    std::vector<std::string> held;
    for (const auto& [name, isHeld] : m_InputStatus) {
        if (isHeld) {
            held.push_back(name);
        }
    }
    // If the listener of one action releases another in this list, the other is still raised this
    // frame.
    for (const std::string& name : held) {
        EventManager::NotifyEvent(name);
    }
}

// The handlers were registered with `this`, so they must go before the object does. The emptied
// list also lets a later Init subscribe again.
void CommandManager::OnDestroy() { m_ButtonSubscriptions.clear(); }

} // namespace bulwark
