/*
 * Keeps track of the active canvas and moves between canvases and windows on UI events, back steps
 * and the Escape key. Init subscribes to the transitions, waits for the scenes' canvases,
 * registers the usable ones by signature and opens the starting one. A forward transition pushes
 * the place it leaves on transitionStack before it switches; OnBackButtonClicked pops an entry and
 * opens it without pushing, so going back adds no history. Both directions change canvas through
 * SwitchTo, which closes the old one and makes the new one active.
 */
#include "ui/UIManager.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/NotImplementedError.h"
#include "core/SceneController.h"
#include "core/events/UIEvents.h"
#include "player/DesktopInputs.h"
#include "ui/UIBackButton.h"
#include "ui/UICanvasBase.h"
#include "ui/UIWindowBase.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace bulwark {

engine::Routine UIManager::Init() {
    engine::Log::Info("UI manager init started");
    m_Status = ManagerStatus::LOADING;
    transitionStack.Flush();
    m_Listeners = {
        EventManager::Subscribe(UIEvents::UI_SCENE_TRANSITION, this, &UIManager::SceneTransition),
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &UIManager::CanvasTransition),
        EventManager::Subscribe(UIEvents::UI_WINDOW_TRANSITION, this, &UIManager::WindowTransition),
    };
    // Every canvas of the loaded scenes has been created and has started by then.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};

    // Cleared before registering because try_emplace keeps an existing entry: after a second Init
    // the old handles would otherwise win over the new canvases.
    m_Canvases.clear();
    std::string startingSignature;
    if (const UICanvasBase* starting = m_StartingCanvas.Get()) {
        startingSignature = starting->CanvasSignature();
    }
    co_await InitUIObjects(std::move(startingSignature));

    m_Status = ManagerStatus::STARTED;
    engine::Log::Info("UI manager init ended");
}

std::any UIManager::GetData() { throw NotImplementedError("UIManager::GetData"); }

engine::Routine UIManager::UpdateData(std::any /*data*/) { throw NotImplementedError("UIManager::UpdateData"); }

// The search starts at the parent, so a canvas is not taken for its own container. A canvas on a
// root object is never nested.
bool UIManager::IsNestedInScreen(const UICanvasBase& canvas) {
    const engine::SceneObject* parent = canvas.GetSceneObject().Parent();
    return parent != nullptr && parent->GetComponentInParent<UICanvasBase>() != nullptr;
}

// The signature is taken by value because it is read only after the loop's suspensions, when a
// referenced string might be gone.
engine::Routine UIManager::InitUIObjects(std::string baseCanvas) {
    // Handles are collected first because the loop below suspends in each canvas's Init; an object
    // destroyed meanwhile then shows up as null instead of a dangling pointer.
    std::vector<engine::Handle<UICanvasBase>> found;
    for (const auto& scene : engine::Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            for (UICanvasBase* canvas : root->GetComponentsInChildren<UICanvasBase>()) {
                found.emplace_back(canvas);
            }
        }
    }
    // Picks the canvas of the device not in use: on a tablet the mobile one is switched off. This
    // comes before the loop, which looks at whether each screen is active in the hierarchy.
    engine::Canvas* otherDevice = MathUtils::IsForTablet() ? m_FrequentlyChangingCanvasMobile.Get()
                                                            : m_FrequentlyChangingCanvasTablet.Get();
    if (otherDevice != nullptr) {
        otherDevice->GetSceneObject().SetActive(false);
    }

    for (const engine::Handle<UICanvasBase>& handle : found) {
        UICanvasBase* canvas = handle.Get();
        // A canvas without a signature, or one inside another screen, is a part of a screen (a
        // tab), which that screen opens and closes; it is no screen of its own.
        if (canvas == nullptr || canvas->CanvasSignature().empty() || IsNestedInScreen(*canvas)) {
            continue;
        }
        // There are three outcomes: a canvas for the other device is switched off, an active one
        // is registered, initialised and hidden, and an inactive one is only hidden. FindCanvas
        // finds just the registered ones, so a screen that is inactive at this point cannot be a
        // transition's target.
        if (canvas->IsRegisteredToManager() && MathUtils::ShouldDisable(canvas->IsForTablet())) {
            canvas->GetSceneObject().SetActive(false);
        } else if (canvas->GetSceneObject().ActiveInHierarchy()) {
            // The first canvas with a signature keeps it. A later one is still initialised and
            // hidden below, but no transition reaches it.
            const auto [slot, added] = m_Canvases.try_emplace(canvas->CanvasSignature(), handle);
            if (!added) {
                engine::Log::Warning("Canvas signature: {} is used twice; the canvas on {} is not registered",
                                     canvas->CanvasSignature(), canvas->GetSceneObject().Name());
            }
            co_await canvas->Init();
            canvas->Hide();
        } else {
            canvas->Hide();
        }
    }

    // Looked up after the loop, when every screen is registered and hidden, so the base canvas is
    // the one opened.
    UICanvasBase* base = FindCanvas(baseCanvas);
    if (base == nullptr) {
        engine::Log::Error("Specified Canvas:{} is not found", baseCanvas);
        co_return;
    }
    m_ActiveCanvas = base;
    base->Open();
    base->GetSceneObject().SetActive(true);
}

engine::Transform* UIManager::WalletTransform() const {
    const UICanvasBase* active = m_ActiveCanvas.Get();
    return active != nullptr ? active->WalletTransform() : nullptr;
}

engine::Vec4 UIManager::GetMobHealthbarColor(HealthBarColor color) const {
    const auto found = mobHealthbarColors.find(color);
    // A colour missing from the map falls back to 1 in all four components, opaque white, so the
    // bar stays visible.
    return found != mobHealthbarColors.end() ? found->second : engine::Vec4(1.0f);
}

