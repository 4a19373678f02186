/*
 * Checks the clips that ClipLibrary::Synthesize builds, mostly by reading their raw samples. The
 * tests share one library, and only the determinism test synthesizes a second one to compare with
 * it. Clips are reached in several ways: the whole list, a single name, a group prefix, or an enum
 * value for gunshots, impacts and interface sounds.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const ClipLibrary& Library() {
    // The static local is built on the first call and kept, so synthesis is paid for once however
    // many tests run. It is handed out as const, so one test cannot change it for another.
    static const ClipLibrary library = ClipLibrary::Synthesize();
    return library;
}

TEST(ClipLibraryTest, SynthesisIsDeterministic) {
    const ClipLibrary again = ClipLibrary::Synthesize();
    const std::vector<AudioClipPtr> first = Library().All();
    const std::vector<AudioClipPtr> second = again.All();
    // This must be an ASSERT: the loop indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i]->Name(), second[i]->Name());
        EXPECT_EQ(first[i]->SampleRate(), second[i]->SampleRate());
        // Samples must match exactly, with no tolerance. The form with four iterators also returns
        // false when the lengths differ.
        EXPECT_TRUE(std::equal(first[i]->Samples().begin(), first[i]->Samples().end(),
                               second[i]->Samples().begin(), second[i]->Samples().end()))
            << first[i]->Name();
    }
}

TEST(ClipLibraryTest, EveryClipIsAudibleAndInRange) {
    for (const AudioClipPtr& clip : Library().All()) {
        float peak = 0.0f;
        double energy = 0.0;
        for (const float sample : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(sample)) << clip->Name();
            peak = std::max(peak, std::abs(sample));
            // The sum is kept in double because a float would lose small squares once the total
            // has grown.
            energy += static_cast<double>(sample) * sample;
        }
        const double rms = std::sqrt(energy / clip->SampleCount());
        EXPECT_GT(peak, 0.3f) << clip->Name();
        EXPECT_LE(peak, 1.0f) << clip->Name();
        // A peak can come from a single sample, so the mean level is checked as well: one sample
        // of 1.0 in 40000 silent ones passes the peak test but has an RMS of only 0.005.
        EXPECT_GT(rms, 0.01) << clip->Name();
        EXPECT_GT(clip->Length(), 0.05f) << clip->Name();
        EXPECT_LT(clip->Length(), 12.0f) << clip->Name();
    }
}

TEST(ClipLibraryTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"propeller_loop", "vehicle_loop"}) {
        const AudioClipPtr clip = Library().Get(name);
        ASSERT_TRUE(clip) << name;
        const auto samples = clip->Samples();
        // The step across the seam is no larger than the largest step inside the clip.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << name;
        EXPECT_GE(clip->Length(), 2.0f) << name;
    }
}

TEST(ClipLibraryTest, GroupsCoverEveryKindWithDistinctSounds) {
    // The enumerators are walked as integers from 0 to the one named in the condition. A kind
    // added after it is not covered until this bound moves, and the same goes for the two loops
    // below.
    for (int kind = 0; kind <= static_cast<int>(GunshotKind::MachineGun); ++kind) {
        const auto shots = Library().Gunshots(static_cast<GunshotKind>(kind));
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(ClipLibrary::GUNSHOT_VARIANTS)) << kind;
        // The lengths are compared first because this form of std::equal takes no end for the
        // second range and would read past a shorter clip.
        EXPECT_NE(shots[0]->SampleCount() == shots[1]->SampleCount() &&
                      std::equal(shots[0]->Samples().begin(), shots[0]->Samples().end(),
                                 shots[1]->Samples().begin()),
                  true)
            << "variants differ";
    }
    for (int surface = 0; surface <= static_cast<int>(ImpactSurface::Concrete); ++surface) {
        EXPECT_EQ(Library().Impacts(static_cast<ImpactSurface>(surface)).size(),
                  static_cast<std::size_t>(ClipLibrary::IMPACT_VARIANTS));
    }
    for (int sound = 0; sound <= static_cast<int>(UiSound::Reward); ++sound) {
        EXPECT_TRUE(Library().Ui(static_cast<UiSound>(sound))) << sound;
    }
    for (const char* group : {"zombie_groan_", "zombie_attack_", "zombie_blow_", "footstep_", "explosion_",
                              "reload_"}) {
        EXPECT_GE(Library().Group(group).size(), 3u) << group;
    }
    EXPECT_TRUE(Library().Has("dry_fire"));
    Log::SetMinimumLevel(LogLevel::Error);
    EXPECT_FALSE(Library().Get("no_such_clip"));
    Log::SetMinimumLevel(LogLevel::Info);
}

} // namespace
} // namespace engine
