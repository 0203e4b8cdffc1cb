/*
 * Builds a settings screen around an application started in Spanish and checks how a list of
 * language rows is labelled and how it changes the language. Filling the list makes a row from the
 * template for each offered language; switching a row on then sets the application's language, the
 * stored preference and the texts on screen, and calls the change callback. Preferences and
 * application are reached through global instances, so the preferences are reset and seeded before
 * the application is created, and the application is removed before they are reset again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/LanguageGroupController.h"
#include "game/core/LanguageToggleController.h"
#include "game/core/ZelviApp.h"
#include "game/core/ZelviLanguageGroupController.h"
#include "game/model/Repository.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

engine::PreferenceStore& Prefs() {
    return engine::PreferenceStore::Instance();
}

// Counts in a repository of its own, so the application's one is left alone and the expected
// number does not come from the label under test.
int StockCardsOf(L language) {
    Repository repository;
    repository.Initialize(language);
    return repository.GetTotalNumberOfStockCards();
}

// A row as the settings screen's template builds it: switch on the row,
// label text and label button on a child.
engine::Template RowTemplate() {
    // The controller sits on the element that is returned. A template that gives an element
    // without one yields no row, as a later test shows.
    return [](engine::Element& parent) {
        engine::Element* row = parent.AddChild("LanguageRow");
        auto* toggle = row->AddComponent<engine::Toggle>();
        engine::Element* label = row->AddChild("Label");
        auto* text = label->AddComponent<engine::Text>();
        auto* button = label->AddComponent<engine::Button>();
        auto* controller = row->AddComponent<LanguageToggleController>();
        controller->toggle = toggle;
        controller->textLabel = text;
        controller->buttonLabel = button;
        return row;
    };
}

// The settings screen with the game's application object started in Spanish.
class LanguageChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs().ResetForTesting();
        fake->systemLocale = "en_US";
        fake->SetScreenWidth(1080);
        // Must be stored before the application is created, which reads it on start. The system
        // locale is English, so Spanish can only come from this preference.
        Prefs().SetString("settings/language", "es");
        appHolder = ZelviApp::CreateForTesting();
        app = ZelviApp::Instance();
        // A fatal failure here also keeps the test body from running, so the tests may use the
        // pointer unchecked.
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->GetLanguage(), L::Spanish);

        engine::Element* list = screen.AddChild("LanguageList");
        toggleGroup = list->AddComponent<engine::ToggleGroup>();
        group = list->AddComponent<ZelviLanguageGroupController>();
        // The group needs its toggle group and template before Fill is called.
        group->toggleGroup = toggleGroup;
        group->languageToggleTemplate = RowTemplate();

        engine::Element* title = screen.AddChild("Title");
        titleText = title->AddComponent<engine::Text>();
        // This tree belongs to no scene manager that would start its components, so the start is
        // called by hand.
        title->AddComponent<TextProvider>("SettingsTitle")->OnStart();
        engine::Element* hidden = screen.AddChild("HiddenPanel");
        hiddenText = hidden->AddComponent<engine::Text>();
        hidden->AddComponent<TextProvider>("Yes")->OnStart();
        // Hidden only after its text was set, to show later that a language change reaches
        // inactive elements as well.
        hidden->SetActive(false);
    }
    void TearDown() override {
        // The application goes while its preferences are still in place; then the store is emptied
        // for the next test.
        appHolder.reset();
        Prefs().ResetForTesting();
    }

    void Fill() {
        // The callback only counts, so a test can tell one change from two or none.
        group->FillLanguageList([this] { ++changes; });
    }
    // Null if the list has no such row. The tests use the result directly, so Fill has to come
    // first.
    LanguageToggleController* Row(L language) {
        for (LanguageToggleController* row : group->toggleControllers) {
            if (row->language == language) return row;
        }
        return nullptr;
    }

    // Declared first and therefore destroyed last: the fake platform outlives the application and
    // the screen.
    engine::ScopedFakePlatform fake;
    std::unique_ptr<engine::Element> appHolder;
    ZelviApp* app = nullptr;
    engine::Element screen{"Settings"};
    engine::ToggleGroup* toggleGroup = nullptr;
    ZelviLanguageGroupController* group = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* hiddenText = nullptr;
    int changes = 0;
};

TEST_F(LanguageChooserTest, NineRowsInOrderLabelledWithTheirStockCards) {
    // Taken before the list is filled, to compare with the count afterwards.
    int spanishCards = app->GetRepository()->GetTotalNumberOfStockCards();
    Fill();
    // The order is part of what is checked: row i must hold the language at index i.
    const L expected[] = {L::English, L::Spanish, L::Portuguese, L::Ukrainian, L::French,
                          L::Turkish, L::Polish,  L::Italian,    L::Russian};
    ASSERT_EQ(group->toggleControllers.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        LanguageToggleController* row = group->toggleControllers[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->language, expected[i]);
        EXPECT_TRUE(row->isEnabled);
        EXPECT_EQ(row->GetElement()->GetParent(), group->GetElement());
        // Exactly one row starts switched on, that of the current language.
        EXPECT_EQ(row->toggle->GetIsOn(), expected[i] == L::Spanish);
        // The form is name, count and counter word, the last two in brackets. The word is asked
        // for in the row's own language, not in the current one.
        std::string label = TextProvider::GetLanguageName(expected[i]) + " (" +
                            std::to_string(StockCardsOf(expected[i])) + " " +
                            AppTextProvider::GetAppSpecificTextForLanguage("CardsCounter", expected[i]) + ")";
        EXPECT_EQ(row->textLabel->GetText(), label);
    }
    // A search from position 0 backwards can match only at the start, so this tests for a prefix.
    EXPECT_EQ(Row(L::Spanish)->textLabel->GetText().rfind("Español (", 0), 0u);
    // Counting switched languages back and forth; everything is as before.
    EXPECT_EQ(app->GetLanguage(), L::Spanish);
    // Filling the list must not write a language or report a change, even though it switches the
    // Spanish row on.
    EXPECT_EQ(Prefs().GetString("settings/language"), "es");
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), spanishCards);
    EXPECT_EQ(changes, 0);
}

// A row's count is of the language's stock cards only: labelling the nine
// rows must not rebuild the repository with every user card (two rebuilds a
// row; with the most user cards a store can take, the settings screen took
// seconds to open). A group added since the last rebuild shows whether one
// happened.
TEST_F(LanguageChooserTest, LabellingTheRowsDoesNotRebuildTheRepository) {
    UserCardGroupManager* groups = app->GetUserCardGroupManager();
    ASSERT_NE(groups, nullptr);
    const int cards = app->GetRepository()->GetTotalNumberOfCards();
    // The starting point has no user cards: the total equals the stock cards alone.
    ASSERT_EQ(cards, StockCardsOf(L::Spanish));
    // These cards are not in the repository yet. Any rebuild would take them in and the total
    // would no longer equal `cards`.
    testing::AddUserGroup(*groups, "Mine",
                          {{"Tea or coffee?", {"Tea", "Coffee"}}, {"Sea or hills?", {"Sea", "Hills"}}});

    Fill();
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfCards(), cards) << "the repository was rebuilt";
    for (L language : {L::English, L::Spanish, L::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The bracket before and the space after keep the number whole; a bare 12 would also be
        // found in 112.
        const std::string expected = " (" + std::to_string(StockCardsOf(language)) + " ";
        EXPECT_NE(Row(language)->textLabel->GetText().find(expected), std::string::npos)
            << Row(language)->textLabel->GetText();
    }
}

TEST_F(LanguageChooserTest, SwitchingARowOnChangesTheLanguageAndEveryTextOfTheScreen) {
    Fill();
    std::string spanishTitle = titleText->GetText();
    // Set through the switch, as a tap on it would do, not through the application.
    Row(L::French)->toggle->SetIsOn(true);
    EXPECT_EQ(app->GetLanguage(), L::French);
    EXPECT_EQ(Prefs().GetString("settings/language"), "fr");
    // Two switches move, French on and Spanish off, but only one change is reported.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(titleText->GetText(), TextProvider::GetText("SettingsTitle"));
    // Guards the line above, which would also hold if the title had the same text in both
    // languages.
    EXPECT_NE(titleText->GetText(), spanishTitle);
    // The panel is inactive, yet its text follows.
    EXPECT_EQ(hiddenText->GetText(), "Oui");
    // The toggle group switches the former row off.
    EXPECT_FALSE(Row(L::Spanish)->toggle->GetIsOn());
}

// The label button only switches the row's toggle on; the language change follows from that, just
// as with a tap on the switch.
TEST_F(LanguageChooserTest, PressingALabelSwitchesItsRowOn) {
    Fill();
    Row(L::Italian)->buttonLabel->Press();
    EXPECT_TRUE(Row(L::Italian)->toggle->GetIsOn());
    EXPECT_EQ(app->GetLanguage(), L::Italian);
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageChooserTest, PressingTheLabelOfTheRowThatIsOnChangesNothing) {
    Fill();
    // A value no language has: if the press stored the language again, even the same "es", the
    // marker would be gone.
    Prefs().SetString("settings/language", "marker");
    Row(L::Spanish)->OnClickLabel();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Prefs().GetString("settings/language"), "marker");
}

TEST_F(LanguageChooserTest, AfterOnBeforeLoadSceneNoRowChangesTheLanguage) {
    Fill();
    // From here on the rows are disabled. A switch can still move, but its row no longer passes
    // the change on.
    group->OnBeforeLoadScene();
    Row(L::Russian)->toggle->SetIsOn(true);
    EXPECT_EQ(app->GetLanguage(), L::Spanish);
    EXPECT_EQ(changes, 0);
    for (LanguageToggleController* row : group->toggleControllers) EXPECT_FALSE(row->isEnabled);
}

TEST_F(LanguageChooserTest, ARowTemplateWithoutAControllerIsLoggedAndSkipped) {
    std::vector<std::string> errors;
    engine::SetLogToStderr(false);
    // The callback refers to the local vector, so the previous one has to be put back before this
    // test ends.
    auto previous = engine::SetLogCallback([&errors](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    group->languageToggleTemplate = [](engine::Element& parent) { return parent.AddChild("Empty"); };
    Fill();
    engine::SetLogCallback(previous);
    engine::SetLogToStderr(true);
    EXPECT_TRUE(group->toggleControllers.empty());
    // One error for each of the nine languages: a failing row does not stop the rest of the list.
    EXPECT_EQ(errors.size(), 9u);
}

// The base controller labels rows with the bare language name, without the card count that the
// game's own controller adds.
TEST_F(LanguageChooserTest, TheFrameworkListLabelsNativeNames) {
    engine::Element* list = screen.AddChild("PlainList");
    auto* plain = list->AddComponent<LanguageGroupController>();
    plain->toggleGroup = list->AddComponent<engine::ToggleGroup>();
    plain->languageToggleTemplate = RowTemplate();
    // Null is allowed as the callback.
    plain->FillLanguageList(nullptr);
    ASSERT_EQ(plain->toggleControllers.size(), 9u);
    EXPECT_EQ(plain->toggleControllers[0]->textLabel->GetText(), "English");
    EXPECT_EQ(plain->toggleControllers[8]->textLabel->GetText(), "Русский");
    // A row without a callback still changes the language.
    plain->toggleControllers[2]->toggle->SetIsOn(true);
    // Index 2 is Portuguese, after English and Spanish.
    EXPECT_EQ(app->GetLanguage(), L::Portuguese);
}

}  // namespace
}  // namespace zelvi
