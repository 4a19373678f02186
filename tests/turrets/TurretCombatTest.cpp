#include "ProjectileFixture.h"

#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include "effects/ParticleSystem.h"

#include <gmock/gmock.h>

namespace bulwark::test {
namespace {

/// Turrets of the game's catalogue, with its fire models, against real zombies.
class TurretCombatTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        FireModel::LoadCatalogue();
    }

    TurretSlot& SlotAtOrigin() {
        TurretSlotSettings settings;
        settings.rotationSpeed = 0.1f;
        settings.sweepingAreaAngle = 120.0f;
        return TurretSlotFactory::BuildSlot(engine.CreateObject("Base"), settings);
    }
};

TEST_F(TurretCombatTest, EveryFireTypeKillsAZombieInItsSectorWithNoPlayerShot) {
    // Every entry of the first and third levels: the gun's rays, cannon shells, bolts, a guided
    // missile, and a rocket pod's swarm.
    for (int id : {0, 1, 2, 3, 11}) {
        const TurretInfo* info = TurretInfo::Find(id);
        ASSERT_NE(info, nullptr) << id;
        TurretSlot& slot = SlotAtOrigin();
        slot.PlaceTurret(*info);
        killed.clear();
        Zombie& zombie = ZombieAt({3.0f, 0.0f, 12.0f}, 30);
        StepFor(40.0f, DT);
        EXPECT_THAT(killed, ::testing::ElementsAre(&zombie)) << info->turretName;
        EXPECT_EQ(slot.PlacedTurret()->Target(), nullptr) << info->turretName;
        engine.Destroy(slot.GetSceneObject());
        engine.Destroy(zombie.GetSceneObject());
        engine.Step(DT);
    }
}

TEST_F(TurretCombatTest, APlacementPlaysTheConstructionEffectAboveTheSlot) {
    TurretSlot& slot = SlotAtOrigin();
    slot.PlaceTurret(*TurretInfo::Find(1));
    const engine::Vec3 top = slot.top->GetTransform().Position();
    const std::vector<PlayedEffect> played = PlayedEffects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().kind, static_cast<int>(ParticleSystem::CONSTRUCTION));
    EXPECT_EQ(played.front().position, top);
}

} // namespace
} // namespace bulwark::test
