#pragma once

#include "ui/UIWindowBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioSource;
class UiAnimator;
} // namespace engine

namespace bulwark {

/// A window that pops open and shrinks away ("OpenWindow" / "CloseWindow" on its animator), with
/// a sound for each. It stops taking clicks as soon as it starts closing, and hides and deactivates
/// itself at the end of the close animation.
class UIAnimatedWindow : public UIWindowBase {
public:
    engine::AudioClipPtr m_OpenClip;
    engine::AudioClipPtr m_CloseClip;

    void Open() override;
    void Close() override;

protected:
    /// Takes the animator (adding one with the built-in animations when there is none) and the
    /// audio source of the window's object.
    void OnCreate() override;

private:
    void OnAnimationFinished(const std::string& animation);
    void Play(const engine::AudioClipPtr& clip) const;

    engine::Handle<engine::UiAnimator> m_Animator;
    engine::Handle<engine::AudioSource> m_AudioSource;
};

} // namespace bulwark
