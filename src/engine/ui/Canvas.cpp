/*
 * Keeps one shared list of enabled canvases and works out from it which root canvases to draw and
 * in what order. Enabling a canvas adds it; disabling or destroying it takes it out. Whether a
 * canvas is a root or shown is found on each call by walking up its parents, so nothing needs
 * refreshing when objects move. The scale functions turn the current screen size into canvas
 * units.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

std::vector<Canvas*>& CanvasList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t& CreationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

} // namespace

// Counts up from 1 and is unique, so it settles ties in the draw order.
Canvas::Canvas() : m_CreationIndex(++CreationCounter()) {}

Canvas::~Canvas() {
    Unregister();
}

void Canvas::OnEnable() {
    if (!m_Registered) {
        CanvasList().push_back(this);
        m_Registered = true;
    }
}

void Canvas::OnDisable() {
    Unregister();
}

// The flag makes a second call harmless, as when the destructor follows OnDisable.
void Canvas::Unregister() noexcept {
    if (m_Registered) {
        auto& list = CanvasList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_Registered = false;
    }
}

// A view of the live list: enabling or disabling a canvas while holding it can invalidate it.
std::span<Canvas* const> Canvas::EnabledCanvases() noexcept {
    return CanvasList();
}

std::vector<Canvas*> Canvas::ShownRootCanvases() {
    std::vector<Canvas*> shown;
    for (Canvas* canvas : CanvasList()) {
        if (canvas->IsRootCanvas() && canvas->IsShown()) {
            shown.push_back(canvas);
        }
    }
    std::sort(shown.begin(), shown.end(), [](const Canvas* a, const Canvas* b) {
        const auto key = [](const Canvas* c) {
            // Compared left to right, so a camera canvas with order 10 still sorts below an
            // overlay canvas with order -5.
            return std::make_tuple(c->m_RenderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0,
                                   c->m_SortingOrder, c->m_CreationIndex);
        };
        return key(a) < key(b);
    });
    return shown;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            // Overwritten at each canvas on the way up, so the topmost one remains.
            root = canvas;
        }
    }
    return *root;
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    for (const SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && !canvas->IsActiveAndEnabled()) {
            return false;
        }
    }
    const Canvas* root = nullptr;
    // Starts at this canvas's own object, so `root` is never null below.
    for (const SceneObject* object = &GetSceneObject(); object; object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    if (root->m_RenderMode == CanvasRenderMode::ScreenSpaceCamera && root->m_WorldCamera.Get() == nullptr) {
        return true; // no camera: drawn like an overlay canvas
    }
    if (root->m_RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
        return root->m_WorldCamera->IsActiveAndEnabled();
    }
    return true;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = camera;
}

void Canvas::SetReferenceResolution(const Vec2& resolution) {
    // The negated test also rejects NaN; a rejected size leaves the old one in place.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        assert(false && "reference resolution must be positive");
        return;
    }
    m_ReferenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) noexcept {
    m_MatchWidthOrHeight = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
}

void Canvas::SetConstantScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        assert(false && "scale factor must be positive");
        return;
    }
    m_ConstantScaleFactor = factor;
}

float Canvas::ScaleFactor() const noexcept {
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return m_ConstantScaleFactor;
    }
    // Blending in log space makes a screen twice as wide and half as high come out at 1 with a
    // match of 0.5, rather than 1.25 as a linear blend would.
    const float width = std::log2(static_cast<float>(Screen::Width()) / m_ReferenceResolution.x);
    const float height = std::log2(static_cast<float>(Screen::Height()) / m_ReferenceResolution.y);
    // A 2560x720 screen with a 1280x720 reference gives logs of 1 and 0; a match of 0.5 blends
    // them to 0.5, a factor of about 1.41.
    return std::exp2(width + (height - width) * m_MatchWidthOrHeight);
}

Rect Canvas::CanvasRect() const noexcept {
    const float factor = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / factor,
            static_cast<float>(Screen::Height()) / factor};
}

} // namespace engine
