/*
 * Pays money by raising a coin-flight event with the claim's two screen points and the amount; no
 * balance is changed here.
 */
#include "progression/MoneyPrize.h"

#include "core/CoinSpawnData.h"
#include "core/EventManager.h"
#include "core/events/UIEvents.h"

namespace bulwark {

void MoneyPrize::Claim(const PrizeClaimPoints& at) {
    EventManager::NotifyEvent<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION,
                                             CoinSpawnData{at.source, at.destination, amount});
}

void MoneyPrize::FillOne(IPrizeDisplay& display, int index) const {
    display.FillPrizeSlot(index, PrizeLook{moneySprite, GetAmountInString(), amount > 1});
}

void MoneyPrize::ReadFields(const engine::JsonReader& reader) {
    // The base reads the amount, which must be present and above 0.
    Prize::ReadFields(reader);
    moneySprite = reader.Required<std::string>("moneySprite");
}

} // namespace bulwark
