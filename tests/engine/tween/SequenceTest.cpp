/*
 * Checks how a sequence places tweens, gaps and callbacks on one timeline and drives them with its
 * own clock. The tests build a sequence in a chain, step the engine by whole frames and look at
 * values at chosen times, together with a journal of callbacks where order matters. Looping,
 * killing and additions after the start are covered as well.
 */
#include "TweenFixture.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, PartsPlayInTimelineOrderWithJoinsIntervalsAndCallbacks) {
    std::vector<std::string> journal;
    float scale = 1.0f;
    // On the timeline X runs from 0 to 1 s and Y from 1 to 2 s. The join starts with Y and ends at
    // 1.5 s, so it adds no length. The gap fills 2 to 2.5 s, and the last callback sits at the
    // very end.
    Sequence sequence = Sequence::Create()
                            .Append(Tween::MoveX(transform, 4.0f, 1.0f).SetEase(Ease::Linear))
                            .Append(Tween::MoveY(transform, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                                journal.push_back("y done");
                            }))
                            .Join(Tween::ToFloat([&] { return scale; }, [&](float v) { scale = v; }, 3.0f, 0.5f)
                                      .SetEase(Ease::Linear))
                            .AppendInterval(0.5f)
                            .AppendCallback([&] { journal.push_back("end callback"); })
                            .InsertCallback(0.5f, [&] { journal.push_back("half second"); })
                            .OnComplete([&] { journal.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"half second"}));
    // At 1.5 s Y is halfway, at 1 of 2, and the half-second join has just finished.
    Run(1.0f);
    EXPECT_TRUE(Near(transform.Position(), {4.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(scale, 3.0f) << "the joined tween ran beside the second move";
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {4.0f, 2.0f, 0.0f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"half second", "y done"}));
    EXPECT_TRUE(sequence.IsActive());
    Run(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"half second", "y done", "end callback", "sequence done"}));
    EXPECT_FALSE(sequence.IsActive());
    // The parts must be gone along with the sequence, not left behind in the manager.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(SequenceTest, RestartLoopsPlayFromTheStartAndYoyoLoopsPlayBack) {
    int halfway = 0;
    Sequence restart = Sequence::Create()
                           .Append(Tween::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear))
                           .Append(Tween::LocalMoveX(transform, 3.0f, 1.0f).SetEase(Ease::Linear))
                           .InsertCallback(1.0f, [&] { ++halfway; })
                           .SetLoops(2);
    // One pass lasts 2 s, so 2.5 s is 0.5 s into the second. Both moves write the same X: the
    // restart must rewind to 0 and let the first move write last, giving 0.5 instead of a value
    // from the second move.
    Run(2.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 0.5f, 1e-4f) << "the first move has the last word after the restart";
    Run(1.0f);
    EXPECT_NEAR(transform.LocalPosition().x, 2.0f, 1e-4f);
    // The callback at 1 s fires once per pass, at 1 s and 3 s of total time.
    EXPECT_EQ(halfway, 2);
    Run(1.0f);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_NEAR(transform.LocalPosition().x, 3.0f, 1e-4f);

    // The first sequence left X at 3, and the next one takes its start from the object.
    transform.SetLocalPosition(Vec3(0.0f));
    Sequence::Create()
        .Append(Tween::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(transform, 3.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards, so 2.5 s corresponds to 1.5 s on the timeline: halfway
    // between 1 and 3. After 4 s it is back at 0.
    Run(2.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 2.0f, 1e-4f);
    Run(1.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 0.0f, 1e-4f);
}

TEST_F(SequenceTest, KillingASequenceEndsItsPartsAndLateAdditionsAreRefused) {
    float value = 0.0f;
    Tween part = Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(part).SetUpdate(UpdateType::Real);
    // With game time stopped, the value can move only because the sequence runs on real time. The
    // part was never given that setting itself.
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_GT(value, 0.0f) << "the sequence's clock drives its parts";
    Tween late = Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f);
    // The sequence has already started, so the addition is turned down and the late tween is ended
    // instead of running on its own.
    sequence.Append(late);
    EXPECT_FALSE(late.IsActive());
    // Killing with completion first takes the unfinished part to its end value, hence exactly 1.
    sequence.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

} // namespace
} // namespace engine::test
