/*
 * Checks how the shared screen state takes a size from text or numbers, derives the aspect ratio
 * and keeps the cursor lock flag.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // The state is static, so a size or lock left behind would break the next test's expected
    // 1280x720 start.
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, SizeFromTextAndAspect) {
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    ASSERT_TRUE(Screen::SetSize("1024x768").IsOk());
    EXPECT_EQ(Screen::Width(), 1024);
    EXPECT_EQ(Screen::Height(), 768);
    EXPECT_FLOAT_EQ(Screen::Aspect(), 1024.0f / 768.0f);
    ASSERT_TRUE(Screen::SetSize(2436, 1125).IsOk());
    EXPECT_FLOAT_EQ(Screen::Aspect(), 2436.0f / 1125.0f);
}

TEST_F(ScreenTest, BadSizesAreRejectedAndChangeNothing) {
    // The separator is a lowercase x between two plain digit runs without signs or spaces. 16385
    // is one above the largest accepted side, 16384, which is tried below.
    const char* bad[] = {"", "1280", "1280x", "x720", "1280X720", "-1x720", "+1x720", "0x720", "1280x0",
                         "1280x720x3", " 1280x720", "1280x720 ", "99999999999x720", "16385x720", "12a0x720"};
    for (const char* text : bad) {
        EXPECT_FALSE(Screen::SetSize(text).IsOk()) << text;
    }
    EXPECT_FALSE(Screen::SetSize(0, 10).IsOk());
    EXPECT_FALSE(Screen::SetSize(10, -1).IsOk());
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_TRUE(Screen::SetSize("16384x1").IsOk());
}

TEST_F(ScreenTest, CursorLockIsAFlag) {
    EXPECT_FALSE(Screen::CursorLocked());
    Screen::SetCursorLocked(true);
    EXPECT_TRUE(Screen::CursorLocked());
}

} // namespace
} // namespace engine
