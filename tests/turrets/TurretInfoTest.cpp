/*
 * Loads turret entries from JSON into the static TurretInfo catalogue and checks what is derived
 * from them: display maxima, the store list, upgrade links and the messages for bad data. The
 * early tests write small temporary catalogues, and the last two read the shipped assets. A lookup
 * such as Find or dict reads the files when the cache is empty, so a test must clear the cache
 * before it changes the files and looks anything up. The purchase test follows one turret from its
 * confirmation request through the events that a confirmed purchase raises.
 */
#include "turrets/TurretData.h"
#include "turrets/TurretInfo.h"

#include "core/EventManager.h"
#include "core/EventSubscription.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"

#include "engine/resources/ResourceError.h"

#include "weapons/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fills in every field with a value the loader accepts, so a test changes just the field it
// probes. The sell price is an integer half: a cost of 1 gives 0. DISCRETE needs no fireClips,
// whereas switching to CONTINUOUS without adding a clip is an error.
nlohmann::json Entry(int id, const std::string& type, const std::string& level, int cost) {
    return {{"turretName", "T" + std::to_string(id)},
            {"turretID", id},
            {"turretType", type},
            {"turretLevel", level},
            {"fireType", "DISCRETE"},
            {"damage", 10},
            {"bulletPerFire", 1},
            {"attackSpeed", 1.0},
            {"attackRange", 20.0},
            {"accuracy", 0.5},
            {"cost", cost},
            {"sellPrice", cost / 2},
            {"fireModel", "GunRay"},
            {"mesh", "Turrets/AutomaticGun"},
            {"material", "Turrets/Level1"},
            {"icon", "turret_gun"},
            {"muzzlePosition", {0.0, 1.0, 1.0}},
            {"platformMesh", "Turrets/Platform"},
            {"platformMaterial", "Turrets/Level1"}};
}

class TurretCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { TurretInfo::ClearCacheForTesting(); }
    // Runs before m_Catalogue is destroyed, so no entries read from the temporary files stay
    // cached for the next test.
    void TearDown() override { TurretInfo::ClearCacheForTesting(); }

    // The file name comes from the id, so two entries with the same id would share one file; the
    // repeated-id case below therefore names its files itself.
    void Write(const nlohmann::json& entry) { m_Catalogue.Write("Turrets", "T" + entry["turretID"].dump(), entry); }

    test::TempCatalogue m_Catalogue;
};

TEST_F(TurretCatalogueTest, MaximaTruncateSpeedAndRangeAndShowAccuracyInHundredths) {
    auto slow = Entry(0, "AUTOMATIC_GUN", "ONE", 100);
    slow["accuracy"] = 0.6;
    slow["attackSpeed"] = 2.5;
    slow["attackRange"] = 30.7;
    auto precise = Entry(1, "AUTOMATIC_CANNON", "ONE", 200);
    precise["accuracy"] = 0.85;
    precise["damage"] = 90;
    Write(slow);
    Write(precise);

    TurretInfo::PrepareCatalogue();
    // Each maximum is taken on its own: damage 90 and accuracy 85 come from the cannon, speed 2
    // (from 2.5) and range 30 (from 30.7) from the gun.
    EXPECT_EQ(TurretInfo::MaxOfAll(), (TurretInfo::MaxValues{90, 2, 85, 30}));
    TurretInfo& gun = *TurretInfo::Find(0);
    // Passing false measures the gun against the whole catalogue, hence damage 10 of 90; passing
    // true measures it against its own turret type.
    EXPECT_THAT(gun.DisplayDatas(false),
                ElementsAre(StoreInfo::DisplayData{"Damage", 10, 90}, StoreInfo::DisplayData{"Speed", 2, 2},
                            StoreInfo::DisplayData{"Accuracy", 60, 85}, StoreInfo::DisplayData{"Range", 30, 30}));
    // Within its own type the gun is the best at everything.
    EXPECT_THAT(gun.DisplayDatas(true),
                ElementsAre(StoreInfo::DisplayData{"Damage", 10, 10}, StoreInfo::DisplayData{"Speed", 2, 2},
                            StoreInfo::DisplayData{"Accuracy", 60, 60}, StoreInfo::DisplayData{"Range", 30, 30}));
}

