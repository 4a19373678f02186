#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace bulwark {

class UIDynamicFillBar;

/// The loading screen: shown with an empty bar when loading starts, the bar following the
/// progress (ready of total), hidden when loading ends. It starts shown, so the screen is up
/// from the first frame of the start-up until its loading ends.
class UISceneLoader final : public engine::Component {
public:
    /// The screen's background; its object holds everything the screen shows.
    engine::Handle<engine::Image> m_Background;
    engine::Handle<UIDynamicFillBar> m_LoadingBar;

    /// Whether the background is shown.
    [[nodiscard]] bool IsLoading() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLoadingStarted();
    void OnLoadingProgress(int ready, int total);
    void OnLoadingFinished();
    void SetShown(bool shown);

    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
