#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Utf8.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        scenes = std::make_unique<SceneManager>();
        Element* e = scenes->GetActiveScene().GetRoot()->AddChild("InputField");
        field = e->AddComponent<InputField>();
        label = e->AddChild("Text")->AddComponent<Text>();
        hint = e->AddChild("Placeholder")->AddComponent<Text>();
        hint->SetText("Player name");
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit = [this](const std::string& t) { ends.push_back(t); };
        field->ActivateInputField();
    }
    void TearDown() override {
        field = nullptr;
        renderer.reset();
        scenes.reset();
    }
    void Key(engine::Key k) { field->OnKey({k}); }

    // For the tests that look at what is drawn: a 300 x 80 field at (20, 20)
    // on a 400 x 200 surface, its label one line across it, 10 px in from
    // either side. Returns false when there is no surface to draw on.
    bool PlaceOnSurface() {
        renderer = Renderer::CreateForSurface(400, 200);
        if (!renderer) return false;
        field->GetElement()->GetRectTransform().SetFixed({0, 0}, {20, 20}, {300, 80}, {0, 0});
        label->GetElement()->GetRectTransform().SetStretch(10, 0, 10, 0);
        label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
        return true;
    }
    // Lays the scene out and draws it on a white surface.
    void Draw() {
        scenes->Layout({400, 200});
        renderer->BeginFrame(Color::White());
        scenes->Draw(*renderer);
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneManager> scenes;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingInsertsAtTheCaretAndShowsInTheLabel) {
    EXPECT_TRUE(hint->GetElement()->IsActiveSelf());
    field->OnTextInput("An");
    Key(Key::Left);
    field->OnTextInput("ñ");
    EXPECT_EQ(field->GetText(), "Añn");
    EXPECT_EQ(label->GetText(), "Añn");
    EXPECT_FALSE(hint->GetElement()->IsActiveSelf());
    EXPECT_EQ(changes, (std::vector<std::string>{"An", "Añn"}));
    EXPECT_EQ(field->Describe(), "[InputField \"Añn\" placeholder \"Player name\"]");
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveWholeCharacters) {
    field->OnTextInput("aé中😀b");
    Key(Key::Left);       // before b
    Key(Key::Backspace);  // the emoji, four bytes
    EXPECT_EQ(field->GetText(), "aé中b");
    Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), "aéb");
    Key(Key::Home);
    Key(Key::Right);
    Key(Key::Delete);  // é, two bytes
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(field->GetCaretPosition(), 1u);
    Key(Key::End);
    EXPECT_EQ(field->GetCaretPosition(), 2u);
    Key(Key::Right);  // at the end: stays
    EXPECT_EQ(field->GetCaretPosition(), 2u);
    Key(Key::Home);
    Key(Key::Backspace);  // at the start: nothing
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
    field->SetCharacterLimit(5);
    // "😀" is two UTF-16 units: three of them would be six.
    field->OnTextInput("😀😀😀");
    EXPECT_EQ(field->GetText(), "😀😀");
    field->OnTextInput("ab");
    EXPECT_EQ(field->GetText(), "😀😀a");
    EXPECT_EQ(Utf16Length(field->GetText()), 5u);
    field->OnTextInput("c");
    EXPECT_EQ(field->GetText(), "😀😀a");
    // Setting a text from code obeys the limit too.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcde");
    // Lowering the limit cuts what is there.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, PasteStaysOnOneLineAndCleansBrokenText) {
    field->OnTextInput("line one\nline\ttwo \xFF end");
    EXPECT_EQ(field->GetText(), "line onelinetwo \xEF\xBF\xBD end");
}

