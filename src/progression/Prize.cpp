/*
 * Builds prizes from JSON and holds the display steps they share. Create picks the class from
 * "type", then the virtual ReadFields fills and checks it before it is handed out; UpdateGraphic
 * draws it through the virtual FillOne.
 */
#include "progression/Prize.h"

#include "progression/CompositePrize.h"
#include "progression/ItemPrize.h"
#include "progression/MoneyPrize.h"

namespace bulwark {

Prize::~Prize() = default;

std::shared_ptr<Prize> Prize::Create(const engine::JsonReader& reader) {
    const auto type = reader.Required<std::string>("type");
    std::shared_ptr<Prize> prize;
    if (type == "MoneyPrize") {
        prize = std::make_shared<MoneyPrize>();
    } else if (type == "ItemPrize") {
        prize = std::make_shared<ItemPrize>();
    } else if (type == "CompositePrize") {
        prize = std::make_shared<CompositePrize>();
    } else {
        reader.Fail("type", "unknown prize type \"" + type + "\" (expected MoneyPrize, ItemPrize or CompositePrize)");
    }
    prize->ReadFields(reader);
    return prize;
}

void Prize::UpdateGraphic(IPrizeDisplay& display) const {
    // Slot 0 is left out because FillOne takes it below; a display with one slot hides nothing.
    for (int slot = 1; slot < display.PrizeSlotCount(); ++slot) {
        display.HidePrizeSlot(slot);
    }
    FillOne(display, 0);
}

void Prize::FillOne(IPrizeDisplay& /*display*/, int /*index*/) const {}

const std::string& Prize::GetAmountInString() const {
    // Empty means not computed yet; once the text is cached, a later change of `amount` does not
    // alter it.
    if (amountInString.empty()) {
        amountInString = std::to_string(amount);
    }
    return amountInString;
}

void Prize::ReadFields(const engine::JsonReader& reader) {
    amount = reader.Required<std::int32_t>("amount");
    if (amount <= 0) {
        reader.Fail("amount", "must be above 0");
    }
}

} // namespace bulwark
