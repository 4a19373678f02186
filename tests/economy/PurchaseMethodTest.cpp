/*
 * Checks how the coin-and-ad and the ad-only purchase methods price and complete a weapon
 * purchase. Each test builds a WeaponInfo with Entry and must then give it a purchase method
 * through InitPurchaseMethod or InitWithDefault before it asks for a cost or presses for ads. The
 * last ad and a confirmed coin purchase both end in an owned weapon and one run of the callback.
 * Tests that need the concrete method cast the one the entry holds.
 */
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "store/DefaultPurchaseMethod.h"
#include "store/OnlyAdPurchase.h"

#include <gtest/gtest.h>

#include <functional>

namespace bulwark {
namespace {

WeaponInfo Entry(int price, int ads, PurchaseMethodType type) {
    WeaponInfo info;
    info.id = 9;
    info.price = price;
    info.numberOfAdsNeeded = ads;
    info.purchaseMethodType = type;
    return info;
}

WeaponSaveData Watched(int ads, bool owned = false) {
    WeaponSaveData record;
    record.id = 9;
    record.numberOfAdsWatched = ads;
    record.isOwned = owned;
    return record;
}

// The share is rounded down before it comes off the price: one ad of 3 on 1000 is worth 333, which
// leaves 667, and two are worth 666, which leaves 334. With 0 ads needed the price stays at 999,
// so the count must not be divided by.
TEST(PurchaseMethods, EveryWatchedAdLowersTheCoinPriceByATruncatedShare) {
    struct Case {
        int price, needed, watched, cost;
    };
    const Case cases[] = {
        {1000, 4, 0, 1000}, {1000, 4, 1, 750}, {1000, 4, 2, 500}, {1000, 4, 3, 250},
        {1000, 3, 1, 667},  {1000, 3, 2, 334}, {999, 0, 0, 999},
    };
    for (const Case& c : cases) {
        WeaponInfo info = Entry(c.price, c.needed, PurchaseMethodType::COINAD);
        info.InitPurchaseMethod(Watched(c.watched));
        EXPECT_EQ(info.Cost(), c.cost) << c.price << " with " << c.watched << " of " << c.needed;
        EXPECT_EQ(info.NumberOfAdsWatched(), c.watched);
    }
}

TEST(PurchaseMethods, TheLastAdBuysACoinWeaponForNothing) {
    WeaponInfo info = Entry(1000, 4, PurchaseMethodType::COINAD);
    info.InitWithDefault();
    auto& method = dynamic_cast<DefaultPurchaseMethod&>(*info.GetPurchaseMethod());
    int completed = 0;
    int costAtCompletion = -1;
    // Reads the cost inside the callback, because a cost read after WatchAd returns could not show
    // whether the last ad was counted before or after the call.
    const auto done = [&] { ++completed, costAtCompletion = info.Cost(); };
    for (int press = 0; press < 3; ++press) {
        EXPECT_FALSE(method.WatchAd(done));
    }
    EXPECT_EQ(method.AdsLeftToPurchase(), 1);
    EXPECT_TRUE(method.WatchAd(done));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(costAtCompletion, 0) << "the count is complete before the callback";
    EXPECT_TRUE(info.IsOwned());
    EXPECT_EQ(method.AdsLeftToPurchase(), 0) << "owned: nothing left";
    std::string text = "x";
    // The text starts out non-empty, so the result proves that it was replaced and not appended
    // to.
    method.SetAdWatchText(text);
    EXPECT_EQ(text, "0");
}

TEST(PurchaseMethods, AnAdOnlyWeaponIsBoughtByItsLastPressAndCostsNoCoins) {
    WeaponInfo info = Entry(5000, 5, PurchaseMethodType::AD_ONLY);
    info.InitWithDefault();
    auto& method = dynamic_cast<OnlyAdPurchase&>(*info.GetPurchaseMethod());
    // The price of 5000 plays no part for this type.
    EXPECT_EQ(info.Cost(), 0);
    int completed = 0;
    for (int press = 0; press < 4; ++press) {
        EXPECT_FALSE(method.WatchAd([&] { ++completed; }));
    }
    EXPECT_EQ(method.AdsLeftToPurchase(), 1);
    EXPECT_FALSE(info.IsOwned());
    EXPECT_TRUE(method.WatchAd([&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(info.IsOwned());

    const auto window = method.WindowOptions();
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window[0].action, PurchaseMethod::Action::AD);
    EXPECT_FALSE(window[1].shown);
    const auto rows = method.ItemInfoRows();
    EXPECT_FALSE(rows[0].shown);
    EXPECT_TRUE(rows[1].shown);
}

TEST(PurchaseMethods, ACoinPurchaseIsConfirmedThroughThePopupRequest) {
    EventManager::ResetForTesting();
    WeaponInfo info = Entry(800, 2, PurchaseMethodType::COINAD);
    info.InitWithDefault();
    auto& method = dynamic_cast<DefaultPurchaseMethod&>(*info.GetPurchaseMethod());
    StoreInfo* asked = nullptr;
    std::function<void()> confirm;
    EventManager::AddListener<StoreInfo&, std::function<void()>>(
        UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION, &info, HandlerId{1},
        [&](StoreInfo& entry, const std::function<void()>& callback) {
            asked = &entry;
            confirm = callback;
        });
    int completed = 0;
    method.RequestCoinPurchase([&] { ++completed; });
    ASSERT_EQ(asked, &info);
    EXPECT_FALSE(info.IsOwned());
    confirm();
    EXPECT_TRUE(info.IsOwned());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(method.WindowOptions()[0].text, "800");
    EXPECT_FALSE(method.CanPayWithCoins()) << "no economy, no money";
    // The listener refers to locals of this test and must not stay registered once they are gone.
    EventManager::ResetForTesting();
}

TEST(PurchaseMethods, ASavedCountBeyondTheNeededAdsIsHeldToIt) {
    WeaponInfo info = Entry(1000, 4, PurchaseMethodType::COINAD);
    info.InitPurchaseMethod(Watched(9));
    EXPECT_EQ(info.NumberOfAdsWatched(), 4);
    EXPECT_EQ(info.Cost(), 0);
    // A negative count is priced like no ads at all: -3 must not push the cost above 1000.
    info.InitPurchaseMethod(Watched(-3));
    EXPECT_EQ(info.Cost(), 1000);
}

} // namespace
} // namespace bulwark