TEST_F(InputFieldTest, ImeCompositionShowsWithoutChangingTheText) {
    field->OnTextInput("ab");
    Key(Key::Left);
    field->OnTextEditing("にほ", 2);
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(label->GetText(), "aにほb");
    EXPECT_TRUE(changes.size() == 1);
    field->OnTextInput("日本");
    EXPECT_EQ(field->GetText(), "a日本b");
    EXPECT_EQ(label->GetText(), "a日本b");
    EXPECT_EQ(field->GetComposition(), "");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
        const char* shown;
    };
    const Case cases[] = {
        {InputField::ContentType::Standard, "Zoë 3!", "Zoë 3!", "Zoë 3!"},
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.5.2", "1.52", "1.52"},
        {InputField::ContentType::Alphanumeric, "a-b_9é", "ab9", "ab9"},
        {InputField::ContentType::Pin, "12ab34", "1234", "****"},
        {InputField::ContentType::Password, "pässword", "pässword", "********"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        field->SetCaretPosition(0);
        field->SetContentType(c.type);
        field->OnTextInput(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
        EXPECT_EQ(label->GetText(), c.shown) << c.typed;
    }
}

TEST_F(InputFieldTest, EnterEndsTheEditOnce) {
    field->OnTextInput("Ann");
    Key(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
    // Not focused any more: typing does nothing.
    field->OnTextInput("x");
    field->DeactivateInputField();
    EXPECT_EQ(field->GetText(), "Ann");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, CaretNeverLandsInsideACharacter) {
    field->OnTextInput("中文");
    field->SetCaretPosition(4);  // inside the second character
    EXPECT_EQ(field->GetCaretPosition(), 3u);
    field->SetCaretPosition(100);
    EXPECT_EQ(field->GetCaretPosition(), 6u);
}

TEST_F(InputFieldTest, LongTextScrollsSidewaysToKeepTheCaretInside) {
    ASSERT_TRUE(PlaceOnSurface());
    field->OnTextInput("A player name far longer than the field is wide");
    Draw();
    EXPECT_EQ(label->GetLayout().GetLineCount(), 1);  // never wraps
    const float visible = label->GetDrawRect().w;
    const float caret = label->GetLayout().GetCaretX(field->GetCaretPosition()) - label->GetScrollX();
    EXPECT_GT(label->GetScrollX(), 0);
    EXPECT_GE(caret, 0);
    EXPECT_LE(caret, visible);
    // Nothing is drawn left of the field, where the start of the scrolled
    // text would be without clipping.
    int inked = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 0; x < 20; ++x) inked += renderer->ReadPixel(x, y).r < 200;
    EXPECT_EQ(inked, 0);
    Key(Key::Home);
    Draw();
    EXPECT_EQ(label->GetScrollX(), 0);
    // Short again: no scrolling once the edit is over.
    field->SetText("Ann");
    field->DeactivateInputField();
    Draw();
    EXPECT_EQ(label->GetScrollX(), 0);
}

TEST_F(InputFieldTest, RightToLeftAndEmojiNamesEditWithTheCaretInsideTheField) {
    ASSERT_TRUE(PlaceOnSurface());
    for (const char* typed : {"שרה", "Sam ليلى", "ليلى 🎉 12", "שרה ודוד ומרים ויעקב ורחל ולאה ובנימין"}) {
        field->SetText("");
        field->OnTextInput(typed);
        EXPECT_EQ(field->GetText(), typed);
        Draw();
        EXPECT_EQ(label->GetLayout().GetLineCount(), 1) << typed;
        const float visible = label->GetDrawRect().w;
        // The caret walks through the text in logical order, one whole
        // character at a time, and always shows inside the field.
        const std::string text = typed;
        size_t steps = 0;
        for (size_t expected = text.size();; expected = PrevCharBoundary(text, expected)) {
            EXPECT_EQ(field->GetCaretPosition(), expected) << typed;
            Draw();
            const float caret = label->GetLayout().GetCaretX(field->GetCaretPosition()) - label->GetScrollX();
            EXPECT_GE(caret, -2) << typed << " at " << expected;
            EXPECT_LE(caret, visible + 2) << typed << " at " << expected;
            if (expected == 0) break;
            Key(Key::Left);
            ++steps;
        }
        EXPECT_EQ(steps, DecodeUtf8(text).size()) << typed;
        // Deleting the last character removes it whole.
        Key(Key::End);
        Key(Key::Backspace);
        EXPECT_EQ(field->GetText(), text.substr(0, PrevCharBoundary(text, text.size()))) << typed;
    }
}

TEST_F(InputFieldTest, CaretBlinksAndAsksForARedrawOnlyWhenItChanges) {
    ASSERT_TRUE(PlaceOnSurface());
    hint->GetElement()->SetActive(false);
    Time::BeginFrame();
    const auto caretPixel = [&] {
        Draw();
        SceneManager::ClearDirty();
        return renderer->ReadPixel(30, 60);
    };
    const auto advance = [&](double seconds) {
        Time::AdvanceVirtual(seconds);
        Time::BeginFrame();
        field->OnUpdate();
    };
    EXPECT_LT(caretPixel().r, 128);  // on
    advance(0.2);
    EXPECT_FALSE(SceneManager::IsDirty());  // still on: nothing to redraw
    advance(0.4);
    EXPECT_TRUE(SceneManager::IsDirty());
    EXPECT_EQ(caretPixel().r, 255);  // off
    advance(0.5);
    EXPECT_LT(caretPixel().r, 128);  // on again
    field->DeactivateInputField();
    EXPECT_EQ(caretPixel().r, 255);
}

// Ctrl+A selects the whole text; what comes next replaces all of it in one
// change, through the field's filters and limit.
TEST_F(InputFieldTest, SelectAllThenTypingOrDeletingReplacesEverythingInOneChange) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        int limit;
        const char* before;
        std::function<void(InputField&)> act;
        const char* after;
        size_t changeCount;
    };
    using CT = InputField::ContentType;
    const auto selectAll = [](InputField& f) { f.OnKey({Key::SelectAll, false, true}); };
    const std::vector<Case> cases = {
        {"backspace clears", CT::Standard, 0, "Anna Bella",
         [&](InputField& f) { selectAll(f), f.OnKey({Key::Backspace}); }, "", 1},
        {"delete clears", CT::Standard, 0, "Anna Bella",
         [&](InputField& f) { selectAll(f), f.OnKey({Key::Delete}); }, "", 1},
        {"typing replaces", CT::Standard, 0, "Anna Bella",
         [&](InputField& f) { selectAll(f), f.OnTextInput("Carl"); }, "Carl", 1},
        {"the limit counts the new text alone", CT::Standard, 3, "abc",
         [&](InputField& f) { selectAll(f), f.OnTextInput("wxyz"); }, "wxy", 1},
        {"a leading minus is allowed again", CT::IntegerNumber, 0, "-12",
         [&](InputField& f) { selectAll(f), f.OnTextInput("-5"); }, "-5", 1},
        {"filtered-out input keeps the selection", CT::IntegerNumber, 0, "12",
         [&](InputField& f) { selectAll(f), f.OnTextInput("x"), f.OnKey({Key::Backspace}); }, "", 1},
        {"left collapses to the start", CT::Standard, 0, "Bob",
         [&](InputField& f) { selectAll(f), f.OnKey({Key::Left}), f.OnTextInput(">"); }, ">Bob", 1},
        {"right collapses to the end", CT::Standard, 0, "Bob",
         [&](InputField& f) { selectAll(f), f.OnKey({Key::Right}), f.OnKey({Key::Backspace}); }, "Bo", 1},
        {"a click-placed caret ends it", CT::Standard, 0, "Bob",
         [&](InputField& f) { selectAll(f), f.SetCaretPosition(1), f.OnKey({Key::Delete}); }, "Bb", 1},
        {"an empty field selects nothing", CT::Standard, 0, "",
         [&](InputField& f) { selectAll(f), f.OnKey({Key::Backspace}), f.OnTextInput("A"); }, "A", 1},
        {"the end of the edit ends it", CT::Standard, 0, "Bob",
         [&](InputField& f) {
             selectAll(f), f.DeactivateInputField(), f.ActivateInputField();
             f.SetCaretPosition(3), f.OnTextInput("!");
         },
         "Bob!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.before);
        field->SetCaretPosition(field->GetText().size());
        if (!field->IsFocused()) field->ActivateInputField();
        changes.clear();
        c.act(*field);
        EXPECT_EQ(field->GetText(), c.after);
        EXPECT_EQ(changes.size(), c.changeCount);
        EXPECT_EQ(label->GetText(), c.after);
    }
}

