#include "services/AdService.h"

#include "core/Managers.h"

#include "engine/platform/Log.h"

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
    service->ShowRewardedAd(placement, std::move(onFinished));
}

} // namespace bulwark
