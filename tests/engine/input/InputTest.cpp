/*
 * Drives the static Input class with made-up pointers, keys and SDL events against a small scene,
 * and checks who hears what and in which order. Probes write "Tag.event" through the journal
 * pointer into the fixture's events, so a test can compare a whole sequence at once. A pointer
 * test adds its boxes, calls Layout so that they have rectangles to hit, and then sends events.
 * Input and Time are global, so SetUp resets both before the scene is used.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/FakePlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Points at the running fixture's events between SetUp and TearDown and is null otherwise; Note
// checks for that.
std::vector<std::string>* journal = nullptr;

// A hit area that hears every pointer event and writes "Tag.event".
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler,
              public ScrollHandler {
public:
    // With isTarget false the probe still handles events, but it gets them only through a target
    // further down its own branch of the tree.
    explicit Probe(std::string probeTag, bool isTarget = true) : tag(std::move(probeTag)), target(isTarget) {}
    bool IsRaycastTarget() const override { return target; }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        // Adds up the deltas, so a test can compare the sum with the distance the pointer
        // travelled. The scroll amount below is replaced each time instead.
        dragged = dragged + d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnScroll(PointerEventData& d) override {
        Note("scroll");
        scrolled = d.scrollDelta;
    }
    void Note(const std::string& e) {
        if (journal) journal->push_back(tag + "." + e);
    }
    std::string tag;
    bool target;
    Vec2 dragged, scrolled;
};

// A raycast target with no handlers: events go to its ancestors.
class Surface : public Component {
public:
    bool IsRaycastTarget() const override { return true; }
};

class Mask : public Component {
public:
    bool ClipsChildren() const override { return true; }
};

// A component that takes text input and records it.
class Field : public Component, public TextInputReceiver {
public:
    void OnTextInput(const std::string& t) override { text += t; }
    void OnKey(const KeyEvent& k) override { keys.push_back(k.key); }
    void OnFocusLost() override { ++lost; }
    std::string text;
    std::vector<Key> keys;
    int lost = 0;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        Input::ResetForTesting();
        journal = &events;
        root = scenes.GetActiveScene().GetRoot();
    }
    void TearDown() override {
        // events is declared after scenes and so is destroyed before it. Without this line a probe
        // called while the scene goes down would write into a dead vector.
        journal = nullptr;
        // Input outlives the fixture, and a test may end with a focus or a hover on an element
        // that dies with scenes.
        Input::ResetForTesting();
    }
    // Both anchors sit on the same corner of the parent, so the offsets are plain pixels from
    // there: {250, 250, 500, 500} spans 250 to 750 each way. A box inside another one is placed
    // relative to that parent.
    Element* Box(Element* parent, const std::string& name, Rect r) {
        Element* e = parent->AddChild(name);
        e->GetRectTransform().SetAnchors({0, 0}, {0, 0});
        e->GetRectTransform().SetOffsets({r.x, r.y}, {r.x + r.w, r.y + r.h});
        return e;
    }
    Probe* ProbeBox(Element* parent, const std::string& name, Rect r) {
        return Box(parent, name, r)->AddComponent<Probe>(name);
    }
    // Has to run after the boxes are added and before the first pointer event, since hits are
    // tested against the rectangles it works out.
    void Layout() { scenes.Layout({1000, 1000}); }
    // A press and release at one point, as a touch. A finger does not hover once it is lifted,
    // which is why the expected sequences end with an exit.
    void Click(Vec2 p, int id = 1) {
        Input::SetPointerIsTouch(id, true);
        Input::PointerDown(p, id);
        Input::PointerUp(p, id);
    }
    SceneManager scenes;
    Element* root = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputTest, TheTopmostTargetTakesTheClick) {
    ProbeBox(root, "Under", {0, 0, 500, 500});
    ProbeBox(root, "Over", {250, 250, 500, 500});
    ProbeBox(scenes.GetPersistentRoot(), "Toast", {0, 400, 100, 100});
    Layout();
    // Under spans 0 to 500 and Over 250 to 750, so this point lies in both, and the sibling added
    // later wins. The next click, at 100, lies in Under alone.
    Click({300, 300});
    EXPECT_EQ(events,
              (std::vector<std::string>{"Over.enter", "Over.down", "Over.up", "Over.click", "Over.exit"}));
    events.clear();
    Click({100, 100});
    // Index 3 is the click: enter, down and up come before it.
    EXPECT_EQ(events[3], "Under.click");
    events.clear();
    // Under covers this point as well, so a hit on Toast shows that the persistent tree is
    // searched before the active scene.
    Click({50, 450});
    EXPECT_EQ(events[3], "Toast.click") << "the persistent tree is drawn, so hit, on top";
}

TEST_F(InputTest, EventsGoToTheNearestAncestorThatHandlesThem) {
    Element* button = Box(root, "Button", {0, 0, 400, 400});
    button->AddComponent<Probe>("Button", /*target=*/false);
    Element* icon = Box(button, "Icon", {100, 100, 100, 100});
    icon->AddComponent<Surface>();
    Layout();
    // The icon spans 100 to 200 and is what the ray hits. It handles nothing, so each event climbs
    // to the button, which is no target itself.
    Click({150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"Button.enter", "Button.down", "Button.up", "Button.click",
                                                "Button.exit"}));
    events.clear();
    Click({300, 300});  // the button has no target of its own there
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, ClickOutsideEveryElementReachesNobody) {
    ProbeBox(root, "Box", {0, 0, 100, 100});
    Layout();
    Click({900, 900});
    Click({-50, -50});
    Input::Scroll({5000, 5000}, {0, 1});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Input::Raycast({900, 900}), nullptr);
}

