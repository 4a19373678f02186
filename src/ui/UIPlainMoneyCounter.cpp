/*
 * Polls the money every frame but formats and writes the text only when the amount differs from
 * the last one shown.
 */
#include "ui/UIPlainMoneyCounter.h"

#include "core/Managers.h"
#include "economy/EconomyManager.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace bulwark {

void UIPlainMoneyCounter::OnFrame() {
    const EconomyManager* economy = Managers::EconomyManager.Get();
    engine::Text* text = m_CoinText.Get();
    if (economy == nullptr || text == nullptr) {
        return;
    }
    const long long money = economy->CurrentMoney();
    if (money != m_Shown) {
        // Recorded only once the text is known to exist, so a missing one loses no update.
        m_Shown = money;
        text->SetText(fmt::format("{}{}", m_Prefix, money));
    }
}

} // namespace bulwark
