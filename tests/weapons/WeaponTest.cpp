/*
 * Drives weapons through their firing, aiming and reloading cycle on a stepped clock, then checks
 * attachments, saving and trace output. Game time moves only when a test calls Step, so each shot
 * can be placed before, at or after the next fire time. A weapon works on the catalogue entry it
 * was built from, so attachments changed through the weapon are read back from the entry, and each
 * test keeps that entry alive longer than the weapon.
 */
#include "weapons/AutomaticWeapon.h"
#include "weapons/SingleShotWeapon.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/InputEvents.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bulwark {
namespace {

// 1/16 s frames and an interval of 1/8 s are exact in binary, so "exactly at the next fire time" is
// really exact.
constexpr float FRAME = 1.0f / 16.0f;

// Makes an entry with four slots that accept 10 to 13, with nothing mounted or bought. The unlock
// mark starts set so that a test can see construction clear it. At the default interval of 0.125 s
// a shot spans two frames.
WeaponInfo MakeInfo(WeaponType type, float interval = 0.125f, int magazine = 5) {
    WeaponInfo info;
    info.id = 3;
    info.weaponName = "Test";
    info.weaponType = type;
    info.weaponFiringRate = interval;
    info.bulletCount = magazine;
    info.supportedAttachmentIDs = {10, 11, 12, 13};
    info.defaultPluggablePartIds = {-1, -1, -1, -1};
    info.isPurchasedAttachmentIDs = {false, false, false, false};
    info.hasUnlockedIndicator = true;
    return info;
}

class WeaponCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Listeners are cleared first, so that the aim command count starts from this fixture's
        // listener alone.
        EventManager::ResetForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->Step(FRAME); // game time moves off 0
        EventManager::AddListener(InputEvents::AIM_COMMAND, this, HandlerId{1}, [this] { ++m_AimCommands; });
    }
    void TearDown() override {
        // The engine goes before the events are reset, the reverse of the order in SetUp.
        m_Engine.reset();
        EventManager::ResetForTesting();
    }

    // The character's fire command while the trigger is held: start the burst, then fire if allowed.
    bool Trigger(Weapon& weapon) {
        // CanFire is asked first, so a refused pull changes nothing. PreFire opens a burst once;
        // while the trigger stays held, Firing() is true and further shots skip it. Callers
        // release the trigger themselves with PostFire or EndFire.
        if (!weapon.CanFire()) {
            return false;
        }
        if (!weapon.Firing()) {
            weapon.PreFire();
        }
        weapon.FireWeapon();
        return true;
    }

    std::unique_ptr<engine::Engine> m_Engine;
    int m_AimCommands = 0;
};

TEST_F(WeaponCycleTest, FactoryPicksTheRuntimeClassAndConstructionClearsTheUnlockMark) {
    WeaponInfo automatic = MakeInfo(WeaponType::AUTOMATIC);
    WeaponInfo single = MakeInfo(WeaponType::SINGLE);
    WeaponInfo other = MakeInfo(WeaponType::COUNT);
    const auto a = WeaponFactory::CreateWeapon(automatic);
    const auto s = WeaponFactory::CreateWeapon(single);
    EXPECT_NE(dynamic_cast<AutomaticWeapon*>(a.get()), nullptr);
    EXPECT_NE(dynamic_cast<SingleShotWeapon*>(s.get()), nullptr);
    // A type without a runtime class gives a null pointer instead of an exception.
    EXPECT_EQ(WeaponFactory::CreateWeapon(other), nullptr);
    EXPECT_FALSE(automatic.hasUnlockedIndicator);
    EXPECT_EQ(a->RemainingBulletCount(), 5);
}

TEST_F(WeaponCycleTest, SingleShotFiresOncePerPressHoweverLongItIsHeld) {
    WeaponInfo info = MakeInfo(WeaponType::SINGLE, 0.125f, 30);
    SingleShotWeapon weapon(info);
    int shots = 0;
    // 48 frames of 1/16 s, which is 24 times the interval, so the interval cannot be what holds
    // back a second shot.
    for (int frame = 0; frame < 48; ++frame) { // three seconds held
        shots += Trigger(weapon) ? 1 : 0;
        m_Engine->Step(FRAME);
    }
    EXPECT_EQ(shots, 1);
    weapon.PostFire(); // released
    EXPECT_TRUE(Trigger(weapon)) << "pressed again, the interval long past";
    weapon.PostFire();
    // No frame passes between the two presses, so this time the interval refuses the shot and not
    // a held trigger.
    EXPECT_FALSE(Trigger(weapon)) << "pressed again within the interval";
}

