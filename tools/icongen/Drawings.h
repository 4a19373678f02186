#pragma once

#include "Canvas.h"

// The painting of each picture, grouped by kind. Sizes are those of the catalogue: weapons
// 256 × 128, icons 128 × 128, sponsor pictures 256 × 256, toggles 128 × 64, slice sources and the
// slider handle 64 × 64.
namespace icongen::drawings {

// Side views, muzzle to the right.
void Handgun(Canvas& canvas);
void Shotgun(Canvas& canvas);
void SubmachineGun(Canvas& canvas);
void AssaultRifle(Canvas& canvas);
void SniperRifle(Canvas& canvas);
void MachineGun(Canvas& canvas);

// Side views of the store's turret types, muzzle to the right, each on its platform.
void GunTurret(Canvas& canvas);
void CannonTurret(Canvas& canvas);
void PropelledTurret(Canvas& canvas);
void RocketTurret(Canvas& canvas);

void Money(Canvas& canvas);
void Crate(Canvas& canvas);
void Coin(Canvas& canvas);
void Lock(Canvas& canvas);
void Check(Canvas& canvas);
void StageCompleted(Canvas& canvas);
void StageOpen(Canvas& canvas);
void StageLocked(Canvas& canvas);
void Star(Canvas& canvas);
void StarSlot(Canvas& canvas);

void ButtonBackground(Canvas& canvas);
void PanelBackground(Canvas& canvas);
void PanelBorder(Canvas& canvas);
void ToggleOn(Canvas& canvas);
void ToggleOff(Canvas& canvas);
void SliderHandle(Canvas& canvas);

void ArrowLeft(Canvas& canvas);
void ArrowRight(Canvas& canvas);
void Back(Canvas& canvas);
void Settings(Canvas& canvas);
void Close(Canvas& canvas);
void Plus(Canvas& canvas);
void Play(Canvas& canvas);

// The armory: the advert price icon, the attachments (side views, muzzle to the right) and the
// frames of the store slots (slice sources).
void WatchAd(Canvas& canvas);
void RedDotSight(Canvas& canvas);
void IronSight(Canvas& canvas);
void Grip(Canvas& canvas);
void Scope(Canvas& canvas);
void SlotFrameSelectedEquipped(Canvas& canvas);
void SlotFrameUnselectedEquipped(Canvas& canvas);
void SlotFrameOrange(Canvas& canvas);
void SlotFramePurchased(Canvas& canvas);
// The goods of the sponsor cards' fictional sponsors, in their own colours.
void SponsorLantern(Canvas& canvas);
void SponsorSandbags(Canvas& canvas);
void SponsorBeans(Canvas& canvas);

// Progression: the trophy screen's tabs, the prizes and their frame, the achievement badges (round
// medals) and the daily-task badges (rounded tiles), each kind in its own colour, and the mark of a
// finished goal.
void Trophy(Canvas& canvas);
void DailyTask(Canvas& canvas);
void PrizeCoins(Canvas& canvas);
void PrizeFrame(Canvas& canvas);
void AchievementKill(Canvas& canvas);
void AchievementStage(Canvas& canvas);
void AchievementEarned(Canvas& canvas);
void AchievementMoneyHeld(Canvas& canvas);
void AchievementWeaponBuy(Canvas& canvas);
void AchievementTurretBuy(Canvas& canvas);
void AchievementTurretUpgrade(Canvas& canvas);
void AchievementTurretSell(Canvas& canvas);
void TaskKill(Canvas& canvas);
void TaskWave(Canvas& canvas);
void TaskAdvert(Canvas& canvas);
void TaskWeaponChange(Canvas& canvas);
void TaskFire(Canvas& canvas);
void TaskWaveStart(Canvas& canvas);
void TaskWeaponBuy(Canvas& canvas);
void ClaimCheck(Canvas& canvas);

} // namespace icongen::drawings
