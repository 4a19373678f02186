/*
 * Pays and draws a bundle of prizes by handing each call on to the children; ReadFields refuses a
 * bundle without any.
 */
#include "progression/CompositePrize.h"

namespace bulwark {

void CompositePrize::Claim(const PrizeClaimPoints& at) {
    for (const auto& prize : prizes) {
        prize->Claim(at);
    }
}

void CompositePrize::UpdateGraphic(IPrizeDisplay& display) const {
    const int count = static_cast<int>(prizes.size());
    // With 2 children and 4 slots this hides slots 2 and 3; the loop below fills 0 and 1.
    for (int slot = count; slot < display.PrizeSlotCount(); ++slot) {
        display.HidePrizeSlot(slot);
    }
    for (int index = 0; index < count; ++index) {
        prizes[static_cast<std::size_t>(index)]->FillOne(display, index);
    }
}

void CompositePrize::ReadFields(const engine::JsonReader& reader) {
    prizes = reader.Required<std::vector<std::shared_ptr<Prize>>>("prizes");
    if (prizes.empty()) {
        reader.Fail("prizes", "needs at least one prize");
    }
}

} // namespace bulwark
