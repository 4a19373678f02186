/*
 * Checks the mapping between layer names, layer numbers and mask bits. The names are set through
 * static functions and are not tied to a test object, so SetUp names layers 8 and 9 before each
 * test and TearDown resets them.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LayerMask::SetLayerName(8, "Walkers"));
        ASSERT_TRUE(LayerMask::SetLayerName(9, "Hits"));
    }
    void TearDown() override {
        (void)LayerMask::SetLayerName(8, "");
        (void)LayerMask::SetLayerName(9, "");
    }
};

TEST_F(LayerMaskTest, NamesTurnIntoNumbersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Hits"), 9);
    EXPECT_EQ(LayerMask::LayerToName(8), "Walkers");
    EXPECT_EQ(LayerMask::GetMask("Walkers", "Hits"), (1u << 8) | (1u << 9));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask("Hits"), 9));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::GetMask("Hits"), 8));
}

TEST_F(LayerMaskTest, UnknownNamesAndBadLayersAddNothing) {
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // The unknown name adds no bit, and the known one beside it still counts.
    EXPECT_EQ(LayerMask::GetMask("Nowhere", "Hits"), 1u << 9);
    // Layers run from 0 to 31, one per mask bit; outside that range the result is an empty mask.
    EXPECT_EQ(LayerMask::Bit(32), 0u);
    EXPECT_EQ(LayerMask::Bit(-1), 0u);
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST_F(LayerMaskTest, ANameBelongsToOneLayerOnly) {
    // The refused call must change neither layer.
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Hits"));
    EXPECT_EQ(LayerMask::NameToLayer("Hits"), 9);
    EXPECT_EQ(LayerMask::LayerToName(10), "");
}

} // namespace
} // namespace engine
