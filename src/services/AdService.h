#pragma once

#include <functional>
#include <string_view>

namespace bulwark {

/// How a rewarded advert ended. Only WATCHED earns its reward.
enum class AdResult { WATCHED, SKIPPED, UNAVAILABLE };

/// "WATCHED", "SKIPPED", "UNAVAILABLE".
[[nodiscard]] std::string_view ToString(AdResult result) noexcept;

/// Shows rewarded adverts. The game asks for one and hears how it ended exactly once. A backend
/// (the local sponsor card, or a network's) publishes itself as `Managers::AdService` when it is
/// created; without one no advert is available.
class AdService {
public:
    using Callback = std::function<void(AdResult)>;

    virtual ~AdService() = default;

    /// An advert can be shown now (none is showing, the backend has one to show).
    [[nodiscard]] virtual bool IsAdReady() const = 0;
    /// Shows an advert for `placement` (a short name for logs and analytics: "weapon_purchase",
    /// "second_chance"). `onFinished` runs once, when the advert ends, or at once with UNAVAILABLE
    /// when none can be shown.
    virtual void ShowRewardedAd(std::string_view placement, Callback onFinished) = 0;

protected:
    AdService() = default;
};

/// Asks the published backend for an advert. Without a ready backend, logs it and answers
/// UNAVAILABLE at once, so a caller always hears back. A watched advert raises
/// "REWARDED_AD_WATCHED" with `placement` once `onFinished` has run.
void RequestRewardedAd(std::string_view placement, AdService::Callback onFinished);

} // namespace bulwark
