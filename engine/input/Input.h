#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Element.h"

union SDL_Event;

namespace engine {

// Keys the program reacts to. Back is Escape on the desktop (and the
// Android back key).
enum class Key {
    Back,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    // Ctrl+A: an input field selects all its text (typing then replaces it).
    SelectAll,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

struct KeyEvent {
    Key key;
    bool shift = false;
    bool ctrl = false;
};

// A component that edits text (the input field) implements this and asks
// Input for the focus. While it has the focus, typed text, IME compositions
// and editing keys go to it instead of the key queue of the frame.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    // Committed text: typed characters, a finished IME composition, or the
    // clipboard's text on paste (Ctrl+V). UTF-8; the receiver filters it.
    virtual void OnTextInput(const std::string& text) = 0;
    // The IME's composition in progress ("" when it ends); cursor is in
    // code points.
    virtual void OnTextEditing(const std::string& composition, int cursor) {
        (void)composition, (void)cursor;
    }
    // Editing keys (Backspace, Delete, arrows, Home, End, SelectAll, Enter,
    // Tab). Text typed after SelectAll replaces the selection.
    virtual void OnKey(const KeyEvent& key) { (void)key; }
    // The focus went elsewhere or was cleared.
    virtual void OnFocusLost() {}
};

// Input for one frame. The frame loop feeds SDL events (or the script runner
// feeds synthetic ones), then the components read the frame's state in their
// OnUpdate and pointer handlers run as events are routed.
class Input {
public:
    // --- what components read ---
    // The back key was released in this frame.
    static bool BackReleased();
    // The key was pressed in this frame (and the focus did not take it).
    static bool KeyPressed(Key key);
    // The digit 0-9 pressed in this frame, -1 when none.
    static int DigitPressed();
    // Keys pressed in this frame, in order.
    static const std::vector<KeyEvent>& GetKeysPressed();
    // Paths of files dropped on the window in this frame, in order.
    static const std::vector<std::string>& GetDroppedFiles();

    // Pointer state.
    static bool IsPointerDown();
    static Vec2 GetPointerPosition();
    // Number of fingers on the screen (the mouse button counts as one).
    static int GetTouchCount();
    struct Touch {
        int pointerId;
        Vec2 position;
        Vec2 delta;  // since the last frame
        enum class Phase { Began, Moved, Stationary, Ended } phase;
    };
    static std::vector<Touch> GetTouches();

    // How far (output pixels) a press may move before it becomes a drag.
    static int GetDragThreshold();
    static void SetDragThreshold(int pixels);
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    // Text focus: the receiver keeps it until it is cleared, another
    // receiver takes it, or the receiver's element is destroyed.
    // imeArea (output pixels) tells the IME where to show its window.
    static void SetFocus(TextInputReceiver* receiver, Element* owner, Rect imeArea = {});
    static void ClearFocus();
    // Clears the focus only if receiver holds it.
    static void ReleaseFocus(TextInputReceiver* receiver);
    static TextInputReceiver* GetFocus();
    // The element of the focused receiver, nullptr when none.
    static Element* GetFocusOwner();

    // --- for the frame loop, the script runner and tests ---
    // Forgets the previous frame's keys and touch phases.
    static void BeginFrame();
    // Routes one SDL event (mouse, finger, wheel, key, text, editing).
    static void HandleEvent(const SDL_Event& event);
    // How SDL's window coordinates map to output pixels (they differ on
    // high-density displays), and the output size that finger positions
    // (fractions of the window) are scaled to.
    static void SetWindowToOutputScale(Vec2 scale);
    static void SetOutputSize(Vec2 size);
    // Synthetic pointer input, routed exactly like real events.
    static void PointerDown(Vec2 position, int pointerId = 0);
    static void PointerMove(Vec2 position, int pointerId = 0);
    static void PointerUp(Vec2 position, int pointerId = 0);
    static void Scroll(Vec2 position, Vec2 lines);
    // A touch pointer leaves hover state when released; a mouse keeps it.
    static void SetPointerIsTouch(int pointerId, bool isTouch);
    // Ends every press without a click (the window lost the focus, so the
    // release may never come).
    static void CancelPointers();
    static void KeyDown(const KeyEvent& key);
    // The back key is reported on release.
    static void KeyUp(Key key);
    static void TextInput(const std::string& text);
    static void TextEditing(const std::string& composition, int cursor);
    // A file dropped on the window (SDL's drop event, or a script).
    static void DropFile(const std::string& path);
    // Topmost raycast target at a point in output pixels, nullptr if none.
    static Element* Raycast(Vec2 position);
    // Back to start-up state (tests).
    static void ResetForTesting();
};

}  // namespace engine
