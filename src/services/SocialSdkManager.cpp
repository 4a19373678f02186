/*
 * Drives a social SDK backend through initialisation and reports app activations to it. The start
 * and later resumes both end in the same activation report, which sets a static flag that lets
 * further initialisation requests finish at once.
 */
#include "services/SocialSdkManager.h"

#include "services/LocalSocialSdk.h"

#include "engine/platform/Log.h"

#include <utility>

namespace bulwark {

namespace {

std::shared_future<bool> CompletedAttempt(bool outcome) {
    std::promise<bool> promise;
    promise.set_value(outcome);
    // The shared state outlives the local promise, so the returned future is already ready.
    return promise.get_future().share();
}

} // namespace

SocialSdkManager::SocialSdkManager() : m_Sdk(std::make_unique<LocalSocialSdk>()) {}

SocialSdkManager::~SocialSdkManager() = default;

void SocialSdkManager::SetSdk(std::unique_ptr<SocialSdk> sdk) {
    if (sdk != nullptr) {
        m_Sdk = std::move(sdk);
    }
}

std::shared_future<bool> SocialSdkManager::InitAsync() {
    if (isAppActivatedOnce) {
        return CompletedAttempt(true);
    }
    if (m_Sdk->IsInitialized()) {
        ReportActivation();
        return CompletedAttempt(true);
    }
    // std::function needs a copyable callable and std::promise is move-only, hence the shared
    // pointer.
    auto promise = std::make_shared<std::promise<bool>>();
    // Taken before Init, since a backend may answer inside that call, as the local one does.
    std::shared_future<bool> attempt = promise->get_future().share();
    // The backend answers on the main thread and not after this manager (its owner) is gone.
    m_Sdk->Init([this, promise] {
        const bool initialized = m_Sdk->IsInitialized();
        if (initialized) {
            ReportActivation();
        } else {
            engine::Log::Error("The social SDK failed to initialise");
        }
        // Set before the callbacks run, so a callback that looks at the future finds it ready.
        promise->set_value(initialized);
        // A copy: a callback may add another.
        const std::vector<InitCallback> callbacks = InitAttempted;
        for (const InitCallback& callback : callbacks) {
            if (callback) {
                callback(initialized);
            }
        }
    });
    return attempt;
}

void SocialSdkManager::ResetForTesting() {
    isAppActivatedOnce = false;
    isFirstRun = true;
    InitAttempted.clear();
}

void SocialSdkManager::OnStart() { (void)InitAsync(); }

void SocialSdkManager::OnAppPause(bool paused) {
    // The first notification is swallowed whether it says paused or resumed; after that only
    // resumes act.
    if (isFirstRun) {
        isFirstRun = false;
        return;
    }
    if (paused) {
        return;
    }
    if (!m_Sdk->IsInitialized()) {
        m_Sdk->Init({});
    } else {
        ReportActivation();
    }
}

void SocialSdkManager::ReportActivation() {
    m_Sdk->ActivateApp();
    isAppActivatedOnce = true;
}

} // namespace bulwark
