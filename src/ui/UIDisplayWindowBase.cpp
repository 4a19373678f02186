/*
 * Gives store windows their common parts: visibility, the entry's picture and name, and the set-up
 * of buttons. Open, Close and IsOpen all work on the canvas's enabled flag, so there is no second
 * open state to keep in step. Each handle is resolved just before use, and a window that lacks a
 * part skips the work for it.
 */
#include "ui/UIDisplayWindowBase.h"

#include "store/StoreInfo.h"
#include "ui/UIClickBinding.h"
#include "ui/UISprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

// Listeners are removed as well as the object hidden, so a button shown again later cannot run the
// previous entry's action.
void HideButton(const engine::Handle<engine::Button>& handle) {
    if (engine::Button* button = handle.Get()) {
        button->OnClick().RemoveAllListeners();
        button->GetSceneObject().SetActive(false);
    }
}

} // namespace

void UIDisplayWindowBase::Open() {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetEnabled(true);
    }
}

void UIDisplayWindowBase::Close() {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetEnabled(false);
    }
}

// A window without a canvas counts as closed.
bool UIDisplayWindowBase::IsOpen() const {
    const engine::Canvas* canvas = m_Canvas.Get();
    return canvas != nullptr && canvas->Enabled();
}

void UIDisplayWindowBase::OnStart() {
    if (engine::Button* cancel = m_CancelButton.Get()) {
        BindClick(*cancel, *this, &UIDisplayWindowBase::Close, "UIDisplayWindowBase.Close");
    }
}

void UIDisplayWindowBase::ShowEntry(const StoreInfo& info) {
    if (engine::Image* image = m_InfoImage.Get()) {
        image->SetSprite(UISprites::Get(info.Icon()));
    }
    if (engine::Text* name = m_NameText.Get()) {
        name->SetText(info.Name());
    }
}

void UIDisplayWindowBase::ClearOptions() {
    HideButton(m_FirstOptionButton);
    HideButton(m_SecondOptionButton);
}

void UIDisplayWindowBase::AssignButton(const engine::Handle<engine::Button>& handle,
                                       const engine::Handle<engine::Text>& text, const std::string& caption,
                                       bool interactable, std::function<void()> callback, std::string label) {
    engine::Button* button = handle.Get();
    // Without a button the caption text is left untouched too.
    if (button == nullptr) {
        return;
    }
    ShowButton(handle, text, caption, true, interactable);
    // Clearing first keeps repeated assignments from piling up: after showing entry A and then
    // entry B, a click runs only B's callback. An empty callback leaves the button with no
    // listener.
    button->OnClick().RemoveAllListeners();
    if (callback) {
        button->OnClick().AddListener(std::move(callback), std::move(label));
    }
}

void UIDisplayWindowBase::ShowButton(const engine::Handle<engine::Button>& handle,
                                     const engine::Handle<engine::Text>& text, const std::string& caption, bool shown,
                                     bool interactable) {
    engine::Button* button = handle.Get();
    if (button == nullptr) {
        return;
    }
    button->GetSceneObject().SetActive(shown);
    button->SetInteractable(interactable);
    if (engine::Text* label = text.Get()) {
        label->SetText(caption);
    }
}

} // namespace bulwark
