/*
 * Turns SDL events into per-frame key, touch and dropped-file lists that can be polled, and into
 * handler calls on the elements under the pointer. HandleEvent converts positions to output
 * coordinates and calls the pointer, key and text methods, which keep everything in one shared
 * InputState. A press remembers the elements it found, and later moves and the release work from
 * those. Key presses and text go to the focused receiver if there is one; without it, keys land in
 * the polled list and text is dropped. BeginFrame empties the per-frame lists and flags, so it has
 * to run before a frame's events are handled.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// One mouse or finger, kept from event to event. down, dragging and eligibleForClick describe the
// current press; the ThisFrame flags last until the next BeginFrame. Elements are held as
// ElementRef and looked up again at each use, since a handler may remove them in between.
struct PointerState {
    bool down = false;
    bool isTouch = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool beganThisFrame = false;
    bool endedThisFrame = false;
    bool movedThisFrame = false;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 frameStartPosition;
    ElementRef pressElement;          // received OnPointerDown (or would get the click)
    ElementRef clickElement;          // the click handler's element found at press
    ElementRef dragElement;           // the drag handler's element found at press
    std::vector<ElementRef> hovered;  // hit element and ancestors, innermost first
};

// Pointer 0 is the mouse and fingers start at 1. The pointers live in a std::map because the
// methods hold a reference to one entry while handlers run, and inserting another pointer does not
// move it.
struct InputState {
    std::vector<KeyEvent> keys;
    std::vector<std::string> droppedFiles;
    bool backReleased = false;
    std::map<int, PointerState> pointers;
    int dragThreshold = Input::DEFAULT_DRAG_THRESHOLD;
    // A raw pointer that is only used while focusOwner still resolves, so read it through
    // LiveFocus before calling into it.
    TextInputReceiver* focus = nullptr;
    ElementRef focusOwner;
    Vec2 windowToOutput{1, 1};
    Vec2 outputSize{0, 0};
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsLive(Component* c) {
    return c->IsCreated() && c->IsActiveAndEnabled() && !c->GetElement()->IsDestroyed();
}

// The first component of kind T on element or its nearest ancestor.
template <typename T>
std::pair<T*, Element*> FindHandler(Element* from) {
    // A destroyed element ends the search instead of being skipped, so its ancestors get nothing
    // through it.
    for (Element* e = from; e; e = e->GetParent()) {
        if (e->IsDestroyed()) return {nullptr, nullptr};
        for (const auto& c : e->GetAllComponents())
            if (IsLive(c.get()))
                if (T* t = dynamic_cast<T*>(c.get())) return {t, e};
    }
    return {nullptr, nullptr};
}

// Handlers of kind T on exactly this element.
template <typename T>
std::vector<T*> HandlersOn(Element* e) {
    // Gathered into a list before any handler is called, so callers do not walk the element's
    // components while handlers run.
    std::vector<T*> found;
    for (const auto& c : e->GetAllComponents())
        if (IsLive(c.get()))
            if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

// Finds the topmost element at p, depth first. Only the element's own active flag is tested,
// because the descent has already turned back at an inactive parent.
Element* RaycastElement(Element* e, Vec2 p) {
    if (!e->IsActiveSelf() || e->IsDestroyed()) return nullptr;
    bool clips = false;
    for (const auto& c : e->GetAllComponents())
        if (IsLive(c.get()) && c->ClipsChildren()) clips = true;
    // A clipping element cuts off its whole subtree outside its rectangle, so a child scrolled out
    // of view cannot be hit even where its own area contains p.
    if (clips && !e->GetRectTransform().GetWorldRect().Contains(p)) return nullptr;
    // Later children are drawn on top, so they are hit first.
    for (std::size_t i = e->GetChildCount(); i-- > 0;)
        if (Element* hit = RaycastElement(e->GetChild(i), p)) return hit;
    for (const auto& c : e->GetAllComponents())
        if (IsLive(c.get()) && c->IsRaycastTarget() && c->HitTest(p)) return e;
    return nullptr;
}

PointerEventData MakeData(int id, const PointerState& s, Element* hit) {
    PointerEventData d;
    d.pointerId = id;
    d.position = s.position;
    d.pressPosition = s.pressPosition;
    d.dragging = s.dragging;
    d.pressElement = ElementRef(s.pressElement.Get());
    d.hitElement = ElementRef(hit);
    return d;
}

// Compares the chain under the pointer with the remembered one and tells only the elements that
// differ. Going from A > B > C to A > B > D calls exit on C and enter on D; A and B hear nothing.
// A null hit leaves everything.
void UpdateHover(int id, PointerState& s, Element* hit) {
    std::vector<Element*> now;
    for (Element* e = hit; e; e = e->GetParent()) now.push_back(e);
    std::vector<Element*> before;
    for (ElementRef& r : s.hovered)
        if (Element* e = r.Get()) before.push_back(e);
    PointerEventData data = MakeData(id, s, hit);
    for (Element* e : before) {
        if (std::find(now.begin(), now.end(), e) != now.end()) continue;
        for (PointerExitHandler* h : HandlersOn<PointerExitHandler>(e)) h->OnPointerExit(data);
    }
    // Enters run from the outermost element inwards, the reverse of the exits above, so a parent
    // is entered before its child and left after it.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) != before.end()) continue;
        for (PointerEnterHandler* h : HandlersOn<PointerEnterHandler>(*it)) h->OnPointerEnter(data);
    }
    s.hovered.clear();
    for (Element* e : now) s.hovered.emplace_back(e);
}

// An element counts as being in its own chain. A null e gives false, so a press on empty space is
// outside every chain.
bool IsInChain(Element* ancestor, Element* e) {
    for (; e; e = e->GetParent())
        if (e == ancestor) return true;
    return false;
}

std::optional<Key> MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            break;
    }
    // Relies on Key listing its ten digits in order, as do IsDigit and DigitPressed.
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
    // Handled apart because SDL numbers keypad 0 after keypad 9, not before keypad 1.
    if (code == SDLK_KP_0) return Key::Digit0;
    return std::nullopt;
}

bool IsDigit(Key k) {
    return k >= Key::Digit0 && k <= Key::Digit9;
}

// The focus holder, or nullptr (forgetting it) when its element is gone or
// switched off.
TextInputReceiver* LiveFocus() {
    InputState& st = State();
    if (!st.focus) return nullptr;
    Element* owner = st.focusOwner.Get();
    if (!owner || owner->IsDestroyed() || !owner->IsActiveInHierarchy()) {
        // The receiver is told about the loss only while its owner can still be reached; once the
        // owner is gone, the receiver may be gone too.
        TextInputReceiver* old = owner ? st.focus : nullptr;
        // Cleared before OnFocusLost is called, so a receiver that asks for the focus from there
        // finds none and is not notified twice.
        st.focus = nullptr;
        st.focusOwner = ElementRef();
        SDL_StopTextInput();
        if (old) old->OnFocusLost();
        return nullptr;
    }
    return st.focus;
}

}  // namespace

bool Input::BackReleased() {
    return State().backReleased;
}

bool Input::KeyPressed(Key key) {
    for (const KeyEvent& k : State().keys)
        if (k.key == key) return true;
    return false;
}

// Gives the digit of the first digit key in this frame's list, or -1 if there is none. Digits
// typed while a receiver has the focus do not appear here.
int Input::DigitPressed() {
    for (const KeyEvent& k : State().keys)
        if (IsDigit(k.key)) return static_cast<int>(k.key) - static_cast<int>(Key::Digit0);
    return -1;
}

const std::vector<KeyEvent>& Input::GetKeysPressed() {
    return State().keys;
}

bool Input::IsPointerDown() {
    for (const auto& [id, s] : State().pointers)
        if (s.down) return true;
    return false;
}

// Prefers the pressed pointer with the lowest id, so the mouse comes before fingers. With nothing
// pressed it is the mouse's last known position, or the origin if there has been no mouse event.
Vec2 Input::GetPointerPosition() {
    const auto& pointers = State().pointers;
    for (const auto& [id, s] : pointers)
        if (s.down) return s.position;
    auto it = pointers.find(0);
    return it != pointers.end() ? it->second.position : Vec2{};
}

// Counts a pressed mouse as a touch as well, and still counts a pointer in the frame it was
// released.
int Input::GetTouchCount() {
    int n = 0;
    for (const auto& [id, s] : State().pointers)
        if (s.down || s.endedThisFrame) ++n;
    return n;
}

std::vector<Input::Touch> Input::GetTouches() {
    std::vector<Touch> touches;
    for (const auto& [id, s] : State().pointers) {
        if (!s.down && !s.endedThisFrame) continue;
        Touch t{id, s.position, s.position - s.frameStartPosition, Touch::Phase::Stationary};
        // Began is tested first, so a tap pressed and released within one frame is reported as
        // Began.
        if (s.beganThisFrame)
            t.phase = Touch::Phase::Began;
        else if (s.endedThisFrame)
            t.phase = Touch::Phase::Ended;
        else if (s.movedThisFrame)
            t.phase = Touch::Phase::Moved;
        touches.push_back(t);
    }
    return touches;
}

int Input::GetDragThreshold() {
    return State().dragThreshold;
}
void Input::SetDragThreshold(int pixels) {
    State().dragThreshold = std::max(0, pixels);
}

// Takes the focus from its holder and starts SDL text input, with imeArea telling the system where
// the text is being edited. A null receiver or owner clears the focus; asking again for the same
// pair changes nothing, not even the area.
void Input::SetFocus(TextInputReceiver* receiver, Element* owner, Rect imeArea) {
    InputState& st = State();
    if (!receiver || !owner) {
        ClearFocus();
        return;
    }
    if (st.focus == receiver && st.focusOwner.Get() == owner) return;
    TextInputReceiver* old = LiveFocus();
    // The new holder is stored before the old one hears of its loss, so an old receiver that calls
    // ReleaseFocus from OnFocusLost does not take the focus away again.
    st.focus = receiver;
    st.focusOwner = ElementRef(owner);
    if (old && old != receiver) old->OnFocusLost();
    SDL_Rect area{static_cast<int>(imeArea.x), static_cast<int>(imeArea.y), static_cast<int>(imeArea.w),
                  static_cast<int>(imeArea.h)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void Input::ClearFocus() {
    InputState& st = State();
    // If the owner is already gone or inactive, LiveFocus has stopped text input itself and
    // returns null, which keeps the block below from doing it a second time.
    TextInputReceiver* old = LiveFocus();
    st.focus = nullptr;
    st.focusOwner = ElementRef();
    if (old) {
        SDL_StopTextInput();
        old->OnFocusLost();
    }
}

// Does nothing unless this receiver holds the focus, so a receiver can call it whenever it goes
// away without disturbing another one.
void Input::ReleaseFocus(TextInputReceiver* receiver) {
    if (receiver && State().focus == receiver) ClearFocus();
}

TextInputReceiver* Input::GetFocus() {
    return LiveFocus();
}

Element* Input::GetFocusOwner() {
    // LiveFocus runs first so that a stale owner is forgotten rather than returned. Like GetFocus,
    // this can therefore call OnFocusLost.
    return LiveFocus() ? State().focusOwner.Get() : nullptr;
}

void Input::BeginFrame() {
    InputState& st = State();
    st.keys.clear();
    st.droppedFiles.clear();
    st.backReleased = false;
    for (auto it = st.pointers.begin(); it != st.pointers.end();) {
        PointerState& s = it->second;
        s.beganThisFrame = false;
        s.movedThisFrame = false;
        s.frameStartPosition = s.position;
        if (s.endedThisFrame) {
            s.endedThisFrame = false;
            // A lifted finger stays for the rest of the frame it ended in, so GetTouches can
            // report it, and is removed here. The mouse entry stays, because its position is still
            // needed for scrolling and hovering.
            if (s.isTouch) {
                it = st.pointers.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void Input::SetPointerIsTouch(int pointerId, bool isTouch) {
    State().pointers[pointerId].isTouch = isTouch;
}

void Input::PointerDown(Vec2 position, int pointerId) {
    InputState& st = State();
    PointerState& s = st.pointers[pointerId];
    if (s.down) PointerUp(s.position, pointerId);  // a lost release: close the old press first
    s.down = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.beganThisFrame = true;
    s.position = position;
    s.pressPosition = position;
    Element* hit = Raycast(position);
    UpdateHover(pointerId, s, hit);
    // A press outside the focus owner and its descendants takes the focus away; pressing something
    // inside the owner keeps it.
    if (st.focus && !IsInChain(st.focusOwner.Get(), hit)) ClearFocus();
    auto [down, downElement] = FindHandler<PointerDownHandler>(hit);
    auto [click, clickElement] = FindHandler<PointerClickHandler>(hit);
    auto [drag, dragElement] = FindHandler<DragHandler>(hit);
    // The handlers for down, click and drag may sit on three different elements. All three are
    // recorded before OnPointerDown runs, so moves and releases triggered from inside it find
    // them. Without a down handler the click element counts as the pressed one.
    s.pressElement = ElementRef(downElement ? downElement : clickElement);
    s.clickElement = ElementRef(clickElement);
    s.dragElement = ElementRef(dragElement);
    if (down) {
        PointerEventData data = MakeData(pointerId, s, hit);
        down->OnPointerDown(data);
    }
    SceneManager::MarkDirty();
}

void Input::PointerMove(Vec2 position, int pointerId) {
    InputState& st = State();
    PointerState& s = st.pointers[pointerId];
    Vec2 delta = position - s.position;
    s.position = position;
    if (delta.x != 0 || delta.y != 0) s.movedThisFrame = true;
    // A finger hovers only while it touches; the mouse hovers all the time.
    if (!s.isTouch || s.down) UpdateHover(pointerId, s, Raycast(position));
    if (!s.down) return;
    Element* dragElement = s.dragElement.Get();
    // The distance is measured straight from the press point, not along the path, and reaching the
    // threshold is enough: with a threshold of 10, a move by (6, 8) starts a drag. From then on
    // this press cannot become a click, even if the pointer returns.
    if (!s.dragging && dragElement &&
        (position - s.pressPosition).Length() >= static_cast<float>(st.dragThreshold)) {
        s.dragging = true;
        s.eligibleForClick = false;
        // The press turns into a drag: the pressed element is released
        // without a click when it is not itself the one being dragged.
        Element* press = s.pressElement.Get();
        if (press && press != dragElement) {
            PointerEventData data = MakeData(pointerId, s, Raycast(position));
            if (auto [up, upElement] = FindHandler<PointerUpHandler>(press); up && upElement == press)
                up->OnPointerUp(data);
            s.pressElement = ElementRef();
        }
        PointerEventData data = MakeData(pointerId, s, Raycast(position));
        // OnBeginDrag gets the whole distance since the press, while OnDrag below gets the last
        // step only. With a threshold of 10 and moves to 6 and then 12, the begin reports 12 and
        // the first drag 6.
        data.delta = position - s.pressPosition;
        for (BeginDragHandler* h : HandlersOn<BeginDragHandler>(dragElement)) h->OnBeginDrag(data);
    }
    if (s.dragging) {
        // Looked up again because OnBeginDrag may have removed the element.
        if (Element* de = s.dragElement.Get()) {
            PointerEventData data = MakeData(pointerId, s, Raycast(position));
            data.delta = delta;
            for (DragHandler* h : HandlersOn<DragHandler>(de)) h->OnDrag(data);
        }
    }
    SceneManager::MarkDirty();
}

// Ends a press in a fixed order: OnPointerUp on the pressed element, then the click, then
// OnEndDrag. An unknown pointer or one that is not down is ignored, so a stray release does no
// harm.
void Input::PointerUp(Vec2 position, int pointerId) {
    InputState& st = State();
    auto found = st.pointers.find(pointerId);
    if (found == st.pointers.end() || !found->second.down) return;
    PointerState& s = found->second;
    // A release somewhere new counts as a move first, so the last stretch can still start or
    // continue a drag and rule out the click.
    if (position.x != s.position.x || position.y != s.position.y) PointerMove(position, pointerId);
    s.position = position;
    Element* hit = Raycast(position);
    PointerEventData data = MakeData(pointerId, s, hit);
    if (Element* press = s.pressElement.Get()) {
        if (auto [up, upElement] = FindHandler<PointerUpHandler>(press); up && upElement == press)
            up->OnPointerUp(data);
    }
    if (s.eligibleForClick) {
        auto [click, clickElement] = FindHandler<PointerClickHandler>(hit);
        // A click needs the release to find its handler on the same element as the press did;
        // pressing one button and letting go over another clicks neither.
        if (click && clickElement == s.clickElement.Get()) click->OnPointerClick(data);
    }
    if (s.dragging) {
        if (Element* de = s.dragElement.Get())
            for (EndDragHandler* h : HandlersOn<EndDragHandler>(de)) h->OnEndDrag(data);
    }
    // Reset only after the handlers have run, so during them IsPointerDown still reports this
    // press.
    s.down = false;
    s.dragging = false;
    s.endedThisFrame = true;
    s.pressElement = ElementRef();
    s.clickElement = ElementRef();
    s.dragElement = ElementRef();
    // A lifted finger is no longer over anything, so all it hovered is left. The mouse keeps its
    // hover.
    if (s.isTouch) UpdateHover(pointerId, s, nullptr);
    SceneManager::MarkDirty();
}

// Releases all pressed pointers where they are, without clicks: handlers still get their
// OnPointerUp and OnEndDrag and can tidy up. The ids are collected first because handlers called
// by PointerUp could change the map during the loop.
void Input::CancelPointers() {
    std::vector<int> down;
    for (auto& [id, s] : State().pointers)
        if (s.down) {
            s.eligibleForClick = false;
            down.push_back(id);
        }
    for (int id : down) PointerUp(State().pointers[id].position, id);
}

// Only the nearest scroll handler at or above the hit element is called; one further out does not
// get the rest.
void Input::Scroll(Vec2 position, Vec2 lines) {
    Element* hit = Raycast(position);
    auto [handler, element] = FindHandler<ScrollHandler>(hit);
    if (!handler) return;
    PointerEventData data;
    data.position = position;
    data.scrollDelta = lines;
    data.hitElement = ElementRef(hit);
    handler->OnScroll(data);
    SceneManager::MarkDirty();
}

void Input::KeyDown(const KeyEvent& key) {
    InputState& st = State();
    if (key.key == Key::Back) return;  // reported on release
    if (TextInputReceiver* focus = LiveFocus()) {
        // Digits arrive as text; everything else is an editing key.
        if (!IsDigit(key.key)) focus->OnKey(key);
        SceneManager::MarkDirty();
        return;
    }
    // Reached only without a focus, so KeyPressed and GetKeysPressed do not see keys meant for a
    // text field.
    st.keys.push_back(key);
    SceneManager::MarkDirty();
}

void Input::KeyUp(Key key) {
    if (key != Key::Back) return;
    // Back is reported both ways, through BackReleased and in the key list, and it gets there even
    // while a receiver has the focus.
    State().backReleased = true;
    State().keys.push_back(KeyEvent{Key::Back});
    SceneManager::MarkDirty();
}

void Input::TextInput(const std::string& text) {
    if (TextInputReceiver* focus = LiveFocus()) {
        focus->OnTextInput(text);
        SceneManager::MarkDirty();
    }
}

void Input::TextEditing(const std::string& composition, int cursor) {
    if (TextInputReceiver* focus = LiveFocus()) {
        focus->OnTextEditing(composition, cursor);
        SceneManager::MarkDirty();
    }
}

Element* Input::Raycast(Vec2 position) {
    SceneManager* manager = SceneManager::Instance();
    if (!manager) return nullptr;
    std::vector<Element*> roots = manager->GetRoots();
    // The persistent tree is drawn last, so it is on top.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Element* hit = RaycastElement(*it, position)) return hit;
    return nullptr;
}

void Input::SetWindowToOutputScale(Vec2 scale) {
    State().windowToOutput = scale;
}
void Input::SetOutputSize(Vec2 size) {
    State().outputSize = size;
}

void Input::HandleEvent(const SDL_Event& event) {
    InputState& st = State();
    // Mouse events come in window coordinates, which can differ from output pixels on high-density
    // screens: with a scale of 2, x = 100 becomes 200.
    auto toOutput = [&](float x, float y) { return Vec2{x * st.windowToOutput.x, y * st.windowToOutput.y}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send mouse events made from touches. They are skipped here and below,
            // since the finger events already cover them and a tap would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            PointerDown(toOutput(event.button.x, event.button.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            PointerUp(toOutput(event.button.x, event.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerMove(toOutput(event.motion.x, event.motion.y), 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float dy = event.wheel.preciseY;
            float dx = event.wheel.preciseX;
            // A flipped wheel reports its amounts with the opposite sign, so turning them round
            // gives handlers one direction on all systems.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            auto it = st.pointers.find(0);
            Scroll(it != st.pointers.end() ? it->second.position : Vec2{}, {dx, dy});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Keeps the low 16 bits of SDL's finger id and adds 1, so that no finger lands on 0,
            // the mouse.
            int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
            // Finger positions run from 0 to 1 across the window: 0.5 on an output 1080 wide is
            // 540. SetOutputSize has to be called first, or all touches land at the origin.
            Vec2 p{event.tfinger.x * st.outputSize.x, event.tfinger.y * st.outputSize.y};
            // Set before the calls below, since hovering and the removal in BeginFrame depend on
            // it.
            st.pointers[id].isTouch = true;
            if (event.type == SDL_FINGERDOWN)
                PointerDown(p, id);
            else if (event.type == SDL_FINGERMOTION)
                PointerMove(p, id);
            else
                PointerUp(p, id);
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keymod mod = static_cast<SDL_Keymod>(event.key.keysym.mod);
            bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            bool shift = (mod & KMOD_SHIFT) != 0;
            // Paste and select all are handled before MapKey, which has no entry for letters.
            // Pasted text takes the same path as typed text, and without a focus both shortcuts
            // are swallowed.
            if (ctrl && event.key.keysym.sym == SDLK_v) {
                if (LiveFocus()) TextInput(Platform::Current().GetClipboardText());
                break;
            }
            if (ctrl && event.key.keysym.sym == SDLK_a) {
                if (LiveFocus()) KeyDown(KeyEvent{Key::SelectAll, shift, ctrl});
                break;
            }
            std::optional<Key> key = MapKey(event.key.keysym.sym);
            if (!key) break;
            // Held keys repeat only for editing.
            if (event.key.repeat && !LiveFocus()) break;
            KeyDown(KeyEvent{*key, shift, ctrl});
            break;
        }
        case SDL_KEYUP: {
            std::optional<Key> key = MapKey(event.key.keysym.sym);
            if (key == Key::Back) KeyUp(Key::Back);
            break;
        }
        case SDL_TEXTINPUT:
            TextInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            TextEditing(event.edit.text, event.edit.start);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                DropFile(event.drop.file);
                // SDL hands over the path's memory, so it is freed here, after DropFile has stored
                // its own copy.
                SDL_free(event.drop.file);
            }
            break;
        default:
            break;
    }
}

const std::vector<std::string>& Input::GetDroppedFiles() {
    return State().droppedFiles;
}

void Input::DropFile(const std::string& path) {
    if (!path.empty()) State().droppedFiles.push_back(path);
}

// Replaces the whole state at once, including scale, output size and drag threshold. No handler is
// called and SDL text input is not stopped.
void Input::ResetForTesting() {
    InputState& st = State();
    st = InputState{};
}

}  // namespace engine
