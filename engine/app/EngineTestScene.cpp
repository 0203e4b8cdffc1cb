/*
 * Builds two scenes entirely in code for exercising input, widgets, tasks, toasts and scene
 * changes, with most results shown as label text that can be checked. The first scene holds the
 * widgets and leads to the second, which leads back and offers a button for each extra scene in a
 * shared list. AddStand() fills that list and Register() hands all the builders to the scene
 * manager, so stands have to be added before registering. The builders wire components together
 * with raw pointers and callbacks between elements of the same scene.
 */
#include "engine/app/EngineTestScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The float divisor matters: 0x32 / 255 in integers would be 0, whereas 50 / 255.0f gives about
// 0.196.
const Color LABEL_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1};
const Color PANEL_COLOR{0.93f, 0.93f, 0.93f, 1};
const Color BUTTON_COLOR{0x2E / 255.0f, 0x6D / 255.0f, 0xB4 / 255.0f, 1};

// A row of the test screen: name, top edge and height in reference pixels.
Element* Row(Element* parent, const std::string& name, float top, float height = 120) {
    Element* e = parent->AddChild(name);
    // Both anchors lie at y 0 but at opposite sides, so the row follows its parent's width less 60
    // at each side. A row at top 200 with the default height spans 200 to 320.
    e->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    e->GetRectTransform().SetOffsets({60, top}, {-60, top + height});
    return e;
}

Text* Label(Element* parent, const std::string& name, const std::string& text, int size = 48) {
    Element* e = parent->AddChild(name);
    e->GetRectTransform().SetStretch();
    auto* t = e->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(LABEL_COLOR);
    t->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    // The label covers its whole parent, so it must not catch the presses meant for the button or
    // area underneath.
    t->SetRaycastTarget(false);
    return t;
}

// The caption is a child named "Text"; BuildFirst finds it by that name to change the counter's
// caption, so the name has to stay.
Button* MakeButton(Element* parent, const std::string& name, float top, const std::string& caption) {
    Element* e = Row(parent, name, top);
    auto* image = e->AddComponent<Image>();
    image->SetColor(BUTTON_COLOR);
    image->SetCornerRadius(24);
    auto* button = e->AddComponent<Button>();
    button->SetTargetGraphic(image);
    Label(e, "Text", caption)->SetColor(Color::White());
    return button;
}

// Returns the white background rather than the canvas, so the rows of a page become its children.
Element* MakeCanvas(Scene& scene) {
    Element* canvas = scene.GetRoot()->AddChild("Canvas");
    canvas->AddComponent<Canvas>();
    Element* background = canvas->AddChild("Background");
    background->GetRectTransform().SetStretch();
    background->AddComponent<Image>()->SetColor(Color::White());
    return background;
}

// Echoes the keys of the frame and reacts to the back key.
class KeyEcho : public Component {
public:
    // Must be set before the first update that sees a key, as it is used without a check; onBack
    // may stay empty. When several known keys arrive in one frame, the last one's text remains.
    Text* label = nullptr;
    std::function<void()> onBack;
    void OnUpdate() override {
        for (const KeyEvent& k : Input::GetKeysPressed()) {
            if (k.key == Key::Enter) label->SetText("Key enter");
            if (k.key == Key::Tab) label->SetText("Key tab");
            // Relies on the digit keys having consecutive values: Digit7 minus Digit0 gives "Key
            // 7".
            if (k.key >= Key::Digit0 && k.key <= Key::Digit9)
                label->SetText("Key " +
                               std::to_string(static_cast<int>(k.key) - static_cast<int>(Key::Digit0)));
        }
        if (Input::BackReleased() && onBack) onBack();
    }
};

// Starts a task that shows its label after two seconds on the scaled clock.
class Timer : public Component {
public:
    Element* done = nullptr;
    void Begin() {
        // Stopping the earlier wait makes a second press start over. Pressed at 0 s and again at
        // 1.5 s, the label appears at 3.5 s instead of at 2 s.
        StopAllTasks();
        done->SetActive(false);
        StartTask(Run());
    }
    Task Run() {
        // With --time-scale 10 this wait takes 0.2 real seconds; with 0 it does not end.
        co_await WaitSeconds(2.0f);
        done->SetActive(true);
    }
};