TEST_F(InputTest, InactiveDisabledAndMaskedTargetsAreNotHit) {
    Probe* hidden = ProbeBox(root, "Hidden", {0, 0, 100, 100});
    hidden->GetElement()->SetActive(false);
    Probe* disabled = ProbeBox(root, "Disabled", {100, 0, 100, 100});
    disabled->SetEnabled(false);
    Element* viewport = Box(root, "Viewport", {0, 200, 100, 100});
    viewport->AddComponent<Mask>();
    Probe* row = ProbeBox(viewport, "Row", {0, 50, 100, 100});  // half outside the mask
    Layout();
    EXPECT_EQ(Input::Raycast({50, 50}), nullptr);
    EXPECT_EQ(Input::Raycast({150, 50}), nullptr);
    // In output pixels the row spans y 250 to 350 and the viewport 200 to 300. So 270 lies in
    // both, while 320 lies in the row alone.
    EXPECT_EQ(Input::Raycast({50, 270}), row->GetElement());
    EXPECT_EQ(Input::Raycast({50, 320}), nullptr) << "outside the mask the row is cut away";
}

// How far a pressed pointer moves, in output pixels, and whether that has to turn the press into a
// drag.
struct DragCase {
    float distance;
    bool drags;
};

class DragThreshold : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThreshold, ApressThatMovesBeyondTheThresholdBecomesADrag) {
    Input::SetDragThreshold(12);
    Probe* list = ProbeBox(root, "List", {0, 0, 1000, 1000});
    Layout();
    const float d = GetParam().distance;
    Input::SetPointerIsTouch(1, true);
    Input::PointerDown({500, 500}, 1);
    Input::PointerMove({500, 500 + d}, 1);
    Input::PointerUp({500, 500 + d}, 1);
    bool clicked = std::find(events.begin(), events.end(), "List.click") != events.end();
    bool began = std::find(events.begin(), events.end(), "List.begindrag") != events.end();
    // Click and drag exclude each other: a press ends in exactly one of them, so both are checked
    // against the same flag.
    EXPECT_EQ(began, GetParam().drags);
    EXPECT_EQ(clicked, !GetParam().drags);
    if (GetParam().drags) {
        // The exit of the lifted finger comes last, so the end of the drag is looked for one place
        // before it.
        EXPECT_EQ(events.back(), "List.exit");
        EXPECT_EQ(events[events.size() - 2], "List.enddrag");
        // The sum covers the whole way from the press, the threshold included: a move of 300 gives
        // 300, not 288.
        EXPECT_FLOAT_EQ(list->dragged.y, d);
    }
}

// The middle two rows pin the border: with a threshold of 12, a move of 11 is still a click and a
// move of exactly 12 already drags.
INSTANTIATE_TEST_SUITE_P(Distances, DragThreshold,
                         ::testing::Values(DragCase{0, false}, DragCase{11, false}, DragCase{12, true},
                                           DragCase{300, true}));

