/*
 * Opens message boxes from their template and checks both forms, one with a single accept button
 * and one with cancel and accept. A test opens a box, initializes it, closes it by a button, a
 * direct call or the back key, and finds it gone from the scene after the next frame. The action
 * of a confirmation may run once at most, only on accept, and only when the box has already
 * closed. Input state is static, so the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MessageBoxController.h"
#include "game/text/TextProvider.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

class MessageBoxControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::ResetForTesting();
        canvas = testing::AddStretchedCanvas(scenes);
    }
    void TearDown() override { engine::Input::ResetForTesting(); }

public:
    // Public because the case table's lambdas call Frame through a reference to this base class,
    // which protected access from a derived test does not allow. Open itself gives null if the
    // template makes no element or one without the controller.
    MessageBoxController* Open() {
        engine::Element* root = engine::Instantiate(MessageBoxTemplate(), *canvas);
        return root ? root->GetComponent<MessageBoxController>() : nullptr;
    }
    // The path starts below the box's own element; a wrong path or an element without a button
    // gives null.
    static engine::Button* ButtonOf(MessageBoxController* box, const std::string& path) {
        engine::Element* e = box->GetElement()->FindPath(path);
        return e ? e->GetComponent<engine::Button>() : nullptr;
    }
    // One frame; `during` runs after the updates, before the frame ends (a
    // button handled in the same frame as the back key).
    void Frame(bool back = false, const std::function<void()>& during = {}) {
        // The key goes down and up after the input frame has begun, so Update sees it as released
        // in this frame.
        engine::Input::BeginFrame();
        if (back) {
            engine::Input::KeyDown({engine::Key::Back});
            engine::Input::KeyUp(engine::Key::Back);
        }
        scenes.Update();
        // By now the box has handled the back key, but its element still exists until the frame
        // ends, so `during` may still call it.
        if (during) during();
        scenes.EndOfFrame();
    }
    bool BoxExists() const { return scenes.GetActiveScene().Find("MessageBox") != nullptr; }

    engine::SceneManager scenes;
    engine::Element* canvas = nullptr;
};

TEST_F(MessageBoxControllerTest, AcceptOnlyBoxShowsOneButtonAndClosesOnIt) {
    MessageBoxController* box = Open();
    ASSERT_NE(box, nullptr);
    box->InitializeAccept("Write a name for every player");
    EXPECT_EQ(box->GetText(), "Write a name for every player");
    // Both panels exist in every box; initializing picks which one is shown.
    EXPECT_TRUE(box->objectAcceptPanel->IsActiveSelf());
    EXPECT_FALSE(box->objectCancelAcceptPanel->IsActiveSelf());
    Frame();
    engine::Button* accept = ButtonOf(box, "Card/AcceptPanel/ButtonAccept");
    ASSERT_NE(accept, nullptr);
    accept->Press();
    // Closed at once, while the element leaves the scene only with the frame below.
    EXPECT_TRUE(box->IsClosed());
    Frame();
    EXPECT_FALSE(BoxExists());
}

TEST_F(MessageBoxControllerTest, ConfirmationRunsItsActionOnlyOnAcceptAndAfterClosing) {
    struct Case {
        std::string name;
        // A plain function pointer, so the lambdas cannot capture; fixture and box are handed in
        // instead.
        void (*close)(MessageBoxControllerTest&, MessageBoxController*);
        bool runs;
    };
    const Case cases[] = {
        {"accept button",
         [](MessageBoxControllerTest&, MessageBoxController* b) {
             ButtonOf(b, "Card/CancelAcceptPanel/ButtonAccept")->Press();
         },
         true},
        {"cancel button",
         [](MessageBoxControllerTest&, MessageBoxController* b) {
             ButtonOf(b, "Card/CancelAcceptPanel/ButtonCancel")->Press();
         },
         false},
        {"back key", [](MessageBoxControllerTest& t, MessageBoxController*) { t.Frame(true); }, false},
        {"back key then accept in one frame",
         [](MessageBoxControllerTest& t, MessageBoxController* b) { t.Frame(true, [b] { b->OnAccept(); }); },
         false},
        {"accept twice",
         [](MessageBoxControllerTest&, MessageBoxController* b) {
             // Two calls without a frame between them: the second finds the box closed and must
             // not run the action again.
             b->OnAccept();
             b->OnAccept();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case. The check at the end of the loop makes sure that none is left
        // over for the next one to find.
        MessageBoxController* box = Open();
        ASSERT_NE(box, nullptr);
        int runs = 0;
        bool closedFirst = false;
        // The action refers to locals of this round, which is sound because the box is gone before
        // the round ends.
        box->InitializeAcceptCancel("Delete this group?", [&] {
            ++runs;
            // The box is marked as destroyed here but can still be read, as the frame has not
            // ended.
            closedFirst = box->IsClosed() && box->GetElement()->IsDestroyed();
        });
        EXPECT_TRUE(box->objectCancelAcceptPanel->IsActiveSelf()) << c.name;
        EXPECT_FALSE(box->objectAcceptPanel->IsActiveSelf()) << c.name;
        Frame();
        c.close(*this, box);
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.name;
        // The flag is set inside the action, so it says something only where the action ran.
        if (c.runs) {
            EXPECT_TRUE(closedFirst) << c.name;
        }
        Frame();
        EXPECT_FALSE(BoxExists()) << c.name;
    }
}

// The text can change after initializing without touching the choice of panel.
TEST_F(MessageBoxControllerTest, SetTextKeepsTheButtons) {
    MessageBoxController* box = Open();
    box->InitializeAcceptCancel("First", [] {});
    box->SetText("Second");
    EXPECT_EQ(box->GetText(), "Second");
    EXPECT_TRUE(box->objectCancelAcceptPanel->IsActiveSelf());
    EXPECT_FALSE(box->objectAcceptPanel->IsActiveSelf());
}

TEST_F(MessageBoxControllerTest, SeveralBoxesCloseEachOnItsOwn) {
    MessageBoxController* first = Open();
    MessageBoxController* second = Open();
    int firstRuns = 0;
    first->InitializeAcceptCancel("One", [&] { ++firstRuns; });
    second->InitializeAccept("Two");
    Frame();
    // The later box closes first; the earlier one must keep both its place and its action.
    second->OnAccept();
    Frame();
    EXPECT_FALSE(first->IsClosed());
    // Only the first box is left under the canvas.
    EXPECT_EQ(canvas->GetChildCount(), 1u);
    first->OnAccept();
    EXPECT_EQ(firstRuns, 1);
    Frame();
    EXPECT_FALSE(BoxExists());
}

TEST_F(MessageBoxControllerTest, LabelsComeFromTheCatalogueAndTheBoxCatchesTapsBehindIt) {
    // Added before the box, so the box lies over it; it stretches over the canvas and would take
    // any tap the box let through.
    engine::Element* behind = canvas->AddChild("Behind");
    behind->GetRectTransform().SetStretch();
    behind->AddComponent<engine::Image>();
    MessageBoxController* box = Open();
    box->InitializeAcceptCancel("Sure?", [] {});
    auto label = [&](const std::string& path) {
        // No null checks: each path has to name an existing element with a text.
        return box->GetElement()->FindPath(path)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label("Card/CancelAcceptPanel/ButtonAccept/Label"), TextProvider::GetText("ConfirmAccept"));
    EXPECT_EQ(label("Card/CancelAcceptPanel/ButtonCancel/Label"), TextProvider::GetText("ConfirmCancel"));
    // This panel is hidden in a confirmation, but its label is filled and found all the same.
    EXPECT_EQ(label("Card/AcceptPanel/ButtonAccept/Label"), TextProvider::GetText("ConfirmAccept"));
    // Without this the comparisons above would also pass if text and label were both empty.
    EXPECT_FALSE(TextProvider::GetText("ConfirmAccept").empty());

    // Raycasts need laid-out rectangles, hence a full frame with a screen size first.
    scenes.RunFrame({1080, 1920});
    // A point outside the card still lands on the box, not on what is behind.
    engine::Element* hit = engine::Input::Raycast({40, 40});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, box->GetElement());
    // The accept button is where a thumb finds it.
    engine::Element* acceptElement = box->GetElement()->FindPath("Card/CancelAcceptPanel/ButtonAccept");
    const engine::Rect rect = acceptElement->GetRectTransform().GetWorldRect();
    EXPECT_GT(rect.w, 200);
    EXPECT_GT(rect.h, 100);
    // The button itself is hit, not its label, although the label is a child drawn over it.
    EXPECT_EQ(engine::Input::Raycast(rect.Center()), acceptElement);
}

}  // namespace
}  // namespace zelvi
