#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace bulwark {

/// A plain on-screen count of the money (`EconomyManager::CurrentMoney`), updated when it changes.
/// Stands in for the HUD's animated counters.
class UIPlainMoneyCounter final : public engine::Component {
public:
    engine::Handle<engine::Text> m_CoinText;

protected:
    void OnFrame() override;

private:
    long long m_Shown = -1;
};

} // namespace bulwark
