/*
 * Ties a rewarded advert to a weapon's ad-based purchase method. The method's type is checked
 * before the advert is requested and again when the result arrives, and only a watched advert gets
 * as far as the count, the callbacks and the save request.
 */
#include "ui/UIAdPurchase.h"

#include "core/EventManager.h"
#include "core/events/SaveEvents.h"
#include "services/AdService.h"
#include "store/AdBasedPurchase.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"

#include <memory>

namespace bulwark {

void WatchAdForPurchase(WeaponInfo& info, std::function<void()> onPurchased,
                        std::function<void(bool purchased)> onCounted) {
    if (dynamic_cast<AdBasedPurchase*>(info.purchaseMethod.get()) == nullptr) {
        engine::Log::Warning("{} cannot be bought with adverts", info.Name());
        return;
    }
    // The advert ends frames later; the entry's method may have been rebuilt by then.
    std::weak_ptr<PurchaseMethod> watched = info.purchaseMethod;
    RequestRewardedAd("weapon_purchase", [watched, done = std::move(onPurchased),
                                          counted = std::move(onCounted)](AdResult result) {
        if (result != AdResult::WATCHED) {
            return;
        }
        const std::shared_ptr<PurchaseMethod> method = watched.lock();
        // If the method is gone, lock gives null and the cast of null is null too, so one test
        // covers both cases.
        auto* adBased = dynamic_cast<AdBasedPurchase*>(method.get());
        if (adBased == nullptr) {
            return;
        }
        const bool purchased = adBased->WatchAd(done);
        if (counted) {
            counted(purchased);
        }
        // Comes last, so the save request follows the new count and anything the callbacks
        // changed.
        EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
    });
}

} // namespace bulwark
