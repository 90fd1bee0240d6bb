#pragma once
// Mouse, touch and key input as the game reads it during a frame. The window
// backend (or a test) feeds raw events at any time; the input phase of the next
// frame applies them in order, so a press is "down" for exactly that frame, and
// hands each pointer event to the current event system. Screen points are pixels
// with the origin at the bottom left. On a phone the first touch is the mouse.
#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count
};

class Input {
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended };
    struct Touch {
        int fingerId = 0;
        Vector2 position;
        Vector2 deltaPosition;
        TouchPhase phase = TouchPhase::Began;
    };

    // --- read by the game ---
    static Vector3 mousePosition();
    // Buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The primary button seen as a touch: one while held and in the frame it ends.
    static int touchCount();
    static Touch GetTouch(int index);

    // --- fed by the backend and by tests; applied in the next input phase ---
    static void MoveMouse(Vector2 screenPoint);
    static void PressMouse(Vector2 screenPoint, int button = 0);
    static void ReleaseMouse(Vector2 screenPoint, int button = 0);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // A press and release at one point, as a quick tap: down in the next frame, up
    // in the one after (a release never lands in the frame of its press).
    static void SimulateClick(Vector2 screenPoint);
    // Forgets held buttons and queued events (focus lost, tests) and lets the
    // event system's press go; a later release of a forgotten button is ignored.
    static void Reset();

    // The input phase of the frame: applies the queued events in order.
    static void ApplyPending();
};

}  // namespace engine
