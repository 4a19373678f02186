#pragma once

#include <functional>

namespace bulwark {

class WeaponInfo;

/// The ad button of a store view (an option of the purchase window, a row of the item panel):
/// shows a rewarded advert toward `info`'s ad-based purchase method. A watched advert counts
/// (`AdBasedPurchase::WatchAd`): the one that completes the count buys the weapon and runs
/// `onPurchased`; then `onCounted(purchased)` runs and a save is asked for, so the count outlives
/// a quit. A skipped or unavailable advert counts nothing and runs neither, and so does one that
/// ends after the entry's purchase method was replaced (a new game began meanwhile).
void WatchAdForPurchase(WeaponInfo& info, std::function<void()> onPurchased,
                        std::function<void(bool purchased)> onCounted);

} // namespace bulwark
