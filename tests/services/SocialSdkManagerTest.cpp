/*
 * Checks how the social SDK is initialised, retried and told of activation. A scripted SDK holds
 * back the end of each attempt until the test calls End, so the state before and after the outcome
 * can be examined separately. The manager starts an attempt on its first frame, InitAsync adds
 * more on request, and app pause notifications lead to activation or a retry. Since the manager's
 * flags and callbacks are static, the fixture resets them before and after each test.
 */
#include "services/LocalSocialSdk.h"
#include "services/SocialSdkManager.h"

#include "core/LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace bulwark {
namespace {

/// An SDK whose initialisation ends when the test says, with the outcome the test chose.
class ScriptedSdk final : public SocialSdk {
public:
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onEnded) override {
        ++initCalls;
        // Only the latest callback is kept, so a test should end one attempt before it starts the
        // next.
        pending = std::move(onEnded);
    }
    void ActivateApp() override { ++activations; }

    void End(bool success) {
        // Set before the callback runs, because the callback takes no argument and the outcome can
        // only be read through IsInitialized.
        initialized = success;
        // Moves the callback out before calling it, so a callback that starts a new attempt can
        // store its own without replacing the one being run. With nothing pending, only the flag
        // changes.
        if (auto ended = std::move(pending)) {
            ended();
        }
    }

    bool initialized = false;
    int initCalls = 0;
    int activations = 0;
    std::function<void()> pending;
};

class SocialSdkManagerTest : public ::testing::Test {
protected:
    SocialSdkManagerTest() {
        SocialSdkManager::ResetForTesting();
        // The callback list is static while the callback captures this fixture, so it must not
        // stay registered once the fixture is gone.
        SocialSdkManager::InitAttempted.push_back([this](bool outcome) { m_Outcomes.push_back(outcome); });
    }
    ~SocialSdkManagerTest() override { SocialSdkManager::ResetForTesting(); }

    /// A manager with a scripted SDK, its first frame run.
    SocialSdkManager& Start() {
        SocialSdkManager& manager = m_Engine.CreateObject("Social").AddComponent<SocialSdkManager>();
        auto sdk = std::make_unique<ScriptedSdk>();
        // Kept for the test's use; ownership passes to the manager on the next line.
        m_Sdk = sdk.get();
        manager.SetSdk(std::move(sdk));
        m_Engine.Step(1.0f / 60.0f);
        return manager;
    }

