#include "services/AdService.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/AdEvents.h"

#include "engine/platform/Log.h"

#include <string>
#include <utility>

namespace bulwark {

std::string_view ToString(AdResult result) noexcept {
    switch (result) {
    case AdResult::WATCHED: return "WATCHED";
    case AdResult::SKIPPED: return "SKIPPED";
    case AdResult::UNAVAILABLE: return "UNAVAILABLE";
    }
    return "UNAVAILABLE";
}

void RequestRewardedAd(std::string_view placement, AdService::Callback onFinished) {
    AdService* service = Managers::AdService.Get();
    if (service == nullptr || !service->IsAdReady()) {
        engine::Log::Warning("No advert can be shown for \"{}\"", placement);
        if (onFinished) {
            onFinished(AdResult::UNAVAILABLE);
        }
        return;
    }
    // Every advert goes through here, so this is the one place that tells the rest of the game that
    // one paid, after the caller has given its reward.
    service->ShowRewardedAd(placement, [placement = std::string(placement),
                                        onFinished = std::move(onFinished)](AdResult result) {
        if (onFinished) {
            onFinished(result);
        }
        if (result == AdResult::WATCHED) {
            EventManager::NotifyEvent<std::string>(AdEvents::REWARDED_AD_WATCHED, placement);
        }
    });
}

} // namespace bulwark
