#include "IconCatalogue.h"

#include "Drawings.h"

namespace icongen {
namespace {

// Sizes that stay sharp at 720p: icons up to 128 px on screen, weapons up to 256 px wide; slice
// sources are small, their centres stretch.
constexpr int ICON = 128;
constexpr int WEAPON_WIDTH = 256;
constexpr int SLICE = 64;
/// The sponsor cards show their picture large, up to about 350 px at 21:9.
constexpr int SPONSOR_PICTURE = 256;

IconDrawing Icon(std::string name, void (*paint)(Canvas&), bool tintable = true) {
    return {std::move(name), ICON, ICON, {0, 0, 0, 0}, tintable, paint};
}

IconDrawing Weapon(std::string name, void (*paint)(Canvas&)) {
    return {std::move(name), WEAPON_WIDTH, ICON, {0, 0, 0, 0}, true, paint};
}

IconDrawing SponsorPicture(std::string name, void (*paint)(Canvas&)) {
    return {std::move(name), SPONSOR_PICTURE, SPONSOR_PICTURE, {0, 0, 0, 0}, false, paint};
}

IconDrawing Slice(std::string name, int border, void (*paint)(Canvas&)) {
    return {std::move(name), SLICE, SLICE, {border, border, border, border}, true, paint};
}

// A store slot's frame: a slice source in its own colour, drawn over the slot untinted.
IconDrawing Frame(std::string name, void (*paint)(Canvas&)) {
    return {std::move(name), SLICE, SLICE, {24, 24, 24, 24}, false, paint};
}

std::vector<IconDrawing> MakeCatalogue() {
    using namespace drawings;
    return {
        Weapon("WeaponHandgun", Handgun),
        Weapon("WeaponShotgun", Shotgun),
        Weapon("WeaponSmg", SubmachineGun),
        Weapon("WeaponAssaultRifle", AssaultRifle),
        Weapon("WeaponSniperRifle", SniperRifle),
        Weapon("WeaponMachineGun", MachineGun),
        // Named as the turret catalogue's `icon` fields name them.
        Icon("turret_gun", GunTurret),
        Icon("turret_cannon", CannonTurret),
        Icon("turret_propelled", PropelledTurret),
        Icon("turret_rocket", RocketTurret),
        Icon("PrizeMoney", Money, false),
        Icon("PrizeCrate", Crate, false),
        Icon("Coin", Coin, false),
        Icon("Lock", Lock),
        Icon("Check", Check),
        Icon("StageCompleted", StageCompleted, false),
        Icon("StageOpen", StageOpen, false),
        Icon("StageLocked", StageLocked, false),
        Icon("Star", Star),
        Icon("StarSlot", StarSlot),
        Icon("ArrowLeft", ArrowLeft),
        Icon("ArrowRight", ArrowRight),
        Icon("Back", Back),
        Icon("Settings", Settings),
        Icon("Close", Close),
        Icon("Plus", Plus),
        Icon("Play", Play),
        {"ToggleOn", ICON, SLICE, {0, 0, 0, 0}, false, ToggleOn},
        {"ToggleOff", ICON, SLICE, {0, 0, 0, 0}, false, ToggleOff},
        {"SliderHandle", SLICE, SLICE, {0, 0, 0, 0}, false, SliderHandle},
        Slice("ButtonBackground", 24, ButtonBackground),
        Slice("PanelBackground", 20, PanelBackground),
        Slice("PanelBorder", 20, PanelBorder),
        // The armory's pictures, named as the inventory's designer tables name them.
        Icon("WatchAd", WatchAd, false),
        Icon("AttachmentRedDot", RedDotSight),
        Icon("AttachmentIronSight", IronSight),
        Icon("AttachmentGrip", Grip),
        Icon("AttachmentScope", Scope),
        Frame("SlotFrameSelectedEquipped", SlotFrameSelectedEquipped),
        Frame("SlotFrameUnselectedEquipped", SlotFrameUnselectedEquipped),
        Frame("SlotFrameOrange", SlotFrameOrange),
        Frame("SlotFramePurchased", SlotFramePurchased),
        // Named as Ads/SponsorCards.json's `picture` fields name them.
        SponsorPicture("SponsorLantern", SponsorLantern),
        SponsorPicture("SponsorSandbags", SponsorSandbags),
        SponsorPicture("SponsorBeans", SponsorBeans),
        // Progression, named as the achievement and daily-task tables name them.
        Icon("Trophy", Trophy),
        Icon("DailyTask", DailyTask),
        Icon("PrizeCoins", PrizeCoins, false),
        Slice("PrizeFrame", 20, PrizeFrame),
        Icon("AchievementKill", AchievementKill, false),
        Icon("AchievementStage", AchievementStage, false),
        Icon("AchievementEarned", AchievementEarned, false),
        Icon("AchievementMoneyHeld", AchievementMoneyHeld, false),
        Icon("AchievementWeaponBuy", AchievementWeaponBuy, false),
        Icon("AchievementTurretBuy", AchievementTurretBuy, false),
        Icon("AchievementTurretUpgrade", AchievementTurretUpgrade, false),
        Icon("AchievementTurretSell", AchievementTurretSell, false),
        Icon("TaskKill", TaskKill, false),
        Icon("TaskWave", TaskWave, false),
        Icon("TaskAdvert", TaskAdvert, false),
        Icon("TaskWeaponChange", TaskWeaponChange, false),
        Icon("TaskFire", TaskFire, false),
        Icon("TaskWaveStart", TaskWaveStart, false),
        Icon("TaskWeaponBuy", TaskWeaponBuy, false),
        Icon("ClaimCheck", ClaimCheck, false),
    };
}

} // namespace

const std::vector<IconDrawing>& IconCatalogue::All() {
    static const std::vector<IconDrawing> catalogue = MakeCatalogue();
    return catalogue;
}

} // namespace icongen
