/*
 * Queues raw input and once a frame turns it into the state that the game reads. The feeding
 * methods only append to pending; ApplyPending, run in the input phase, replays the queue, sets
 * the held, down and up flags and passes pointer events to the current event system. Reads and
 * feeds share one State and reach it through Hooked, so the phase is installed before either
 * happens.
 */
#include "engine/Input.h"

#include <array>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/SystemHook.h"

namespace engine {
namespace {
constexpr int BUTTONS = 3;
constexpr int KEYS = static_cast<int>(KeyCode::Count);

struct RawEvent {
    enum class Kind { Move, Press, Release, KeyPress, KeyRelease } kind;
    Vector2 position;
    int button = 0;
    KeyCode key = KeyCode::None;
};

// The held flags last from press to release; down and up are cleared at the start of every
// ApplyPending.
struct State {
    std::vector<RawEvent> pending;
    Vector2 mouse;
    Vector2 touchStart;  // primary pointer position at the start of the frame
    std::array<bool, BUTTONS> held{}, down{}, up{};
    std::array<bool, KEYS> keyHeld{}, keyDown{}, keyUp{};
    SystemHook hook;
};

State& S() {
    static State state;
    return state;
}

// Every read and feed passes here: in a new world the state starts afresh and
// the input phase system is put in place.
State& Hooked() {
    State& s = S();
    // Ensure reports a fresh installation, and then queued events and flags of the old world must
    // not leak in; the mouse position is kept.
    if (s.hook.Ensure(Phase::Input, [] { Input::ApplyPending(); })) {
        s.pending.clear();
        s.held = s.down = s.up = {};
        s.keyHeld = s.keyDown = s.keyUp = {};
    }
    return s;
}

bool ValidButton(int b) {
    return b >= 0 && b < BUTTONS;
}
int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}
bool ValidKey(KeyCode k) {
    return KeyIndex(k) > 0 && KeyIndex(k) < KEYS;
}
}  // namespace

Vector3 Input::mousePosition() {
    return Vector3(Hooked().mouse);
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && Hooked().down[b];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && Hooked().held[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && Hooked().up[b];
}
bool Input::GetKeyDown(KeyCode k) {
    return ValidKey(k) && Hooked().keyDown[KeyIndex(k)];
}
bool Input::GetKey(KeyCode k) {
    return ValidKey(k) && Hooked().keyHeld[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return ValidKey(k) && Hooked().keyUp[KeyIndex(k)];
}

int Input::touchCount() {
    State& s = Hooked();
    return s.held[0] || s.up[0] ? 1 : 0;
}

Input::Touch Input::GetTouch(int index) {
    State& s = Hooked();
    Touch t;
    // The default touch has the phase Began, so callers should check touchCount first.
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.mouse;
    t.deltaPosition = s.mouse - s.touchStart;
    // When an old press ends and a new one starts in the same frame, both flags are set and Began
    // wins.
    if (s.down[0])
        t.phase = TouchPhase::Began;
    else if (s.up[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

void Input::MoveMouse(Vector2 p) {
    Hooked().pending.push_back({RawEvent::Kind::Move, p});
}
void Input::PressMouse(Vector2 p, int button) {
    Hooked().pending.push_back({RawEvent::Kind::Press, p, button});
}
void Input::ReleaseMouse(Vector2 p, int button) {
    Hooked().pending.push_back({RawEvent::Kind::Release, p, button});
}
void Input::PressKey(KeyCode k) {
    Hooked().pending.push_back({RawEvent::Kind::KeyPress, {}, 0, k});
}
void Input::ReleaseKey(KeyCode k) {
    Hooked().pending.push_back({RawEvent::Kind::KeyRelease, {}, 0, k});
}
void Input::SimulateClick(Vector2 p) {
    PressMouse(p);
    ReleaseMouse(p);
}

void Input::Reset() {
    // The event system's press goes with the buttons, or a later release would
    // click what it never saw pressed.
    if (EventSystem* es = EventSystem::current()) es->CancelPointer();
    State& s = Hooked();
    s.pending.clear();
    s.held = s.down = s.up = {};
    s.keyHeld = s.keyDown = s.keyUp = {};
}

void Input::ApplyPending() {
    State& s = S();
    s.down = s.up = {};
    s.keyDown = s.keyUp = {};
    s.touchStart = s.mouse;
    std::vector<RawEvent> events;
    // Handlers called below may feed new events; these go into the emptied pending for the next
    // frame, not into the list being walked.
    events.swap(s.pending);
    for (size_t i = 0; i < events.size(); ++i) {
        const RawEvent& e = events[i];
        // A release of a button pressed in this same frame waits for the next one,
        // so that every press is seen down for a frame before it is seen up.
        if (e.kind == RawEvent::Kind::Release && ValidButton(e.button) && s.down[e.button]) {
            // The whole rest of the queue waits, ahead of anything handlers have just fed, so the
            // order holds. A press, release and press in one frame become a press now and a
            // release and press in the next.
            s.pending.insert(s.pending.begin(), events.begin() + static_cast<std::ptrdiff_t>(i),
                             events.end());
            break;
        }
        // Asked for each event, as a handler of the one before may have disabled the system.
        EventSystem* es = EventSystem::current();
        switch (e.kind) {
            case RawEvent::Kind::Move:
                s.mouse = e.position;
                if (es) es->PointerMoved(e.position);
                break;
            case RawEvent::Kind::Press:
                if (!ValidButton(e.button)) break;
                s.mouse = e.position;
                if (e.button == 0) s.touchStart = e.position;
                // Flags are set before the event system is told, so handlers that read Input see
                // the button down.
                s.held[e.button] = s.down[e.button] = true;
                if (es) es->PointerPressed(e.position, e.button);
                break;
            case RawEvent::Kind::Release:
                // One whose press was forgotten (focus lost while held) is no release.
                if (!ValidButton(e.button) || !s.held[e.button]) break;
                s.mouse = e.position;
                s.held[e.button] = false;
                s.up[e.button] = true;
                if (es) es->PointerReleased(e.position, e.button);
                break;
            case RawEvent::Kind::KeyPress:
                if (!ValidKey(e.key)) break;
                // A repeated press of a key still held, as auto-repeat sends, is not a new down.
                if (!s.keyHeld[KeyIndex(e.key)]) s.keyDown[KeyIndex(e.key)] = true;
                s.keyHeld[KeyIndex(e.key)] = true;
                break;
            case RawEvent::Kind::KeyRelease:
                if (!ValidKey(e.key)) break;
                // Keys are not held back as buttons are: a press and release in one frame leaves
                // keyDown and keyUp true and keyHeld false.
                s.keyHeld[KeyIndex(e.key)] = false;
                s.keyUp[KeyIndex(e.key)] = true;
                break;
        }
    }
}

}  // namespace engine