    // Waiting for zero seconds polls the future without blocking, so an unfinished attempt gives
    // false and does not hang the test.
    static bool IsReady(const std::shared_future<bool>& attempt) {
        return attempt.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    engine::Engine m_Engine;
    ScriptedSdk* m_Sdk = nullptr;
    std::vector<bool> m_Outcomes;
};

TEST_F(SocialSdkManagerTest, TheFirstFrameInitialisesAndASuccessReportsActivationToTheCallbacks) {
    Start();
    ASSERT_EQ(m_Sdk->initCalls, 1);
    // The attempt has begun but not ended, so neither an outcome nor an activation may have been
    // reported yet.
    EXPECT_TRUE(m_Outcomes.empty());
    EXPECT_FALSE(SocialSdkManager::isAppActivatedOnce);

    m_Sdk->End(true);
    EXPECT_EQ(m_Sdk->activations, 1);
    EXPECT_TRUE(SocialSdkManager::isAppActivatedOnce);
    EXPECT_EQ(m_Outcomes, std::vector<bool>{true});
}

TEST_F(SocialSdkManagerTest, AFailureIsLoggedAndToldToTheCallbacksAndTheTaskAsFalse) {
    SocialSdkManager& manager = Start();
    // The start-up's own attempt is still running; this one is another.
    m_Sdk->End(false);
    // Starts after the first failure, so the single message counted below belongs to the second
    // attempt.
    const test::LogCapture log;
    const std::shared_future<bool> attempt = manager.InitAsync();
    EXPECT_FALSE(IsReady(attempt));
    m_Sdk->End(false);
    ASSERT_TRUE(IsReady(attempt));
    EXPECT_FALSE(attempt.get());
    EXPECT_EQ(log.Count("The social SDK failed to initialise"), 1u);
    // One outcome per attempt: the start-up's failure and then the requested one's.
    EXPECT_EQ(m_Outcomes, (std::vector<bool>{false, false}));
    EXPECT_EQ(m_Sdk->activations, 0);
    EXPECT_FALSE(SocialSdkManager::isAppActivatedOnce);
}

TEST_F(SocialSdkManagerTest, InitAsyncCompletesAtOnceWhenActivatedOrAlreadyInitialised) {
    SocialSdkManager& manager = Start();
    m_Sdk->End(true);
    const std::shared_future<bool> again = manager.InitAsync();
    ASSERT_TRUE(IsReady(again));
    EXPECT_TRUE(again.get());
    // Still the start-up's single call: a finished activation answers the request without using
    // the SDK again.
    EXPECT_EQ(m_Sdk->initCalls, 1);
    EXPECT_EQ(m_Sdk->activations, 1);

    // Initialised but never activated (the flag cleared): activation is reported, no new attempt.
    SocialSdkManager::isAppActivatedOnce = false;
    const std::shared_future<bool> activated = manager.InitAsync();
    ASSERT_TRUE(IsReady(activated));
    EXPECT_TRUE(activated.get());
    EXPECT_EQ(m_Sdk->initCalls, 1);
    EXPECT_EQ(m_Sdk->activations, 2);
    // Only real attempts reach the callbacks; the two requests answered at once added nothing to
    // the start-up's outcome.
    EXPECT_EQ(m_Outcomes.size(), 1u);
}

TEST_F(SocialSdkManagerTest, TheFirstPauseNotificationOnlyClearsTheFirstRunThenResumesActivateOrRetry) {
    Start();
    m_Sdk->End(false);
    EXPECT_TRUE(SocialSdkManager::isFirstRun);

    // A resume with the SDK not initialised would normally retry, but the first notification is
    // used up by clearing the flag, so the call count stays at 1.
    m_Engine.NotifyAppPause(false);
    EXPECT_FALSE(SocialSdkManager::isFirstRun);
    EXPECT_EQ(m_Sdk->initCalls, 1);

    m_Engine.NotifyAppPause(true);
    // Going into the pause does nothing; only coming back from it acts.
    EXPECT_EQ(m_Sdk->initCalls, 1);
    m_Engine.NotifyAppPause(false); // not initialised: a new attempt, no task, no callbacks
    EXPECT_EQ(m_Sdk->initCalls, 2);
    m_Sdk->End(true);
    EXPECT_EQ(m_Outcomes, std::vector<bool>{false});
    // A retry made on resuming does not report activation when it succeeds; that waits for the
    // next resume.
    EXPECT_EQ(m_Sdk->activations, 0);

    m_Engine.NotifyAppPause(false); // initialised: activation reported
    EXPECT_EQ(m_Sdk->activations, 1);
    EXPECT_TRUE(SocialSdkManager::isAppActivatedOnce);
}

TEST_F(SocialSdkManagerTest, TheDesktopBackendInitialisesLocallyOnTheFirstFrameAndASecondManagerGoes) {
    // No SDK is set here, so the manager falls back on its own backend, which has finished
    // initialising by the end of the first frame.
    SocialSdkManager& manager = m_Engine.CreateObject("Social").AddComponent<SocialSdkManager>();
    m_Engine.CreateObject("Another").AddComponent<SocialSdkManager>();
    m_Engine.Step(1.0f / 60.0f);
    // The manager created first stays the instance, although both were added before any frame ran.
    EXPECT_EQ(SocialSdkManager::Instance(), &manager);
    EXPECT_TRUE(manager.Sdk().IsInitialized());
    EXPECT_TRUE(SocialSdkManager::isAppActivatedOnce);
    // A single outcome shows that the second manager made no attempt of its own.
    EXPECT_EQ(m_Outcomes, std::vector<bool>{true});
}

} // namespace
} // namespace bulwark