TEST_F(InputFieldTest, TheSelectionIsDrawnUnderTheText) {
    ASSERT_TRUE(PlaceOnSurface());
    field->SetSelectionColor({0, 0, 1, 1});
    field->OnTextInput("Selected");
    const auto bluePixels = [&] {
        Draw();
        int blue = 0;
        for (int y = 20; y < 100; ++y)
            for (int x = 20; x < 320; ++x) {
                const Color32 p = renderer->ReadPixel(x, y);
                blue += p.b > 200 && p.r < 60 && p.g < 60;
            }
        return blue;
    };
    EXPECT_EQ(bluePixels(), 0);
    field->OnKey({Key::SelectAll, false, true});
    EXPECT_TRUE(field->IsAllSelected());
    EXPECT_GT(bluePixels(), 200);
    field->OnKey({Key::End});
    EXPECT_FALSE(field->IsAllSelected());
    EXPECT_EQ(bluePixels(), 0);
}

// A stored text of megabytes (a hostile store, a paste) stays whole in the
// field, but the label is handed only a few kilobytes around the caret, so
// laying it out and drawing it costs the same whatever the length.
TEST_F(InputFieldTest, AHugeTextIsShownOnlyAroundTheCaretAndKeptWhole) {
    ASSERT_TRUE(PlaceOnSurface());
    // Whatever the stored length, the label gets a few kilobytes.
    constexpr size_t SHOWN_BOUND = 8 * 1024;
    std::string huge = "START ";
    while (huge.size() < 1'000'000) huge += "Anna Bella Zoë 中文 ";
    huge += "END";

    field->DeactivateInputField();
    field->SetCaretPosition(0);
    field->SetText(huge);
    EXPECT_EQ(field->GetText(), huge);
    Draw();
    EXPECT_LE(label->GetText().size(), SHOWN_BOUND);
    EXPECT_TRUE(huge.starts_with(label->GetText()));
    EXPECT_LE(label->GetLayout().GetGlyphs().size(), SHOWN_BOUND);
    EXPECT_EQ(label->GetScrollX(), 0);

    // Editing at the end: the label shows the end, the caret stays inside
    // the field, and what is typed lands at the end of the whole text.
    field->ActivateInputField();
    Key(Key::End);
    field->OnTextInput("!");
    Draw();
    EXPECT_EQ(field->GetText(), huge + "!");
    EXPECT_LE(label->GetText().size(), SHOWN_BOUND);
    EXPECT_TRUE(label->GetText().ends_with("END!"));
    const float visible = label->GetDrawRect().w;
    const float caret = label->GetLayout().GetCaretX(label->GetText().size()) - label->GetScrollX();
    EXPECT_GT(caret, 0);
    EXPECT_LE(caret, visible);
    Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), huge);

    // Walking left moves the shown range along without ever losing the
    // caret, and the text under it stays the same.
    for (int i = 0; i < 5000; ++i) Key(Key::Left);
    Draw();
    const size_t caretAt = field->GetCaretPosition();
    ASSERT_GE(caretAt, field->GetDisplayStart());
    ASSERT_LE(caretAt, field->GetDisplayEnd());
    EXPECT_EQ(label->GetText(),
              huge.substr(field->GetDisplayStart(), field->GetDisplayEnd() - field->GetDisplayStart()));
    field->OnTextInput("|");
    EXPECT_EQ(field->GetText(), huge.substr(0, caretAt) + "|" + huge.substr(caretAt));
    Key(Key::Backspace);

    Key(Key::Home);
    Draw();
    EXPECT_TRUE(huge.starts_with(label->GetText()));
    EXPECT_EQ(label->GetScrollX(), 0);

    // A click in the field places the caret in the whole text.
    Key(Key::End);
    Draw();
    PointerEventData click;
    click.position = {label->GetDrawRect().x + 5, 60};
    field->OnPointerClick(click);
    EXPECT_GT(field->GetCaretPosition(), huge.size() - SHOWN_BOUND);
    EXPECT_LT(field->GetCaretPosition(), huge.size());

    // Hidden text shows as asterisks, a bounded number of them.
    field->SetContentType(InputField::ContentType::Password);
    Draw();
    EXPECT_LE(label->GetText().size(), SHOWN_BOUND);
    EXPECT_EQ(label->GetText().find_first_not_of('*'), std::string::npos);
    EXPECT_EQ(field->GetText(), huge);
}

}  // namespace
}  // namespace engine