// Shows how far the current drag has gone from the press.
class DragArea : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Text* label = nullptr;
    Vec2 total;
    bool IsRaycastTarget() const override { return true; }
    void OnBeginDrag(PointerEventData&) override { total = {}; }
    void OnDrag(PointerEventData& data) override {
        // In reference pixels, like the script's drag command. Measured from
        // the press, since the movement before the drag threshold was
        // reached comes in no OnDrag.
        Vec2 scale = GetElement()->GetParent()->GetRectTransform().GetWorldScale();
        Vec2 moved = data.position - data.pressPosition;
        total = Vec2{moved.x / scale.x, moved.y / scale.y};
        label->SetText("Dragged " + std::to_string(static_cast<int>(std::lround(total.x))) + " " +
                       std::to_string(static_cast<int>(std::lround(total.y))));
    }
    void OnEndDrag(PointerEventData&) override {}
};

// Shows how long it was held down, on the real clock.
class HoldArea : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Text* label = nullptr;
    double pressedAt = 0;
    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(PointerEventData&) override {
        // The real clock keeps the measured time independent of --time-scale. A hold of 1.26 s
        // reads "Held 1.3 s".
        pressedAt = Time::RealTimeSinceStartup();
        label->SetText("Holding");
    }
    void OnPointerUp(PointerEventData&) override {
        char text[32];
        std::snprintf(text, sizeof text, "Held %.1f s", Time::RealTimeSinceStartup() - pressedAt);
        label->SetText(text);
    }
};

// Rows are placed by explicit top values, so the order of the calls does not decide where they
// appear; Hold at 1780 is built before Next at 1640.
void BuildFirst(Scene& scene) {
    Element* page = MakeCanvas(scene);
    Label(Row(page, "Title", 40), "Text", "Engine test", 64)->SetFontStyle(FontStyle::Bold);

    Button* counter = MakeButton(page, "Counter", 200, "Count 0");
    Text* counterText = counter->GetElement()->FindChild("Text")->GetComponent<Text>();
    // The count is owned by the click callback through a shared pointer, since std::function needs
    // a copyable target. Each build of the scene starts again from 0, and the first click shows
    // "Count 1".
    auto count = std::make_shared<int>(0);
    counter->onClick = [counterText, count] { counterText->SetText("Count " + std::to_string(++*count)); };

    Element* fieldRow = Row(page, "Field", 360);
    auto* fieldImage = fieldRow->AddComponent<Image>();
    fieldImage->SetColor(PANEL_COLOR);
    auto* field = fieldRow->AddComponent<InputField>();
    field->SetTargetGraphic(fieldImage);
    Text* fieldText = Label(fieldRow, "Text", "");
    Text* placeholder = Label(fieldRow, "Placeholder", "Your name");
    placeholder->SetColor({0.5f, 0.5f, 0.5f, 1});
    field->SetTextComponent(fieldText);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(12);
    Text* echo = Label(Row(page, "Echo", 500, 80), "Text", "Hello");
    field->onValueChanged = [echo](const std::string& value) {
        // An empty field restores the plain "Hello" without a trailing space; "Ann" gives "Hello
        // Ann".
        echo->SetText(value.empty() ? "Hello" : "Hello " + value);
    };

    Button* timerButton = MakeButton(page, "StartTimer", 600, "Start timer");
    Element* done = Row(page, "TimerDone", 740, 80);
    Label(done, "Text", "Timer done");
    // Hidden from the start; from here on only the timer shows or hides it.
    done->SetActive(false);
    auto* timer = timerButton->GetElement()->AddComponent<Timer>();
    timer->done = done;
    timerButton->onClick = [timer] { timer->Begin(); };

    Button* removable = MakeButton(page, "RemoveMe", 840, "Remove me");
    Element* removableElement = removable->GetElement();
    // The button destroys its own element from within its click handler, which works because the
    // frame loop carries out destroys later, as a deferred step.
    removable->onClick = [removableElement] { removableElement->Destroy(); };

    Element* dragRow = Row(page, "DragArea", 1000, 240);
    dragRow->AddComponent<Image>()->SetColor(PANEL_COLOR);
    auto* drag = dragRow->AddComponent<DragArea>();
    drag->label = Label(dragRow, "Text", "Dragged 0 0");

    Element* toggleRow = Row(page, "Toggle", 1280, 100);
    auto* toggleImage = toggleRow->AddComponent<Image>();
    toggleImage->SetColor(PANEL_COLOR);
    auto* toggle = toggleRow->AddComponent<Toggle>();
    toggle->SetTargetGraphic(toggleImage);
    Label(toggleRow, "Text", "Sound");

    Element* sliderRow = Row(page, "Slider", 1420, 80);
    sliderRow->AddComponent<Image>()->SetColor(PANEL_COLOR);
    auto* slider = sliderRow->AddComponent<Slider>();
    // The range and whole steps are set before the starting value, so 3 is applied to a slider
    // already running from 1 to 10. Setting it this way raises no change callback.
    slider->SetMinValue(1);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(3);

    Text* keyLabel = Label(Row(page, "KeyEcho", 1540, 80), "Text", "Key none");
    Element* holdRow = Row(page, "Hold", 1780, 100);
    holdRow->AddComponent<Image>()->SetColor(PANEL_COLOR);
    holdRow->AddComponent<HoldArea>()->label = Label(holdRow, "Text", "Hold me");
    MakeButton(page, "Next", 1640, "Next scene")->onClick = [] {
        SceneManager::LoadScene(EngineTestScene::SECOND_SCENE_NAME);
    };

    auto* keys = page->AddComponent<KeyEcho>();
    keys->label = keyLabel;
    // On this scene the back key ends the program with exit code 0; on the second scene it returns
    // here.
    keys->onBack = [] { Application::RequestQuit(0); };
}

