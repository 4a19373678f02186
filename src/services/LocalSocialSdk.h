#pragma once

#include "services/SocialSdk.h"

namespace bulwark {

/// The desktop's social SDK: there is no platform to reach, so initialising succeeds at once and
/// activations are only logged. Nothing goes over the network.
class LocalSocialSdk final : public SocialSdk {
public:
    [[nodiscard]] bool IsInitialized() const override { return m_Initialized; }
    void Init(std::function<void()> onEnded) override;
    void ActivateApp() override;

private:
    bool m_Initialized = false;
};

} // namespace bulwark