TEST_F(TurretCatalogueTest, StoreSellsOnlyFirstLevelsCheapestFirstKeepingTies) {
    // Costs least of the four, so it would come first if the store did not leave out levels above
    // ONE.
    auto cheapUpgrade = Entry(4, "AUTOMATIC_GUN", "TWO", 10);
    Write(Entry(0, "AUTOMATIC_GUN", "ONE", 500));
    Write(Entry(1, "AUTOMATIC_CANNON", "ONE", 300));
    Write(Entry(2, "PROPELLED_GUN", "ONE", 500));
    Write(cheapUpgrade);

    std::vector<int> ids;
    for (const StoreInfo* info : TurretInfo::Find(0)->StoreInfos()) {
        ids.push_back(info->ID());
    }
    // Turret 1 costs 300 and leads; 0 and 2 both cost 500 and keep their relative order.
    EXPECT_THAT(ids, ElementsAre(1, 0, 2));
}

TEST_F(TurretCatalogueTest, UpgradeChainLinksTheNextLevel) {
    auto first = Entry(0, "ROCKET", "ONE", 100);
    // The JSON holds the target's id. Loading turns it into a pointer to the catalogue's own
    // entry, which is why the checks compare addresses.
    first["upgradeTargetInfo"] = 4;
    Write(first);
    Write(Entry(4, "ROCKET", "TWO", 150));

    TurretInfo& one = *TurretInfo::Find(0);
    ASSERT_EQ(one.upgradeTargetInfo, TurretInfo::Find(4));
    EXPECT_EQ(one.UpgradeableForm(), TurretInfo::Find(4));
    EXPECT_EQ(TurretInfo::Find(4)->upgradeTargetInfo, nullptr);
}