// One extra test scene and the button that opens it. The scene name is the key: the list holds one
// entry per name.
struct Stand {
    std::string buttonName;
    std::string caption;
    std::string sceneName;
    SceneBuilder builder;
};

// The list is created on first use, so AddStand() works even when called during static
// initialisation of another source file.
std::vector<Stand>& Stands() {
    static std::vector<Stand> stands;
    return stands;
}

void BuildSecond(Scene& scene) {
    Element* page = MakeCanvas(scene);
    Label(Row(page, "Title", 40), "Text", "Second scene", 64);
    MakeButton(page, "Back", 400, "Back")->onClick = [] {
        SceneManager::LoadScene(EngineTestScene::SCENE_NAME);
    };
    MakeButton(page, "ShowToast", 800, "Show toasts")->onClick = [] {
        Platform::Current().ShowToast("Short toast", true);
        Platform::Current().ShowToast("Long toast", false);
    };
    // Stand buttons run down the page at 1000, 1160, 1320 and so on; being 120 high, they leave
    // gaps of 40. The list is read at each build, so a stand added later gets its button the next
    // time this scene is built.
    float top = 1000;
    for (const Stand& stand : Stands()) {
        // The callback keeps its own copy of the name, because a reference into the list could
        // dangle once the vector grows.
        const std::string target = stand.sceneName;
        MakeButton(page, stand.buttonName, top, stand.caption)->onClick = [target] {
            SceneManager::LoadScene(target);
        };
        top += 160;
    }
    page->AddComponent<KeyEcho>()->onBack = [] { SceneManager::LoadScene(EngineTestScene::SCENE_NAME); };
    // The label is attached after the component is added but before the builder returns, so it is
    // in place when updates begin.
    page->GetComponent<KeyEcho>()->label = Label(Row(page, "KeyEcho", 600, 80), "Text", "Key none");
}

}  // namespace

// Builders are passed on from the list without being moved out, so the list stays complete for
// BuildSecond and for registering with another manager. A stand added after this call would have a
// button but no scene registered here.
void EngineTestScene::Register(SceneManager& scenes) {
    scenes.Register(SCENE_NAME, &BuildFirst);
    scenes.Register(SECOND_SCENE_NAME, &BuildSecond);
    for (const Stand& stand : Stands()) scenes.Register(stand.sceneName, stand.builder);
}

// A known scene name replaces that entry in place, so its button keeps its position on the second
// scene; a new name goes to the end. The builder is moved inside the loop only right before
// returning, so it is never used twice.
void EngineTestScene::AddStand(const std::string& buttonName, const std::string& caption,
                               const std::string& sceneName, SceneBuilder builder) {
    for (Stand& stand : Stands()) {
        if (stand.sceneName == sceneName) {
            stand = Stand{buttonName, caption, sceneName, std::move(builder)};
            return;
        }
    }
    Stands().push_back(Stand{buttonName, caption, sceneName, std::move(builder)});
}

}  // namespace engine
