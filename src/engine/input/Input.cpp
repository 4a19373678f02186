/*
 * Collects input events in a queue and applies them once per Update to a single shared state,
 * which the getters read. The Inject functions and HandleSdlEvent mostly just append, so a new
 * event stays invisible until the next Update. Update first clears the previous frame's
 * transitions, then applies the queue in order; events that would hide an earlier change of the
 * same key, button or finger go back to the queue for the next frame. The left mouse button also
 * acts as a touch, so code that reads touches works with a mouse. Positions are in pixels with y
 * growing upwards.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cassert>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace engine {
namespace {

constexpr int MOUSE_BUTTONS = 3;
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct ButtonEvent {
    int button;
    bool down;
};
// With a position the pointer jumps there and delta only reports the travel; without one, delta is
// added to the current position.
struct MouseMoveEvent {
    std::optional<Vec2> position; // absolute, when known
    Vec2 delta;
};
struct ScrollEvent {
    Vec2 delta;
};
// Travels through the queue like any other event, so presses queued before it are still seen and
// those queued after it survive.
struct ReleaseAllEvent {};
using Event = std::variant<TouchEvent, KeyEvent, ButtonEvent, MouseMoveEvent, ScrollEvent, ReleaseAllEvent>;

struct InputState {
    // A lifted touch stays in the list for the rest of its frame, so readers can see its Ended or
    // Canceled phase.
    std::vector<Touch> touches;
    // `keys` holds what is pressed now; the other two hold only this frame's transitions.
    std::bitset<KEY_COUNT> keys, keysDown, keysUp;
    std::array<bool, MOUSE_BUTTONS> buttons{}, buttonsDown{}, buttonsUp{};
    Vec2 mousePosition{0.0f, 0.0f};
    Vec2 mouseDelta{0.0f, 0.0f};
    Vec2 scrollDelta{0.0f, 0.0f};
    // Until the first mouse move is applied, mousePosition is just its initial value and must not
    // count as a hover.
    bool mouseSeen = false;
    std::vector<Event> queue;
    bool warnedFull = false;
    // SDL finger ids are arbitrary 64-bit numbers; ours are small, from 1 up (0 is the mouse).
    std::vector<std::pair<SDL_FingerID, int>> sdlFingers;
    std::function<bool(Vec2)> overUi;

    // Per-frame bookkeeping of what already changed (one transition per thing per frame).
    std::bitset<KEY_COUNT> keyChanged;
    // Set when the button's state flips; an opposite event later in the same frame then has to
    // wait.
    std::array<bool, MOUSE_BUTTONS> buttonChanged{};
    std::vector<int> fingersChanged;
    // Once one event of a thing waits for the next frame, the later ones wait behind it.
    std::bitset<KEY_COUNT> keyDeferred;
    std::array<bool, MOUSE_BUTTONS> buttonDeferred{};
    std::vector<int> fingersDeferred;
};

// A function-local static is built on first use, so callers do not depend on the start-up order of
// other files.
InputState& S() {
    static InputState state;
    return state;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Queue(Event event) {
    InputState& s = S();
    // Events held over from the last frame count towards the limit too. When it is reached the
    // newest event is dropped and the waiting ones stay.
    if (static_cast<int>(s.queue.size()) >= Input::MAX_QUEUED_EVENTS) {
        if (!s.warnedFull) {
            s.warnedFull = true;
            Log::Warning("Input: more than {} events in one frame; dropping the rest", Input::MAX_QUEUED_EVENTS);
        }
        return;
    }
    s.queue.push_back(std::move(event));
}

// The pointer goes into the touches vector, so it must not be kept across anything that adds or
// removes touches.
Touch* Find(int fingerId) {
    for (Touch& touch : S().touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

bool FingerChanged(int fingerId) {
    const auto& changed = S().fingersChanged;
    return std::find(changed.begin(), changed.end(), fingerId) != changed.end();
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

bool FingerDeferred(int fingerId) {
    const auto& deferred = S().fingersDeferred;
    return std::find(deferred.begin(), deferred.end(), fingerId) != deferred.end();
}

bool ApplyTouchNow(const TouchEvent& e);

// Returns false when the event must wait for the next frame.
bool ApplyTouch(const TouchEvent& e) {
    // Began, Ended, Began of one finger in a single frame spread over three: the first begin shows
    // now, the end in the next frame and the second begin in the one after. Without the deferred
    // mark, a later event could overtake the waiting one.
    if (FingerDeferred(e.fingerId) || !ApplyTouchNow(e)) {
        if (!FingerDeferred(e.fingerId)) {
            S().fingersDeferred.push_back(e.fingerId);
        }
        return false;
    }
    return true;
}

// Returns true when the event is finished with, whether applied or dropped, and false when it must
// wait. Plain moves are not recorded in fingersChanged, so a finger may move and lift within one
// frame.
bool ApplyTouchNow(const TouchEvent& e) {
    InputState& s = S();
    Touch* touch = Find(e.fingerId);
    const bool changed = FingerChanged(e.fingerId);
    switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!touch) {
            if (static_cast<int>(s.touches.size()) >= Input::MAX_TOUCHES) {
                return true; // dropped: too many fingers
            }
            // A move without a begin (a finger that came down before we looked) begins it.
            s.touches.push_back({e.fingerId, e.position, Vec2{0.0f}, TouchPhase::Began});
            s.fingersChanged.push_back(e.fingerId);
            return true;
        }
        if (IsOver(touch->phase)) {
            return false; // lifted this frame: a new touch of the same finger starts next frame
        }
        // A touch that began this frame keeps its Began phase and zero delta and only takes the
        // new position; otherwise readers would miss the start. Later moves in a frame add up.
        if (touch->phase != TouchPhase::Began && e.position != touch->position) {
            touch->deltaPosition += e.position - touch->position;
            touch->phase = TouchPhase::Moved;
        }
        touch->position = e.position;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!touch) {
            return true; // nothing to end
        }
        if (changed) {
            return false; // began this frame: it ends in the next
        }
        // Adds to moves already applied this frame: a finger at x 100 that moves to 110 and lifts
        // at 115 reports a delta of 15.
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        touch->phase = e.phase;
        s.fingersChanged.push_back(e.fingerId);
        return true;
    }
    return true;
}

bool ApplyKey(const KeyEvent& e) {
    InputState& s = S();
    const auto index = static_cast<std::size_t>(e.key);
    // Returning true discards the event; false would queue it again every frame.
    if (index == 0 || index >= KEY_COUNT) {
        return true;
    }
    // On a quick tap the press is applied now and the release waits, so GetKeyDown and GetKeyUp
    // each get a frame of their own. Once marked as deferred, the key's further events wait as
    // well, which keeps press and release in order.
    if (s.keyDeferred[index] || (s.keyChanged[index] && s.keys[index] != e.down)) {
        s.keyDeferred[index] = true;
        return false;
    }
    if (s.keys[index] == e.down) {
        return true; // repeats and releases of keys not held change nothing
    }
    s.keyChanged[index] = true;
    s.keys[index] = e.down;
    (e.down ? s.keysDown : s.keysUp)[index] = true;
    return true;
}

// A locked pointer is hidden and only turns the view: its left button presses nothing on the
// screen under a stale position. A finger it began while free still ends.
bool MouseDrivesFinger() { return !Screen::CursorLocked(); }

// On false the caller must queue the button event again. `later` takes only the touch derived from
// the button, when that touch has to wait by itself.
bool ApplyButton(const ButtonEvent& e, std::vector<Event>& later) {
    InputState& s = S();
    if (e.button < 0 || e.button >= MOUSE_BUTTONS) {
        return true;
    }
    const auto index = static_cast<std::size_t>(e.button);
    // The left button and its finger must change together. If the finger is already waiting, or
    // changed this frame while the button is about to flip, the button waits too.
    const bool fingerBusy = e.button == 0 && (FingerDeferred(Input::MOUSE_FINGER_ID) ||
                                              (FingerChanged(Input::MOUSE_FINGER_ID) && s.buttons[0] != e.down));
    if (s.buttonDeferred[index] || (s.buttonChanged[index] && s.buttons[index] != e.down) || fingerBusy) {
        s.buttonDeferred[index] = true;
        return false;
    }
    if (s.buttons[index] == e.down) {
        return true;
    }
    s.buttonChanged[index] = true;
    s.buttons[index] = e.down;
    (e.down ? s.buttonsDown : s.buttonsUp)[index] = true;
    if (e.button == 0 && (!e.down || MouseDrivesFinger())) {
        // The touch uses the current mouse position, so the move to the click point must be
        // applied before the button event.
        const TouchEvent touch{Input::MOUSE_FINGER_ID, e.down ? TouchPhase::Began : TouchPhase::Ended,
                               s.mousePosition};
        if (!ApplyTouch(touch)) {
            later.emplace_back(touch);
        }
    }
    return true;
}

void ApplyMouseMove(const MouseMoveEvent& e, std::vector<Event>& later) {
    InputState& s = S();
    s.mouseSeen = true;
    // An absolute position wins over the sum, so rounding in the deltas cannot make the pointer
    // drift.
    const Vec2 target = e.position ? *e.position : s.mousePosition + e.delta;
    s.mouseDelta += e.delta;
    s.mousePosition = target;
    // Only a held left button drags the finger; plain hovering creates no touch.
    if (s.buttons[0] && MouseDrivesFinger()) {
        const TouchEvent touch{Input::MOUSE_FINGER_ID, TouchPhase::Moved, target};
        if (!ApplyTouch(touch)) {
            later.emplace_back(touch);
        }
    }
}

void ApplyReleaseAll(std::vector<Event>& later) {
    InputState& s = S();
    for (std::size_t key = 1; key < KEY_COUNT; ++key) {
        // A key pressed earlier in this same frame cannot be released yet, so its release goes to
        // the next frame.
        if (s.keys[key] && !ApplyKey({static_cast<KeyCode>(key), false})) {
            later.emplace_back(KeyEvent{static_cast<KeyCode>(key), false});
        }
    }
    for (int button = 0; button < MOUSE_BUTTONS; ++button) {
        // Releasing the left button normally ends the mouse finger as well, and the loop below
        // then skips it as already over.
        if (s.buttons[static_cast<std::size_t>(button)] && !ApplyButton({button, false}, later)) {
            later.emplace_back(ButtonEvent{button, false});
        }
    }
    // Walks a copy, because ApplyTouch works on the live list.
    for (const Touch& touch : std::vector<Touch>(s.touches)) {
        if (!IsOver(touch.phase)) {
            const TouchEvent cancel{touch.fingerId, TouchPhase::Canceled, touch.position};
            if (!ApplyTouch(cancel)) {
                later.emplace_back(cancel);
            }
        }
    }
    // Forgets the SDL fingers, so a later lift of one of them finds no id and is ignored.
    s.sdlFingers.clear();
}

int SdlFingerToId(SDL_FingerID finger, bool create) {
    InputState& s = S();
    for (const auto& [sdl, id] : s.sdlFingers) {
        if (sdl == finger) {
            return id;
        }
    }
    // Lets a lift ask for its id without making up a finger that was never seen.
    if (!create) {
        return -1;
    }
    int id = 1;
    // Takes the smallest free id: with 1 and 2 in use, lifting 1 gives 1 to the next finger.
    while (std::any_of(s.sdlFingers.begin(), s.sdlFingers.end(), [id](const auto& p) { return p.second == id; })) {
        ++id;
    }
    s.sdlFingers.emplace_back(finger, id);
    return id;
}

std::optional<KeyCode> FromSdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Relies on KeyCode listing the letters in order without gaps, as SDL does: SDLK_c becomes
        // A + 2. The digits and function keys below need the same.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
    // A phone's back key (SDL reports it as the application-control Back key) reads as Escape,
    // the key that goes back on the desktop.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
    }
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2. Other
// buttons give -1 and are ignored.
int FromSdlButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// SDL counts y from the top: at height 720, y 20 becomes 700.
Vec2 FromSdlPixels(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

} // namespace

// The span looks into the live list, so it must be fetched again after each Update or Reset.
std::span<const Touch> Input::Touches() noexcept { return S().touches; }

int Input::TouchCount() noexcept { return static_cast<int>(S().touches.size()); }

const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    // With asserts compiled out, a bad index still throws from at() instead of reading past the
    // list.
    return S().touches.at(static_cast<std::size_t>(index));
}

const Touch* Input::FindTouch(int fingerId) noexcept { return Find(fingerId); }

bool Input::GetKey(KeyCode key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    // A value outside the table reads as not pressed rather than indexing beyond the bitset.
    return index < KEY_COUNT && S().keys[index];
}

bool Input::GetKeyDown(KeyCode key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_COUNT && S().keysDown[index];
}

bool Input::GetKeyUp(KeyCode key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_COUNT && S().keysUp[index];
}

// Opposite directions cancel: D with LeftArrow gives 1 - 1 = 0. Two keys for the same direction
// still give 1, and an unknown axis name gives 0.
float Input::GetAxisRaw(std::string_view axis) noexcept {
    const auto either = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (axis == "Horizontal") {
        return (either(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
               (either(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    }
    if (axis == "Vertical") {
        return (either(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
               (either(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    }
    return 0.0f;
}

bool Input::GetMouseButton(int button) noexcept {
    return button >= 0 && button < MOUSE_BUTTONS && S().buttons[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) noexcept {
    return button >= 0 && button < MOUSE_BUTTONS && S().buttonsDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) noexcept {
    return button >= 0 && button < MOUSE_BUTTONS && S().buttonsUp[static_cast<std::size_t>(button)];
}

Vec2 Input::MousePosition() noexcept { return S().mousePosition; }

Vec2 Input::MouseDelta() noexcept { return S().mouseDelta; }

Vec2 Input::MouseScrollDelta() noexcept { return S().scrollDelta; }

void Input::SetPointerOverUIQuery(std::function<bool(Vec2)> query) { S().overUi = std::move(query); }

bool Input::IsPointerOverUI(int fingerId) {
    const InputState& s = S();
    if (!s.overUi) {
        return false;
    }
    // A live touch is tested at its own position. Without one, only the mouse finger can still be
    // over the UI, by hovering.
    if (const Touch* touch = Find(fingerId)) {
        return s.overUi(touch->position);
    }
    return fingerId == MOUSE_FINGER_ID && s.mouseSeen && s.overUi(s.mousePosition);
}

void Input::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
    const Vec2 position{x, y};
    // A NaN or infinite position would spread into the deltas and stay there, so it is refused
    // before it is queued.
    if (fingerId < 0 || !Finite(position)) {
        return;
    }
    Queue(TouchEvent{fingerId, phase, position});
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) {
        Queue(KeyEvent{key, down});
    }
}

// The button number is checked when the event is applied; one out of range is discarded there.
void Input::InjectMouseButton(int button, bool down) { Queue(ButtonEvent{button, down}); }

void Input::InjectMousePosition(float x, float y) {
    const Vec2 position{x, y};
    if (!Finite(position)) {
        return;
    }
    // The delta is worked out against the position when the event is applied.
    Queue(MouseMoveEvent{position, Vec2{0.0f}});
}

void Input::InjectMouseMotion(float dx, float dy) {
    const Vec2 delta{dx, dy};
    if (Finite(delta)) {
        // Without a position the motion is relative, which suits a locked pointer.
        Queue(MouseMoveEvent{std::nullopt, delta});
    }
}

void Input::InjectMouseScroll(float dx, float dy) {
    const Vec2 delta{dx, dy};
    if (Finite(delta)) {
        Queue(ScrollEvent{delta});
    }
}

void Input::ReleaseAll() { Queue(ReleaseAllEvent{}); }

void Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats key-down events while a key is held; only the real press counts.
        if (event.key.repeat == 0) {
            if (const auto key = FromSdlKey(event.key.keysym.sym)) {
                InjectKey(*key, event.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // Touches arrive as finger events too; SDL's mouse copies of them would double them.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            // The vertical motion is negated to match the upward y of the positions.
            Queue(MouseMoveEvent{FromSdlPixels(event.motion.x, event.motion.y),
                                 Vec2{static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            const int button = FromSdlButton(event.button.button);
            if (button >= 0) {
                const Vec2 at = FromSdlPixels(event.button.x, event.button.y);
                // Brings the pointer to the click point first, so the press lands there even if no
                // motion event came before it. The zero delta makes Update work out the travel
                // itself.
                Queue(MouseMoveEvent{at, Vec2{0.0f}});
                Queue(ButtonEvent{button, event.type == SDL_MOUSEBUTTONDOWN});
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A "flipped" wheel reports the opposite signs; ours always mean the physical turn.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectMouseScroll(sign * static_cast<float>(event.wheel.x),
                              sign * static_cast<float>(event.wheel.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        // A motion may register a finger whose down event was missed, but a lift may not.
        const int id = SdlFingerToId(event.tfinger.fingerId, down || event.type == SDL_FINGERMOTION);
        if (id < 0) {
            break;
        }
        // SDL gives finger positions as fractions from the top left: (0.25, 0.2) on a 1000 × 500
        // screen becomes (250, 400).
        const Vec2 at{event.tfinger.x * static_cast<float>(Screen::Width()),
                      (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height())};
        const TouchPhase phase =
            down ? TouchPhase::Began : (event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
        InjectTouch(id, phase, at.x, at.y);
        if (event.type == SDL_FINGERUP) {
            // The id is free at once although its Ended event is still queued. A new finger that
            // takes it in the same frame waits behind that event, so the two touches do not merge.
            std::erase_if(S().sdlFingers, [&](const auto& p) { return p.first == event.tfinger.fingerId; });
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Releases made while another window has the focus may not arrive here, which would leave
        // keys stuck down.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ReleaseAll();
        }
        break;
    default:
        break;
    }
}

void Input::Update() {
    InputState& s = S();
    // Touches that ended in the last frame have been visible for that frame and go now, which also
    // lets the same finger id begin again.
    std::erase_if(s.touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : s.touches) {
        // Touches that get no event this frame stay Stationary with a zero delta.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2{0.0f};
    }
    // Only the transitions are cleared; `keys` and `buttons` carry over, as they describe what is
    // held.
    s.keysDown.reset();
    s.keysUp.reset();
    s.keyChanged.reset();
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.buttonChanged.fill(false);
    s.fingersChanged.clear();
    s.keyDeferred.reset();
    s.buttonDeferred.fill(false);
    s.fingersDeferred.clear();
    s.mouseDelta = Vec2{0.0f};
    s.scrollDelta = Vec2{0.0f};
    s.warnedFull = false;

    std::vector<Event> pending;
    // Emptying the queue first means that anything queued while events are applied waits for the
    // next Update.
    pending.swap(s.queue);
    std::vector<Event> later;
    for (const Event& event : pending) {
        std::visit(
            [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, TouchEvent>) {
                    if (!ApplyTouch(e)) {
                        later.emplace_back(e);
                    }
                } else if constexpr (std::is_same_v<T, KeyEvent>) {
                    if (!ApplyKey(e)) {
                        later.emplace_back(e);
                    }
                } else if constexpr (std::is_same_v<T, ButtonEvent>) {
                    if (!ApplyButton(e, later)) {
                        later.emplace_back(e);
                    }
                } else if constexpr (std::is_same_v<T, MouseMoveEvent>) {
                    MouseMoveEvent move = e;
                    // Measured here, since earlier events in the same batch may have moved the
                    // pointer: from (100, 50) to (130, 40) gives (30, -10). A delta that came with
                    // the event is kept.
                    if (move.position && !e.delta.x && !e.delta.y) {
                        move.delta = *move.position - s.mousePosition;
                    }
                    ApplyMouseMove(move, later);
                } else if constexpr (std::is_same_v<T, ScrollEvent>) {
                    s.scrollDelta += e.delta;
                } else {
                    // This branch takes whatever the tests above do not, now only ReleaseAllEvent.
                    // A new event type needs its own branch, or it would release everything.
                    ApplyReleaseAll(later);
                }
            },
            event);
    }
    // What waits keeps its order, ahead of anything queued since.
    later.insert(later.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue = std::move(later);
}

void Input::Reset() {
    // The UI query is set up by the program and is not input, so it is carried over the reset.
    // Held keys, touches and queued events vanish without any release being reported.
    auto query = std::move(S().overUi);
    S() = InputState{};
    S().overUi = std::move(query);
}

} // namespace engine
