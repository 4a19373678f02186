#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <variant>

namespace bulwark::test {
namespace {

CommandLine::Result Parse(const char* value) {
    const std::array<const char*, 4> arguments = {"bulwark", "--headless", "--start-stage", value};
    return CommandLine::Parse(arguments);
}

TEST(StartStageOptionTest, TakesAOneBasedStageNumberAndRefusesAnythingElse) {
    const auto ok = Parse("3");
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(ok));
    EXPECT_EQ(std::get<LaunchOptions>(ok).startStage, 3);
    for (const char* bad : {"0", "-1", "x", "2.5", "", "99999999999"}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(Parse(bad))) << '"' << bad << '"';
    }
}

} // namespace
} // namespace bulwark::test