TEST_F(InputTest, ADragOverAButtonReleasesTheButtonWithoutAClick) {
    Element* list = Box(root, "List", {0, 0, 1000, 1000});
    // The list drags but has no target of its own; its row is a button.
    class DragOnly : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    public:
        void OnBeginDrag(PointerEventData&) override { journal->push_back("List.begindrag"); }
        void OnDrag(PointerEventData&) override {}
        void OnEndDrag(PointerEventData&) override { journal->push_back("List.enddrag"); }
    };
    // The list is no raycast target, so it can get a drag only through its row. The row in turn
    // has no drag handlers, so press and drag find different receivers.
    list->AddComponent<DragOnly>();
    class Button : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
    public:
        bool IsRaycastTarget() const override { return true; }
        void OnPointerDown(PointerEventData&) override { journal->push_back("Row.down"); }
        void OnPointerUp(PointerEventData&) override { journal->push_back("Row.up"); }
        void OnPointerClick(PointerEventData&) override { journal->push_back("Row.click"); }
    };
    Box(list, "Row", {0, 0, 1000, 200})->AddComponent<Button>();
    Layout();
    Input::PointerDown({500, 100}, 0);
    // No threshold is set in this test; a move of 50 pixels is expected to be enough for a drag.
    Input::PointerMove({500, 150}, 0);
    Input::PointerMove({500, 100}, 0);  // back over the row before the release
    Input::PointerUp({500, 100}, 0);
    // Row.up comes before List.begindrag: the row loses the press as soon as the drag starts, so
    // coming back to it before the release brings no click.
    EXPECT_EQ(events, (std::vector<std::string>{"Row.down", "Row.up", "List.begindrag", "List.enddrag"}));
}

TEST_F(InputTest, MouseHoverEntersAndExitsAsItMoves) {
    Element* panel = Box(root, "Panel", {0, 0, 1000, 500});
    // Not a target itself, yet it counts as entered as long as the pointer is over one of its
    // children.
    panel->AddComponent<Probe>("Panel", false);
    ProbeBox(panel, "A", {0, 0, 400, 400});
    ProbeBox(panel, "B", {500, 0, 400, 400});
    Layout();
    // Pointer 0 is not marked as a touch, so it hovers like a mouse without being pressed.
    Input::PointerMove({100, 100}, 0);
    Input::PointerMove({600, 100}, 0);
    // Below the panel, which ends at y 500, so the pointer leaves B first and then the panel
    // around it.
    Input::PointerMove({990, 990}, 0);
    const std::vector<std::string> expected{"Panel.enter", "A.enter", "A.exit",
                                            "B.enter",     "B.exit",  "Panel.exit"};
    EXPECT_EQ(events, expected) << "moving between siblings keeps the parent entered";
}

TEST_F(InputTest, ABackReleaseCountsForOneFrameOnly) {
    Input::BeginFrame();
    Input::KeyDown(KeyEvent{Key::Back});
    EXPECT_FALSE(Input::BackReleased()) << "back counts when it is released";
    Input::KeyUp(Key::Back);
    EXPECT_TRUE(Input::BackReleased());
    Input::KeyDown(KeyEvent{Key::Digit3});
    // Gives the digit's own value, so a test for no digit has to compare with -1 and not with 0.
    EXPECT_EQ(Input::DigitPressed(), 3);
    EXPECT_TRUE(Input::KeyPressed(Key::Digit3));
    // Starting a frame drops what was pressed and released in the last one, so these answers have
    // to be read before the next BeginFrame.
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackReleased());
    EXPECT_EQ(Input::DigitPressed(), -1);
}

SDL_Event KeyEventOf(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    // Zeroing the event leaves key.repeat at 0, so it counts as a first press unless a test sets
    // the field.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(InputTest, SdlKeysMapToTheProgramsKeys) {
    Input::BeginFrame();
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(Input::BackReleased());
    Input::HandleEvent(KeyEventOf(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(Input::BackReleased());
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_RETURN));
    // The keypad's 5 has a keycode of its own in SDL but has to give the same digit as the 5 of
    // the main row.
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_KP_5));
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_x));  // not a key of the program
    EXPECT_TRUE(Input::KeyPressed(Key::Enter));
    EXPECT_EQ(Input::DigitPressed(), 5);
    SDL_Event repeat = KeyEventOf(SDL_KEYDOWN, SDLK_TAB);
    // SDL marks the key-down events that a held key goes on sending with a non-zero repeat.
    repeat.key.repeat = 1;
    Input::HandleEvent(repeat);
    EXPECT_FALSE(Input::KeyPressed(Key::Tab)) << "a held key does not press again";
}