TEST_F(WeaponCycleTest, AutomaticFiresAtTheIntervalAndRefusesExactlyAtTheNextFireTime) {
    WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC, 0.125f, 100);
    AutomaticWeapon weapon(info);
    ASSERT_TRUE(Trigger(weapon));
    // The next fire time is the shot's time plus 0.125 s, which is two frames later. The frame
    // that lands exactly on it still refuses, so the third frame is the first that may fire.
    const double next = weapon.NextFireTime();
    m_Engine->Step(FRAME);
    EXPECT_FALSE(weapon.CanFire());
    m_Engine->Step(FRAME);
    ASSERT_EQ(engine::Time::GameTime(), next);
    EXPECT_FALSE(weapon.CanFire()) << "the test is strictly greater";
    m_Engine->Step(FRAME);
    EXPECT_TRUE(weapon.CanFire());

    // Held for two seconds: one shot every third frame (never two within the interval).
    int shots = 0;
    // A negative time stands for "no shot yet", so the first shot of the loop is not measured
    // against anything.
    double lastShot = -1.0;
    for (int frame = 0; frame < 32; ++frame) {
        if (Trigger(weapon)) {
            if (lastShot >= 0.0) {
                EXPECT_GT(engine::Time::GameTime() - lastShot, 0.125);
            }
            lastShot = engine::Time::GameTime();
            ++shots;
        }
        m_Engine->Step(FRAME);
    }
    // Shots fall on frames 0, 3, 6 and so on up to 30, which makes 11. The burst count is 12
    // because the shot before the loop belongs to the same burst.
    EXPECT_EQ(shots, 11);
    EXPECT_EQ(weapon.ConsecutiveBulletCount(), 12);
    weapon.EndFire();
    EXPECT_EQ(weapon.ConsecutiveBulletCount(), 0);
}

TEST_F(WeaponCycleTest, TheLastCartridgeLeavesAnEmptyMagazineThatAReloadRefills) {
    WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC, 0.125f, 3);
    AutomaticWeapon weapon(info);
    for (int frame = 0; frame < 20; ++frame) {
        // Three cartridges are gone after frames 0, 3 and 6. The guard then keeps the trigger off
        // the empty magazine for the rest of the 20 frames.
        if (weapon.RemainingBulletCount() > 0) {
            static_cast<void>(Trigger(weapon));
        }
        m_Engine->Step(FRAME);
    }
    EXPECT_EQ(weapon.RemainingBulletCount(), 0);
    // A reload is three calls in this order, and the magazine is read after the last one.
    weapon.PreReload();
    weapon.ReloadWeapon();
    weapon.PostReload();
    EXPECT_EQ(weapon.RemainingBulletCount(), 3);
}

// The fixture's listener counts aim commands but does not act on them, so no character switches
// the aim here; the test does that itself with SwitchAim. Two commands are expected around an
// aimed reload, and none around one that starts unaimed.
TEST_F(WeaponCycleTest, ReloadWhileAimingLeavesAimAndReturnsToItAndBlocksFiringMeanwhile) {
    WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC);
    AutomaticWeapon weapon(info);
    static_cast<void>(Trigger(weapon));
    weapon.SwitchAim();
    ASSERT_TRUE(weapon.Aiming());

    weapon.PreReload();
    EXPECT_EQ(m_AimCommands, 1) << "leave aim before the reload forbids switching";
    EXPECT_TRUE(weapon.Reloading());
    EXPECT_FALSE(weapon.CanSwitchAim());
    EXPECT_EQ(weapon.ConsecutiveBulletCount(), 0);
    // Two seconds are far more than the firing interval, so only the unfinished reload can explain
    // the refusals.
    for (int frame = 0; frame < 32; ++frame) {
        m_Engine->Step(FRAME);
        EXPECT_FALSE(weapon.CanFire());
    }
    weapon.ReloadWeapon();
    weapon.PostReload();
    EXPECT_EQ(m_AimCommands, 2) << "aim again after the reload";
    EXPECT_FALSE(weapon.Reloading());
    EXPECT_FALSE(weapon.Firing());
    EXPECT_FALSE(weapon.CanFire()) << "firing resumes from the next frame";
    m_Engine->Step(FRAME);
    EXPECT_TRUE(weapon.CanFire());

    // Not aimed: the reload says nothing about aim.
    weapon.SwitchAim(); // the character answered the second command by aiming; leave aim now
    weapon.SwitchAim();
    weapon.SwitchAim();
    // The last part needs an unaimed weapon, or the unchanged count of 2 below would prove
    // nothing.
    ASSERT_FALSE(weapon.Aiming());
    weapon.PreReload();
    weapon.ReloadWeapon();
    weapon.PostReload();
    EXPECT_EQ(m_AimCommands, 2);
}

TEST_F(WeaponCycleTest, EquippingAbandonsAReloadAndKeepsTheMagazine) {
    WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC);
    AutomaticWeapon weapon(info);
    static_cast<void>(Trigger(weapon));
    weapon.SwitchAim();
    weapon.PreReload();
    weapon.OnEquipped();
    EXPECT_FALSE(weapon.Reloading());
    EXPECT_FALSE(weapon.Aiming());
    EXPECT_FALSE(weapon.Firing());
    // One shot from five leaves 4. The reload was begun but never completed, so equipping must not
    // fill the magazine.
    EXPECT_EQ(weapon.RemainingBulletCount(), 4);
    // Unless the entry forbids aiming, it must be possible again, which shows that the abandoned
    // reload left no block behind.
    EXPECT_TRUE(info.isAimDisabled || weapon.CanSwitchAim());
}

TEST_F(WeaponCycleTest, AttachmentsGoOnOneAtATimeAndLiveInTheCatalogueEntry) {
    WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC);
    AutomaticWeapon weapon(info);
    weapon.OnAttachmentBought(WeaponAttachmentType::RED_DOT, 10);
    // Buying also mounts: the id goes into the slot of its type, here the first, and that slot's
    // purchase flag is set.
    EXPECT_EQ(info.defaultPluggablePartIds, (std::vector<int>{10, -1, -1, -1}));
    EXPECT_EQ(info.isPurchasedAttachmentIDs, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(&weapon.PluggablePartIds(), &info.defaultPluggablePartIds) << "the weapon shares the entry's array";

    weapon.SwitchAim();
    weapon.OnAttachmentChange(WeaponAttachmentType::SCOPE, 13);
    // Sights exclude each other although they have separate slots: mounting 13 in the last one
    // resets the first to -1.
    EXPECT_EQ(info.defaultPluggablePartIds, (std::vector<int>{-1, -1, -1, 13})) << "the scope takes the red dot off";
    EXPECT_FALSE(weapon.Aiming());
    // An id of -1 empties the slot.
    weapon.OnAttachmentChange(WeaponAttachmentType::SCOPE, -1);
    EXPECT_EQ(info.defaultPluggablePartIds, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(info.isPurchasedAttachmentIDs[0], true) << "taking off does not unbuy";
}

TEST_F(WeaponCycleTest, SaveRecordsAFullMagazineForBonusWeaponsOnly) {
    struct Case {
        WeaponClassGroup group;
        int expected;
    };
    for (const Case c : {Case{WeaponClassGroup::COUNT, 5}, Case{WeaponClassGroup::SMG, 3}}) {
        // Two shots from a magazine of five leave 3. The SMG saves that number, while the COUNT
        // group, which marks bonus weapons, saves the full 5.
        WeaponInfo info = MakeInfo(WeaponType::AUTOMATIC);
        info.weaponClassGroup = c.group;
        AutomaticWeapon weapon(info);
        weapon.OnAttachmentBought(WeaponAttachmentType::GRIP, 12);
        for (int i = 0; i < 2; ++i) {
            static_cast<void>(Trigger(weapon));
            // Twice the interval, so the second shot is sure to be allowed.
            m_Engine->Step(0.25f);
        }
        const Weapon::WeaponSaveData saved = weapon.SaveData();
        EXPECT_EQ(saved.id, 3);
        EXPECT_EQ(saved.remainingBulletCount, c.expected);
        EXPECT_EQ(saved.pluggablePartIds, (std::vector<int>{-1, -1, 12, -1}));

        // Restoring copies what both sides have, and a damaged magazine count stays in range.
        WeaponInfo other = MakeInfo(WeaponType::AUTOMATIC);
        // A second entry receives the record, so what is checked below cannot be left over from
        // the saved weapon.
        AutomaticWeapon restored(other);
        Weapon::WeaponSaveData shortRecord = saved;
        // One id for four slots: the first slot takes 11 and the others keep their -1. The six
        // purchase flags are the opposite case, where the two surplus ones are dropped.
        shortRecord.pluggablePartIds = {11};
        shortRecord.purchasedPluggableParts = {true, true, true, true, true, true};
        shortRecord.remainingBulletCount = -7;
        restored.Restore(shortRecord);
        EXPECT_EQ(other.defaultPluggablePartIds, (std::vector<int>{11, -1, -1, -1}));
        EXPECT_EQ(other.isPurchasedAttachmentIDs, (std::vector<bool>{true, true, true, true}));
        // The count of -7 is raised to 0.
        EXPECT_EQ(restored.RemainingBulletCount(), 0);
    }
}

TEST(WeaponTrace, WeaponsAndEntriesPrintAsTypeAndId) {
    WeaponInfo info = MakeInfo(WeaponType::SINGLE);
    SingleShotWeapon weapon(info);
    std::string out;
    TraceWriter writer(out);
    WriteTraceValue(writer, weapon);
    WriteTraceValue(writer, info);
    // A weapon prints the id of its entry, so both values show 3, and the writer puts the comma
    // between them.
    EXPECT_EQ(out, R"({"Weapon":3},{"WeaponInfo":3})");
}

} // namespace
} // namespace bulwark
