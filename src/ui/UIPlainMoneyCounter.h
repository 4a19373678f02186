#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Text;
}

namespace bulwark {

/// A plain on-screen count of the money (`EconomyManager::CurrentMoney`), updated when it changes.
/// Stands in for the HUD's animated counters.
class UIPlainMoneyCounter final : public engine::Component {
public:
    engine::Handle<engine::Text> m_CoinText;
    /// Shown before the amount; empty where a coin picture stands beside the text.
    std::string m_Prefix = "$ ";

protected:
    void OnFrame() override;

private:
    long long m_Shown = -1;
};

} // namespace bulwark
