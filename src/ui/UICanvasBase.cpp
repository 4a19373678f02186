/*
 * Keeps one screen's windows in a map from signature to window, which Init fills and the open and
 * close methods then search. Two states are kept apart: whether the screen draws, which is the
 * enabled flag of its drawing canvas, and which window is active, held in m_ActiveWindow. Init has
 * to run first, because FindWindow looks nowhere but in the map. Windows and canvas are held
 * through handles, so a use starts with Get and a null check.
 */
#include "ui/UICanvasBase.h"

#include "ui/UIWindowBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace bulwark {

engine::Transform* UICanvasBase::WalletTransform() const {
    engine::SceneObject* wallet = m_WalletTransform.Get();
    return wallet != nullptr ? &wallet->GetTransform() : nullptr;
}

std::string UICanvasBase::ActiveWindowSignature() const {
    const UIWindowBase* window = m_ActiveWindow.Get();
    return window != nullptr ? window->WindowSignature() : std::string();
}

UIWindowBase* UICanvasBase::ActiveWindow() const { return m_ActiveWindow.Get(); }

UIWindowBase* UICanvasBase::FindWindow(std::string_view signature) const {
    // The map compares with std::less<>, so a string_view is looked up directly without building a
    // temporary std::string.
    const auto found = m_Windows.find(signature);
    return found != m_Windows.end() ? found->second.Get() : nullptr;
}

bool UICanvasBase::IsOpen() const {
    const engine::Canvas* canvas = m_Canvas.Get();
    // A const method cannot fill m_Canvas as DrawingCanvas does, so a screen asked before its
    // first Show, Hide or Init looks the component up without storing it.
    if (canvas == nullptr) {
        canvas = GetSceneObject().GetComponent<engine::Canvas>();
    }
    return canvas != nullptr && canvas->Enabled();
}

engine::Routine UICanvasBase::Init() {
    DrawingCanvas();
    // Cleared so that a repeated Init registers from scratch instead of reporting its own earlier
    // entries as duplicates.
    m_Windows.clear();
    std::vector<engine::Handle<UIWindowBase>> windows;
    for (UIWindowBase* window : GetSceneObject().GetComponentsInChildren<UIWindowBase>()) {
        // A window inside a nested screen (a tab) is that screen's.
        if (window->GetSceneObject().GetComponentInParent<UICanvasBase>() == this) {
            windows.emplace_back(window);
        }
    }
    // Handles rather than raw pointers are walked here, because the co_await below can suspend
    // between two windows and a later one may be gone by then.
    for (const engine::Handle<UIWindowBase>& handle : windows) {
        UIWindowBase* window = handle.Get();
        if (window == nullptr) {
            continue;
        }
        // The first window with a signature keeps it. A second one is logged and left out of the
        // map, yet it still goes through Init and Hide below, so it does not stay visible.
        const auto [slot, added] = m_Windows.try_emplace(window->WindowSignature(), handle);
        if (!added) {
            engine::Log::Error("Window signature: {} is used twice under canvas: {}; the window on {} is not registered",
                               window->WindowSignature(), m_CanvasSignature, window->GetSceneObject().Name());
        }
        co_await window->Init();
        window->Hide();
    }

    m_ActiveWindow = FindWindow(m_DefaultWindowSignature);
    // The default window's object is activated without calling its Open; that happens when the
    // screen itself opens.
    if (UIWindowBase* active = m_ActiveWindow.Get()) {
        active->GetSceneObject().SetActive(true);
    } else if (!m_DefaultWindowSignature.empty()) {
        // A screen that names no window has none (the cinematics' empty screen).
        engine::Log::Error("Default Window Signature does not exist under this {}", m_CanvasSignature);
    }
}

void UICanvasBase::OpenWithoutOpeningWindow() { Show(); }

void UICanvasBase::Open() {
    // The default is looked up again, so the screen starts from it even if OpenWindow had made
    // another window active before.
    m_ActiveWindow = FindWindow(m_DefaultWindowSignature);
    if (UIWindowBase* active = m_ActiveWindow.Get()) {
        active->Open();
    }
    Show();
}

void UICanvasBase::Close() {
    Hide();
    if (UIWindowBase* active = m_ActiveWindow.Get()) {
        active->Hide();
    }
}

void UICanvasBase::Show() {
    if (engine::Canvas* canvas = DrawingCanvas()) {
        canvas->SetEnabled(true);
    }
}

void UICanvasBase::Hide() {
    if (engine::Canvas* canvas = DrawingCanvas()) {
        canvas->SetEnabled(false);
    }
}

void UICanvasBase::OpenWindow(std::string_view signature) {
    if (UIWindowBase* active = m_ActiveWindow.Get()) {
        active->Close();
    }
    UIWindowBase* window = RequireWindow(signature);
    if (window == nullptr) {
        return;
    }
    m_ActiveWindow = window;
    window->Refresh();
    window->Open();
}

// m_ActiveWindow is not changed, so a later Close or OpenWindow still acts on the window that was
// active before.
void UICanvasBase::OpenWindowAdditive(std::string_view signature) {
    if (UIWindowBase* window = RequireWindow(signature)) {
        window->Refresh();
        window->Open();
    }
}

void UICanvasBase::CloseWindowAdditive(std::string_view signature) {
    if (UIWindowBase* window = RequireWindow(signature)) {
        window->Close();
    }
}

engine::Canvas* UICanvasBase::DrawingCanvas() {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        return canvas;
    }
    // Canvases hidden before their Init (inactive at start-up) take their drawing canvas here.
    m_Canvas = GetSceneObject().GetComponent<engine::Canvas>();
    return m_Canvas.Get();
}

UIWindowBase* UICanvasBase::RequireWindow(std::string_view signature) const {
    UIWindowBase* window = FindWindow(signature);
    if (window == nullptr) {
        engine::Log::Error("Window signature: {} does not exist under canvas: {}", signature, m_CanvasSignature);
    }
    return window;
}

} // namespace bulwark
