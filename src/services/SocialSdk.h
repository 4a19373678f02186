#pragma once

#include <functional>

namespace bulwark {

/// The social platform's SDK as the game uses it: initialise, ask whether that worked, report that
/// the app was activated. A backend answers on the main thread and never after it is destroyed.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    /// True once an initialisation succeeded.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Starts initialising; `onEnded` runs once when the attempt is over, whatever its outcome
    /// (read it from IsInitialized).
    virtual void Init(std::function<void()> onEnded) = 0;
    /// Tells the platform the app came to the front.
    virtual void ActivateApp() = 0;

protected:
    SocialSdk() = default;
};

} // namespace bulwark
