#pragma once

#include "core/ButtonTriggerType.h"
#include "core/EventSubscription.h"
#include "core/ManagerBase.h"

#include <map>
#include <string>
#include <vector>

namespace bulwark {

/// Turns the input buttons' events into action events: a click raises its action once, a held
/// button raises its action every frame of play. A manager of the loading protocol.
class CommandManager final : public ManagerBase {
public:
    /// Handler of the button events: DOWN holds `actionCode`, UP releases it, CLICK raises it once.
    void TriggerInput(const std::string& actionCode, ButtonTriggerType triggerType);
    /// Releases every action.
    void ResetStatus();
    /// Whether `actionCode` is held (false when unknown).
    [[nodiscard]] bool IsHeld(const std::string& actionCode) const;

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::map<std::string, bool, std::less<>> m_InputStatus;
    std::vector<EventSubscription> m_ButtonSubscriptions; ///< one per input button event
};

} // namespace bulwark
