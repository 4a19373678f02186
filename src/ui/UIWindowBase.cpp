/*
 * Drives a window's visibility and input through one CanvasGroup, and passes initialisation and
 * refreshes on to the parts found on its direct children. Init collects those parts, and Refresh
 * reaches only what Init has collected. Hide leaves the object active, while WindowClosed
 * deactivates it.
 */
#include "ui/UIWindowBase.h"

#include "ui/IUIWindowComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace bulwark {

engine::Routine UIWindowBase::Init() {
    Group();
    m_WindowComponents.clear();
    // Copied first: a component's Init waits, and the children may change meanwhile.
    std::vector<engine::Handle<engine::SceneObject>> children;
    for (const auto& child : GetSceneObject().Children()) {
        children.emplace_back(child.get());
    }
    for (const engine::Handle<engine::SceneObject>& handle : children) {
        engine::SceneObject* child = handle.Get();
        if (child == nullptr) {
            continue;
        }
        for (const auto& component : child->Components()) {
            if (auto* part = dynamic_cast<IUIWindowComponent*>(component.get())) {
                // Recorded before the wait, so a Refresh during the part's Init already reaches
                // it.
                m_WindowComponents.push_back({engine::Handle<engine::Component>(component.get()), part});
                co_await part->Init();
                // One part per child; leaving here also means the component list is not walked
                // further after a wait that may have changed it.
                break;
            }
        }
    }
}

void UIWindowBase::Refresh() {
    for (const WindowComponent& component : m_WindowComponents) {
        // `part` is a raw pointer, valid only while the component behind `owner` lives.
        if (component.owner) {
            component.part->Refresh();
        }
    }
}

void UIWindowBase::Show() {
    Group().SetAlpha(1.0f);
    SetTakesInput(true);
}

void UIWindowBase::Hide() {
    Group().SetAlpha(0.0f);
    SetTakesInput(false);
}

void UIWindowBase::SetTakesInput(bool takesInput) {
    engine::CanvasGroup& group = Group();
    group.SetBlocksRaycasts(takesInput);
    group.SetInteractable(takesInput);
}

void UIWindowBase::WindowClosed() { GetSceneObject().SetActive(false); }

// Ignores alpha: a window whose input is switched off counts as not shown even at alpha 1. Being
// const, it creates no group, so it returns false until Group() has run.
bool UIWindowBase::IsShown() const {
    const engine::CanvasGroup* group = m_CanvasGroup.Get();
    return GetSceneObject().ActiveInHierarchy() && group != nullptr && group->Interactable() && group->BlocksRaycasts();
}

engine::CanvasGroup& UIWindowBase::Group() {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        return *group;
    }
    // A window without its own group gets one: showing and hiding go through it.
    engine::CanvasGroup* group = GetSceneObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &GetSceneObject().AddComponent<engine::CanvasGroup>();
    }
    m_CanvasGroup = group;
    return *group;
}

} // namespace bulwark