bool UIManager::IsCanvasActive(std::string_view canvasSignature) const {
    const UICanvasBase* active = m_ActiveCanvas.Get();
    return active != nullptr && active->CanvasSignature() == canvasSignature;
}

UICanvasBase* UIManager::ActiveCanvas() const { return m_ActiveCanvas.Get(); }

// Null for an unknown signature and also for a registered canvas that has since been destroyed.
UICanvasBase* UIManager::FindCanvas(std::string_view canvasSignature) const {
    const auto found = m_Canvases.find(canvasSignature);
    return found != m_Canvases.end() ? found->second.Get() : nullptr;
}

// Goes back one step. For example, moving from canvas A to B pushed A, so this pops A and opens
// it; with an empty stack nothing happens.
void UIManager::OnBackButtonClicked() {
    if (transitionStack.Empty()) {
        return;
    }
    const UITransitionInfo previous = transitionStack.PopTransition();
    if (previous.IsCanvasWindowTransition()) {
        OpenCanvasWindow(previous);
    } else if (previous.IsCanvasTransition()) {
        // Listeners hear of the return before the switch, while the canvas being left is still
        // active.
        EventManager::NotifyEvent<std::string>(UIEvents::UI_TRANSITION_TO_PREVIOUS, previous.canvas);
        OpenCanvas(previous.canvas);
    } else if (previous.IsWindowTransition()) {
        // A window entry names no canvas, so it is opened on whichever canvas is active now.
        if (UICanvasBase* active = m_ActiveCanvas.Get()) {
            active->OpenWindow(previous.window);
        }
    }
}

void UIManager::OnFrame() {
    // Escape is ignored until Init has finished, as there may be no active canvas to go back from.
    if (m_Status != ManagerStatus::STARTED || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // While a stage is fought the key pauses it (the pause screen comes up and frees the
    // pointer); on every other screen it goes back.
    if (DesktopInputs::ShouldLockPointer()) {
        EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
        return;
    }
    PressBackButton();
}

void UIManager::SceneTransition(const std::string& sceneName) {
    SceneController* scenes = Managers::SceneController.Get();
    if (scenes == nullptr) {
        engine::Log::Error("UI_SCENE_TRANSITION to {}: there is no scene controller", sceneName);
        return;
    }
    // The load is started on the scene controller, so the routine belongs to that component and
    // not to this one.
    scenes->StartRoutine(scenes->FindAndLoadScene(sceneName, true));
}

void UIManager::CanvasTransition(const std::string& canvasSignature) {
    if (const UICanvasBase* active = m_ActiveCanvas.Get()) {
        // Pushed before OpenCanvas, since afterwards the active canvas is already the new one.
        // With none active there is nothing to return to.
        transitionStack.PushTransition({active->CanvasSignature(), {}});
    }
    OpenCanvas(canvasSignature);
}

void UIManager::WindowTransition(const std::string& windowSignature) {
    UICanvasBase* active = m_ActiveCanvas.Get();
    if (active == nullptr) {
        engine::Log::Error("UI_WINDOW_TRANSITION to {}: no canvas is active", windowSignature);
        return;
    }
    // A transition to the window already open refreshes it; it is no step to go back over.
    std::string from = active->ActiveWindowSignature();
    if (from != windowSignature) {
        // Only the window is stored: going from window A to B pushes A with an empty canvas, which
        // marks a step within the same canvas.
        transitionStack.PushTransition({{}, std::move(from)});
    }
    active->OpenWindow(windowSignature);
}

void UIManager::OpenCanvas(std::string_view canvasSignature) {
    if (UICanvasBase* canvas = SwitchTo(canvasSignature)) {
        canvas->Open();
    }
}

void UIManager::OpenCanvasWindow(const UITransitionInfo& info) {
    if (UICanvasBase* canvas = SwitchTo(info.canvas)) {
        // The window is chosen before the canvas is shown, so the canvas comes up with the wanted
        // window. Open is not called here, unlike in OpenCanvas.
        canvas->OpenWindow(info.window);
        canvas->Show();
    }
}

// Closes the active canvas and makes the named one active, but leaves opening it to the caller,
// which either opens it as a whole or with a given window.
UICanvasBase* UIManager::SwitchTo(std::string_view canvasSignature) {
    if (UICanvasBase* active = m_ActiveCanvas.Get()) {
        active->Close();
    }
    UICanvasBase* canvas = FindCanvas(canvasSignature);
    if (canvas == nullptr) {
        engine::Log::Error("Specified Canvas:{} is not found", canvasSignature);
        return nullptr;
    }
    m_ActiveCanvas = canvas;
    return canvas;
}

// Presses a back button the way a tap would, so the key runs the button's own listeners and obeys
// the same limits. Without an open canvas it does nothing.
void UIManager::PressBackButton() {
    const UICanvasBase* active = m_ActiveCanvas.Get();
    if (active == nullptr || !active->IsOpen()) {
        return;
    }
    // The one the player could tap: on the shown window, not on a hidden one, and not under a
    // popup or an advert, which must be answered first.
    engine::EventSystem& events = engine::EventSystem::Current();
    for (UIBackButton* back : active->GetSceneObject().GetComponentsInChildren<UIBackButton>()) {
        engine::Button* button = back->GetSceneObject().GetComponent<engine::Button>();
        // The loop ends at the first button that accepts the press, so one key stroke goes back
        // one step at most; a button that refuses lets the next one be tried.
        if (button != nullptr && events.IsClickable(*button).IsOk() && button->Press()) {
            return;
        }
    }
}

} // namespace bulwark
