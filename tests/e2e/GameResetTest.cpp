// "GAME_RESET" raised in the middle of play, in a stage and on the map: the save goes and the
// start-up runs again. The weapon in the player's hands goes with the old inventory, so the arms
// have no weapon (and raise no recoil) until the fresh game's default one is equipped.
#include "StageRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr int RESET_FRAME = 400;
constexpr int FRAMES = 600;

TEST(GameResetTest, AResetDuringPlayLeavesTheArmsEmptyUntilTheFreshGamesWeaponIsEquipped) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        bool armsInPlay; ///< in a stage; on the map the arms are put away and raise no recoil
    };
    const std::vector<std::string> common = {"--frames", std::to_string(FRAMES), "--seed", "11"};
    std::vector<std::string> inStage = {"--start-stage", "1"};
    inStage.insert(inStage.end(), common.begin(), common.end());
    const Case cases[] = {{"game-reset-stage", inStage, true}, {"game-reset-map", common, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TraceEvent> events;
        const RunResult run = RunTraced(
            c.name, c.arguments, {"{\"frame\":" + std::to_string(RESET_FRAME) + R"(,"event":"GAME_RESET","args":[]})"},
            events);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const std::size_t firstEquip = FindEvent(events, "GUN_EQUIPPED");
        const std::size_t reset = FindEvent(events, "GAME_RESET");
        ASSERT_LT(firstEquip, reset) << "a weapon is in hand before the reset";
        const std::size_t restart = FindEvent(events, "LOADING_STARTED", reset);
        ASSERT_LT(restart, events.size()) << "the start-up runs again";
        const std::size_t equipped = FindEvent(events, "GUN_EQUIPPED", restart);
        ASSERT_LT(equipped, events.size()) << "the fresh game equips no weapon";
        EXPECT_EQ(events[equipped].args, events[firstEquip].args) << "the fresh game's weapon, as at the first start";
        if (!c.armsInPlay) {
            continue;
        }

        // The recoil runs every frame while a weapon is held: up to the inventory's new start, not
        // between it and the equip, and on every frame after the equip.
        std::set<std::uint64_t> recoilFrames;
        for (const TraceEvent& recoil : EventsNamed(events, "GUN_RECOIL")) {
            recoilFrames.insert(recoil.frame);
        }
        EXPECT_TRUE(recoilFrames.contains(events[restart].frame - 1));
        for (std::uint64_t frame = events[restart].frame + 1; frame <= events[equipped].frame; ++frame) {
            EXPECT_FALSE(recoilFrames.contains(frame)) << "recoil of a weapon let go, frame " << frame;
        }
        for (std::uint64_t frame = events[equipped].frame + 1; frame <= FRAMES; ++frame) {
            EXPECT_TRUE(recoilFrames.contains(frame)) << "no recoil of the re-equipped weapon, frame " << frame;
        }
    }
}

} // namespace
} // namespace bulwark::e2e
