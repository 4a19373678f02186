/*
 * Binds a popup's confirmation button to closing, an optional callback and a click sound. OnCreate
 * gives the button its closing listener, and each Init replaces the whole set for the new request.
 * Closing only raises an event carrying the popup; nothing here deactivates it.
 */
#include "ui/UIPopupBase.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UIPopupBase::OnCreate() {
    if (engine::Button* button = m_ConfirmationButton.Get()) {
        AddCloseListener(*button);
    }
}

void UIPopupBase::Init(const PopupData& data) {
    // Always rebound: a popup reused without a callback must not run the previous request's.
    BindConfirmation(data.callback, CALLBACK_LABEL);
    if (engine::Text* text = m_PopupText.Get()) {
        text->SetText(data.text);
    }
}

void UIPopupBase::Close() { EventManager::NotifyEvent<UIPopupBase&>(UIEvents::UI_CLOSE_POPUP, *this); }

void UIPopupBase::BindConfirmation(std::function<void()> callback, std::string_view label) {
    engine::Button* button = m_ConfirmationButton.Get();
    if (button == nullptr) {
        return;
    }
    // Clearing also removes the closing listener, so it has to be added back. It goes in ahead of
    // the callback, and the sound comes last.
    button->OnClick().RemoveAllListeners();
    AddCloseListener(*button);
    // Calling an empty std::function throws, so without a callback no listener is added for it.
    if (callback) {
        button->OnClick().AddListener(std::move(callback), std::string(label));
        AddSoundListener(*button);
    }
}

void UIPopupBase::AddCloseListener(engine::Button& button) {
    // A handle is captured instead of `this`, so a click after the popup is destroyed does
    // nothing.
    button.OnClick().AddListener([handle = engine::Handle<UIPopupBase>(this)] {
        if (UIPopupBase* popup = handle.Get()) {
            popup->Close();
        }
    }, std::string(CLOSE_LABEL));
}

void UIPopupBase::AddSoundListener(engine::Button& button) {
    button.OnClick().AddListener([] {
        if (AudioManager* audio = Managers::AudioManager.Get()) {
            audio->PlayUIAudio(SoundType::METALLIC);
        }
    }, std::string(SOUND_LABEL));
}

void WriteTraceValue(TraceWriter& writer, const UIPopupBase& popup) {
    writer.Entity("UIPopupBase", popup.GetSceneObject().Name());
}

} // namespace bulwark
