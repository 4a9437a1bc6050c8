#include "engine/input/Input.h"

#include <deque>

namespace {
struct State {
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector3 mouse;
    bool touchActive = false;
    Touch touch;
    bool backDown = false;
    std::string dropped;
};

State state;
std::deque<Input::Event> queue;
std::deque<std::string> droppedFiles;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && state.mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && state.mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state.mouseUp; }
Vector3 Input::mousePosition() { return state.mouse; }
int Input::touchCount() { return state.touchActive ? 1 : 0; }
Touch Input::GetTouch(int) { return state.touch; }
bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && state.backDown; }
const std::string& Input::droppedFile() { return state.dropped; }

void Input::Queue(const Event& event) { queue.push_back(event); }
void Input::QueueDroppedFile(const std::string& path) { droppedFiles.push_back(path); }

void Input::Latch() {
    state.mouseDown = state.mouseUp = false;
    state.backDown = false;
    state.dropped.clear();
    // One file a frame: a second waits for the next.
    if (!droppedFiles.empty()) {
        state.dropped = droppedFiles.front();
        droppedFiles.pop_front();
    }
    // A touch that ended or was cancelled is gone; one that went on without news is stationary.
    if (state.touchActive) {
        if (state.touch.phase == TouchPhase::Ended || state.touch.phase == TouchPhase::Canceled)
            state.touchActive = false;
        else
            state.touch.phase = TouchPhase::Stationary;
    }
    bool buttonChanged = false, touchChanged = false;
    while (!queue.empty()) {
        const Event& e = queue.front();
        bool isButton = e.kind == Event::Kind::PointerDown || e.kind == Event::Kind::PointerUp;
        // One change of the button (or of the touch) per frame; the rest waits for the next one. A
        // move after the change waits too, so the frame sees the button where it went down or up.
        bool isPointer = isButton || e.kind == Event::Kind::PointerMove;
        if ((isPointer && buttonChanged) || (e.kind == Event::Kind::TouchPhaseSet && touchChanged)) break;
        switch (e.kind) {
        case Event::Kind::PointerDown:
            state.mouse = {e.position.x, e.position.y, 0};
            if (!state.mouseHeld) state.mouseDown = true;
            state.mouseHeld = true;
            buttonChanged = true;
            break;
        case Event::Kind::PointerUp:
            state.mouse = {e.position.x, e.position.y, 0};
            if (state.mouseHeld) state.mouseUp = true;
            state.mouseHeld = false;
            buttonChanged = true;
            break;
        case Event::Kind::PointerMove:
            state.mouse = {e.position.x, e.position.y, 0};
            break;
        case Event::Kind::TouchPhaseSet:
            state.touchActive = true;
            state.touch = {e.phase, e.position};
            touchChanged = true;
            break;
        case Event::Kind::BackKey:
            state.backDown = true;
            break;
        }
        queue.pop_front();
    }
}

void Input::Reset() {
    state = State{};
    queue.clear();
    droppedFiles.clear();
}
