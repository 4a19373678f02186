#pragma once

#include "core/SingletonBehaviour.h"
#include "services/SocialSdk.h"

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace bulwark {

/// Starts the social SDK before the first frame and reports each activation of the app to it.
/// The game works the same whether it initialises or not: a failure is logged and told to the
/// `InitAttempted` callbacks. Uses the desktop backend unless given another.
class SocialSdkManager final : public SingletonBehaviour<SocialSdkManager> {
public:
    /// Told whether an initialisation attempt succeeded.
    using InitCallback = std::function<void(bool)>;

    /// Set once an activation has been reported.
    static inline bool isAppActivatedOnce = false;
    /// Cleared by the first pause notification after the start.
    static inline bool isFirstRun = true;
    /// Called after each initialisation attempt that `InitAsync` started, with its outcome.
    static inline std::vector<InitCallback> InitAttempted;

    SocialSdkManager();
    ~SocialSdkManager() override;

    /// Uses `sdk` in place of the desktop backend (before the first frame).
    void SetSdk(std::unique_ptr<SocialSdk> sdk);
    [[nodiscard]] SocialSdk& Sdk() const noexcept { return *m_Sdk; }

    /// Ready once initialisation has been attempted, with whether the SDK is initialised; at once
    /// (true) when an activation was already reported, or when the SDK is initialised already
    /// (after reporting the activation).
    std::shared_future<bool> InitAsync();

    /// Back to the state at start-up (tests).
    static void ResetForTesting();

protected:
    void OnStart() override;
    void OnAppPause(bool paused) override;

private:
    void ReportActivation();

    std::unique_ptr<SocialSdk> m_Sdk;
};

} // namespace bulwark
