/*
 * Stands in for a social platform: initialising succeeds immediately and runs the completion
 * callback before Init returns.
 */
#include "services/LocalSocialSdk.h"

#include "engine/platform/Log.h"

namespace bulwark {

void LocalSocialSdk::Init(std::function<void()> onEnded) {
    m_Initialized = true;
    engine::Log::Info("Social SDK initialised (local)");
    if (onEnded) {
        onEnded();
    }
}

void LocalSocialSdk::ActivateApp() { engine::Log::Info("Social SDK: app activation reported"); }

} // namespace bulwark