TEST_F(InputTest, SdlPointerEventsAreScaledToOutputPixels) {
    Probe* p = ProbeBox(root, "Box", {400, 400, 200, 200});
    Layout();
    // The mouse reports window coordinates: 250 times 2 is 500, the middle of the box, which spans
    // 400 to 600. Unscaled, 250 would miss it.
    Input::SetWindowToOutputScale({2, 2});
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 250;
    down.button.y = 250;
    // A copy, so that the button and the position of the release match the press.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Input::HandleEvent(down);
    Input::HandleEvent(up);
    EXPECT_NE(std::find(events.begin(), events.end(), "Box.click"), events.end());
    events.clear();
    Input::BeginFrame();  // the mouse release belonged to the last frame
    // SDL gives finger positions as fractions from 0 to 1, so they need the output size and not
    // the window scale: 0.5 of 1000 is 500.
    Input::SetOutputSize({1000, 1000});
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Input::HandleEvent(finger);
    EXPECT_EQ(Input::GetTouchCount(), 1);
    ASSERT_EQ(Input::GetTouches().size(), 1u);
    EXPECT_EQ(Input::GetTouches()[0].phase, Input::Touch::Phase::Began);
    finger.type = SDL_FINGERUP;
    Input::HandleEvent(finger);
    // The mouse is still over the box, yet the finger brings an enter and an exit of its own: each
    // of the two pointers hovers by itself.
    EXPECT_EQ(events, (std::vector<std::string>{"Box.enter", "Box.down", "Box.up", "Box.click", "Box.exit"}));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only preciseY is set and the whole-number y stays 0, so a scroll of -2 shows which of the
    // two is read.
    wheel.wheel.preciseY = -2;
    Input::HandleEvent(wheel);  // at the mouse, still over the box
    EXPECT_FLOAT_EQ(p->scrolled.y, -2);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(InputTest, TheFocusedFieldTakesTextEditingKeysAndPaste) {
    ScopedFakePlatform platform;
    platform->clipboard = "pasted";
    Element* e = Box(root, "Field", {0, 0, 100, 100});
    e->AddComponent<Surface>();
    Field* field = e->AddComponent<Field>();
    Layout();
    Input::SetFocus(field, e);
    Input::BeginFrame();
    Input::TextInput("Ann");
    // Editing keys go to OnKey, and Field merely records them. That is why "Ann" keeps its last
    // letter in the text expected below.
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_BACKSPACE));
    // The paste comes in through OnTextInput with the fake platform's clipboard, so it is appended
    // to the text and leaves no entry in keys. Ctrl+A, by contrast, arrives as the key SelectAll.
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL));
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL));
    Input::HandleEvent(KeyEventOf(SDL_KEYDOWN, SDLK_1));  // arrives as text, not as a key
    EXPECT_EQ(field->text, "Annpasted");
    EXPECT_EQ(field->keys, (std::vector<Key>{Key::Backspace, Key::SelectAll}));
    EXPECT_EQ(Input::DigitPressed(), -1) << "keys typed into a field do not reach the screen";
    Input::KeyUp(Key::Back);
    EXPECT_TRUE(Input::BackReleased()) << "back still reaches the screen";
    // The field's element ends at 100, so this press falls outside it.
    Click({500, 500});  // elsewhere: the field loses the focus
    EXPECT_EQ(Input::GetFocus(), nullptr);
    EXPECT_EQ(field->lost, 1);
    Input::TextInput("ignored");
    EXPECT_EQ(field->text, "Annpasted");
}

TEST_F(InputTest, FocusEndsWhenTheFieldsElementGoesAway) {
    Element* e = Box(root, "Field", {0, 0, 100, 100});
    Field* field = e->AddComponent<Field>();
    Input::SetFocus(field, e);
    EXPECT_EQ(Input::GetFocusOwner(), e);
    // Switching the element off takes the focus away while the field still exists, so the field is
    // told, and lost goes up to 1.
    e->SetActive(false);
    EXPECT_EQ(Input::GetFocus(), nullptr);
    EXPECT_EQ(field->lost, 1);
    e->SetActive(true);
    Input::SetFocus(field, e);
    e->Destroy();
    // After this the field counts as gone: the test no longer reads it, and so checks only what
    // Input remembers.
    scenes.EndOfFrame();
    EXPECT_EQ(Input::GetFocus(), nullptr) << "a destroyed receiver is forgotten, not called";
    // There is no receiver left, so this passes if the text goes nowhere and no dead field is
    // called.
    Input::TextInput("x");
}

TEST_F(InputTest, CancellingPointersReleasesWithoutAClick) {
    ProbeBox(root, "Box", {0, 0, 100, 100});
    Layout();
    Input::PointerDown({50, 50}, 0);
    EXPECT_TRUE(Input::IsPointerDown());
    Input::CancelPointers();
    EXPECT_FALSE(Input::IsPointerDown());
    // The release still reaches the box, so it does not stay pressed, but there is no click.
    // Unlike a lifted finger, this pointer gets no exit.
    EXPECT_EQ(events, (std::vector<std::string>{"Box.enter", "Box.down", "Box.up"}));
}

TEST_F(InputTest, AHandlerDestroyedMidPressIsNotCalled) {
    Probe* p = ProbeBox(root, "Box", {0, 0, 100, 100});
    Layout();
    Input::PointerDown({50, 50}, 0);
    p->GetElement()->Destroy();
    scenes.EndOfFrame();
    // Drops the enter and down of the press, so an entry found later can only come from the
    // release. The probe itself must not be used from here on.
    events.clear();
    Input::PointerUp({50, 50}, 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine
