/*
 * Checks the seeded generator through repeatability, known outputs and range limits. Fixed seeds
 * make the draws the same on each run, so even the statistical checks give a stable result. One
 * test goes through the static Random functions, which share a single generator, and the others
 * own RandomStream objects whose state advances with each draw. Adding, removing or reordering
 * draws inside a test therefore changes the values that later checks see.
 */
#include "engine/platform/Random.h"
#include "engine/platform/RandomStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

// FNV-1a over the raw bytes of the draws.
struct Fnv1a {
    uint64_t Hash = 0xcbf29ce484222325ULL;
    template <typename T>
    void Add(T value) {
        // Copying the object's bytes lets ints and floats share one path, and a float that differs
        // only in its last bit still changes the hash. The bytes are taken in memory order.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) {
            Hash = (Hash ^ byte) * 0x100000001b3ULL;
        }
    }
};

TEST(RandomStream, MatchesThePublishedGeneratorOutput) {
    // The first outputs of the reference generator seeded with (42, 54).
    RandomStream stream(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const uint32_t value : expected) {
        EXPECT_EQ(stream.NextUInt(), value);
    }
}

TEST(RandomStream, SeededDrawsMatchTheStoredHash) {
    // Any change here changes every seeded run of the game: it must be deliberate.
    Random::SetSeed(1);
    Fnv1a hash;
    for (int i = 0; i < 200; ++i) {
        hash.Add(Random::Range(0, 100));
        hash.Add(Random::Range(-5.0f, 5.0f));
        hash.Add(Random::Value());
        hash.Add(Random::Range(INT_MIN, INT_MAX));
    }
    EXPECT_EQ(hash.Hash, 0xf36a55ea376d572fULL);
}

TEST(RandomStream, SameSeedGivesTheSameSequenceAndCopiesFork) {
    RandomStream a(7);
    RandomStream b(7);
    RandomStream other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int value = a.Range(0, 1000);
        EXPECT_EQ(value, b.Range(0, 1000));
        differences += value != other.Range(0, 1000) ? 1 : 0;
    }
    // Unrelated streams agree about once in 1000 draws, so nearly 100 differences are expected and
    // 90 leaves a wide margin.
    EXPECT_GT(differences, 90);

    RandomStream copy = a;
    EXPECT_EQ(copy.NextUInt(), a.NextUInt());
    // Here a has made one draw more than b, so equal values afterwards show that reseeding
    // discards the old position.
    a.SetSeed(7);
    b.SetSeed(7);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(RandomStream, IntegerRangeExcludesTheUpperBoundAndCoversTheRest) {
    RandomStream stream(3);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const int value = stream.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        // Maps -2..2 to 0..4. The assertions above leave the test before a bad value could index
        // outside the array.
        ++counts[value + 2];
    }
    for (const int count : counts) {
        EXPECT_GT(count, 800) << "each value is about a fifth of the draws";
    }
}

TEST(RandomStream, IntegerRangeEdgeCases) {
    RandomStream stream(5);
    struct Case {
        int Min, Max, Expected;
    };
    // Equal or reversed bounds return the first argument, so (9, 2) gives 9, and a range one wide
    // has a single possible result.
    const Case fixed[] = {{4, 4, 4}, {9, 2, 9}, {0, 1, 0}, {INT_MAX - 1, INT_MAX, INT_MAX - 1}, {-1, 0, -1}};
    for (const Case& c : fixed) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(stream.Range(c.Min, c.Max), c.Expected) << c.Min << ".." << c.Max;
        }
    }
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int value = stream.Range(INT_MIN, INT_MAX);
        EXPECT_NE(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive) << "the full range is used";
}

TEST(RandomStream, FloatRangeReachesBothBoundsAndStaysInside) {
    // 2^24 evenly spaced values: a few million draws hit both ends.
    RandomStream stream(11);
    bool sawZero = false;
    bool sawOne = false;
    for (int i = 0; i < 40'000'000 && !(sawZero && sawOne); ++i) {
        const float value = stream.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sawZero |= value == 0.0f;
        sawOne |= value == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    struct Case {
        float Min, Max;
    };
    // Covers reversed and equal bounds, and a width of 6e38 that is beyond the largest float
    // although both ends are finite.
    const Case ranges[] = {{-1.0f, 1.0f}, {0.1f, 0.3f}, {5.0f, -5.0f}, {-3.0e38f, 3.0e38f}, {2.5f, 2.5f}};
    for (const Case& c : ranges) {
        const float low = std::min(c.Min, c.Max);
        const float high = std::max(c.Min, c.Max);
        for (int i = 0; i < 10000; ++i) {
            const float value = stream.Range(c.Min, c.Max);
            ASSERT_GE(value, low) << c.Min << ".." << c.Max;
            ASSERT_LE(value, high) << c.Min << ".." << c.Max;
        }
    }
}

} // namespace
} // namespace engine
