#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

/// Writes every pointer event it receives into a journal as "<object> <event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& journal) : m_Journal(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& data) override {
        Note("drag");
        lastDelta = data.Delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    Vec2 lastDelta{0.0f};

private:
    void Note(const char* what) { m_Journal.push_back(GetSceneObject().Name() + " " + what); }
    std::vector<std::string>& m_Journal;
};

/// One frame of the tests that step the engine.
inline constexpr float FRAME = 1.0f / 60.0f;

/// Expects `actual` to be `expected` to a thousandth of a pixel; `what` names the rectangle.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 1e-3f) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 1e-3f) << what;
}

/// An engine with input and the event system, a 1280×720 screen and helpers that lay elements
/// out in pixels (canvases at one pixel per unit).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        EXPECT_TRUE(Screen::SetSize(1280, 720).IsOk());
        engine.AddSystem(input);
        events = &engine.GetOrAddSystem<EventSystem>();
    }
    ~UiFixture() override { Screen::Reset(); }

    SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& object = engine.CreateObject(name);
        RectTransform::Of(object);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas.SetSortingOrder(sortingOrder);
        return object;
    }
    /// A child at (x, y) bottom-left with size (w, h) in its parent's units, with an Image.
    SceneObject& MakeElement(SceneObject& parent, const std::string& name, Rect rect, bool image = true) {
        SceneObject& object = parent.CreateChild(name);
        RectTransform& transform = RectTransform::Of(object);
        transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        transform.SetPivot({0.0f, 0.0f});
        transform.SetAnchoredPosition({rect.X, rect.Y});
        transform.SetSizeDelta({rect.Width, rect.Height});
        if (image) {
            object.AddComponent<Image>();
        }
        return object;
    }

    void Touch(int finger, TouchPhase phase, Vec2 at) {
        Input::InjectTouch(finger, phase, at.x, at.y);
        engine.Step(1.0f / 60.0f);
    }
    void Tap(Vec2 at, int finger = 0) {
        Touch(finger, TouchPhase::Began, at);
        Touch(finger, TouchPhase::Ended, at);
    }

    InputSystem input; // before the engine: the engine goes first, and its event system with it
    Engine engine;
    EventSystem* events = nullptr;
    std::vector<std::string> journal;
};

} // namespace engine::test