TEST(TurretCatalogueErrors, BadCataloguesAreRefusedNamingFileAndField) {
    // Takes the entry by value and returns the changed copy, so a case can be written as one
    // expression in the table.
    const auto upgradeTo = [](nlohmann::json entry, int target) {
        entry["upgradeTargetInfo"] = target;
        return entry;
    };
    const auto with = [](nlohmann::json entry, const char* field, nlohmann::json value) {
        entry[field] = std::move(value);
        return entry;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, nlohmann::json>> files;
        // Matched as a substring, so a case may give just the telling part of the message.
        const char* message;
    };
    const std::vector<Case> cases = {
        {"repeated id", {{"A", Entry(3, "ROCKET", "ONE", 1)}, {"B", Entry(3, "ROCKET", "ONE", 1)}},
         "B.json: turretID: 3 is already the id of"},
        {"unknown upgrade", {{"A", upgradeTo(Entry(0, "ROCKET", "ONE", 1), 9)}},
         "A.json: upgradeTargetInfo: no turret has the id 9"},
        {"upgrade skips a level",
         {{"A", upgradeTo(Entry(0, "ROCKET", "ONE", 1), 8)}, {"B", Entry(8, "ROCKET", "THREE", 1)}},
         "A.json: upgradeTargetInfo: T8 is not the next level of the same turret type"},
        {"upgrade to another type",
         {{"A", upgradeTo(Entry(0, "ROCKET", "ONE", 1), 4)}, {"B", Entry(4, "AUTOMATIC_GUN", "TWO", 1)}},
         "is not the next level of the same turret type"},
        {"zero attack speed", {{"A", with(Entry(0, "ROCKET", "ONE", 1), "attackSpeed", 0.0)}},
         "A.json: attackSpeed: must be above 0"},
        {"accuracy above one", {{"A", with(Entry(0, "ROCKET", "ONE", 1), "accuracy", 1.5)}},
         "A.json: accuracy: must be a fraction from 0 to 1"},
        {"no bullets", {{"A", with(Entry(0, "ROCKET", "ONE", 1), "bulletPerFire", 0)}},
         "A.json: bulletPerFire: must be at least 1"},
        {"continuous without a clip", {{"A", with(Entry(0, "AUTOMATIC_GUN", "ONE", 1), "fireType", "CONTINUOUS")}},
         "A.json: fireClips:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempCatalogue catalogue;
        // Without this, dict() would return what an earlier load had cached and the files written
        // for this case would go unread.
        TurretInfo::ClearCacheForTesting();
        for (const auto& [name, body] : c.files) {
            catalogue.Write("Turrets", name, body);
        }
        try {
            // The load happens inside this call; the result is of no interest, as a refusal
            // arrives as a ResourceError.
            static_cast<void>(TurretInfo::dict());
            ADD_FAILURE() << "the catalogue loaded";
        } catch (const engine::ResourceError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        TurretInfo::ClearCacheForTesting();
    }
}

// The shipped catalogue, read afresh.
void UseGameAssets() {
    // The root is set before the caches are emptied, so whatever is read next comes from the
    // shipped assets and not from a test's temporary files.
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Resources::ClearCache();
    TurretInfo::ClearCacheForTesting();
}

TEST(TurretPurchase, ConfirmedPurchaseAnnouncesTheTurretThenMovesToPlacement) {
    UseGameAssets();
    TurretInfo& gun = *TurretInfo::Find(0);
    std::vector<std::string> raised;
    std::function<void()> confirm;
    const auto onConfirmation = [&](StoreInfo& info, std::function<void()> callback) {
        raised.push_back("confirm " + std::to_string(info.ID()));
        // Keeps the callback instead of running it, so the test can show that nothing beyond the
        // request is raised until the player confirms.
        confirm = std::move(callback);
    };
    const auto onPurchased = [&](TurretInfo& info) { raised.push_back("purchased " + std::to_string(info.turretID)); };
    const auto onComplete = [&] { raised.push_back("complete"); };
    const auto onWindow = [&](std::string window) { raised.push_back("window " + window); };
    // Declared after raised and confirm, which the listeners capture by reference, so the
    // subscriptions are destroyed before them.
    const EventSubscription subscriptions[] = {
        EventManager::Subscribe<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION,
                                                                    onConfirmation),
        EventManager::Subscribe<TurretInfo&>(TurretEvents::TURRET_PURCHASED, onPurchased),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE, onComplete),
        EventManager::Subscribe<std::string>(UIEvents::UI_WINDOW_TRANSITION, onWindow),
    };

    gun.TurretPurchaseCallback();
    EXPECT_THAT(raised, ElementsAre("confirm 0"));
    // Calling an empty std::function would throw, so the test stops here if no callback arrived.
    ASSERT_TRUE(confirm);
    confirm();
    EXPECT_THAT(raised, ElementsAre("confirm 0", "purchased 0", "complete", "window TURRET_PLACEMENT_WINDOW"));
}

TEST(TurretCatalogue, ShippedCatalogueHasFourTurretsOfFiveLevelsEachWorthItsPrice) {
    UseGameAssets();
    const auto& store = TurretInfo::Find(0)->StoreInfos();
    ASSERT_EQ(store.size(), 4U);
    for (StoreInfo* entry : store) {
        auto* info = static_cast<TurretInfo*>(entry);
        SCOPED_TRACE(info->turretName);
        int invested = 0;
        int levels = 0;
        float previousPower = 0.0f;
        // Walks from the first level along the upgrade links to the null that ends the chain;
        // invested grows by the cost of each level passed.
        for (TurretInfo* level = info; level != nullptr; level = level->upgradeTargetInfo) {
            invested += level->cost;
            ++levels;
            EXPECT_EQ(level->isUpgradeable, level->upgradeTargetInfo != nullptr);
            // Selling never pays back more than was spent on the way up.
            EXPECT_LT(level->sellPrice, invested);
            const float power = static_cast<float>(level->damage * level->bulletPerFire) * level->attackSpeed;
            // Allows a level to be just under 1% weaker than the one before: after a power of 100
            // the next must exceed 99. The first level is compared with 0, so it must do some
            // damage.
            EXPECT_GT(power, previousPower * 0.99f) << level->turretName;
            previousPower = power;
            // Compared with the first level and not the previous one, so a dip between later
            // levels would pass.
            EXPECT_GE(level->attackRange, info->attackRange);
        }
        EXPECT_EQ(levels, 5);
    }
}

} // namespace
} // namespace bulwark
