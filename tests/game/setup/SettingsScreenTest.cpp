#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartScreenFixture.h"
#include "engine/scene/Element.h"
#include "engine/ui/Toggle.h"
#include "game/core/LanguageGroupController.h"
#include "game/core/LanguageToggleController.h"
#include "game/model/Repository.h"
#include "game/setup/InterfaceSettings.h"
#include "game/text/QuorvelLanguage.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

int StockCardsOf(L language) {
    Repository repository;
    repository.Initialize(language);
    return repository.GetTotalNumberOfStockCards();
}

std::string FirstStockTitleOf(L language) {
    Repository repository;
    repository.Initialize(language);
    return repository.GetStockCards().empty() ? "" : repository.GetStockCards().front().GetTitle();
}

class SettingsScreenTest : public testing::StartScreenFixture {
protected:
    void OpenSettings(const char* storedLanguage = "en") {
        engine::PreferenceStore::Instance().SetString("settings/language", storedLanguage);
        Open("Settings");
        screen = FindComponent<InterfaceSettings>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->languageGroupController, nullptr);
    }
    const std::vector<LanguageToggleController*>& Rows() const {
        return screen->languageGroupController->toggleControllers;
    }
    LanguageToggleController* Row(L language) const {
        for (LanguageToggleController* row : Rows())
            if (row->language == language) return row;
        return nullptr;
    }
    std::string Stored() const {
        return engine::PreferenceStore::Instance().GetString("settings/language", "<none>");
    }

    InterfaceSettings* screen = nullptr;
};

TEST_F(SettingsScreenTest, OpensWithOneRowPerCardLanguageAndTheCurrentOneOn) {
    OpenSettings("pl");
    EXPECT_EQ(app->GetCurrentInterfaceScene(), screen);
    const std::vector<L> order{L::English, L::Spanish, L::Portuguese, L::Ukrainian, L::French,
                               L::Turkish, L::Polish,  L::Italian,    L::Russian};
    ASSERT_EQ(Rows().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rows()[i]->language, order[i]);
        EXPECT_EQ(Rows()[i]->toggle->GetIsOn(), order[i] == L::Polish);
        EXPECT_TRUE(Rows()[i]->isEnabled);
    }
    EXPECT_EQ(Row(L::Spanish)->textLabel->GetText(),
              "Español (" + std::to_string(StockCardsOf(L::Spanish)) + " tarjetas)");
    // Counting every language on the way leaves the language as it was.
    EXPECT_EQ(Stored(), "pl");
    EXPECT_EQ(app->GetLanguage(), L::Polish);
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), StockCardsOf(L::Polish));
    EXPECT_EQ(TextOf("Title"), "Ustawienia");
}

TEST_F(SettingsScreenTest, AnInterfaceLanguageWithoutStockCardsIsKeptWithNoRowOn) {
    OpenSettings("de");
    ASSERT_EQ(app->GetLanguage(), L::German);
    for (LanguageToggleController* row : Rows()) EXPECT_FALSE(row->toggle->GetIsOn());
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(TextOf("Title"), "Einstellungen");
    Tap(Row(L::English)->textLabel->GetElement());
    EXPECT_EQ(app->GetLanguage(), L::English);
    EXPECT_EQ(TextOf("Title"), "Settings");
}

TEST_F(SettingsScreenTest, PickingALanguageChangesTheTextsAndTheCardsAtOnce) {
    OpenSettings("en");
    ASSERT_EQ(TextOf("Title"), "Settings");
    Tap(Row(L::Russian)->textLabel->GetElement());
    EXPECT_EQ(app->GetLanguage(), L::Russian);
    EXPECT_EQ(Stored(), "ru");
    EXPECT_EQ(TextOf("Title"), "Настройки");
    EXPECT_EQ(TextOf("LanguageCaption"), "Язык");
    // The stock cards are those of the new language before the screen is left.
    ASSERT_NE(app->GetRepository(), nullptr);
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), StockCardsOf(L::Russian));
    ASSERT_FALSE(app->GetRepository()->GetStockCards().empty());
    EXPECT_EQ(app->GetRepository()->GetStockCards().front().GetTitle(), FirstStockTitleOf(L::Russian));
    // Exactly one row is on: the new one.
    for (LanguageToggleController* row : Rows())
        EXPECT_EQ(row->toggle->GetIsOn(), row->language == L::Russian);
    EXPECT_EQ(ActiveScene(), "Settings");
}

TEST_F(SettingsScreenTest, TappingTheRowOutsideItsLabelPicksItToo) {
    OpenSettings("en");
    engine::Element* ring = Row(L::Italian)->GetElement()->FindChild("Ring");
    Tap(ring);
    EXPECT_EQ(app->GetLanguage(), L::Italian);
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), StockCardsOf(L::Italian));
}

TEST_F(SettingsScreenTest, TappingTheLanguageThatIsOnChangesNothing) {
    OpenSettings("fr");
    const int before = app->GetRepository()->GetTotalNumberOfStockCards();
    Tap(Row(L::French)->textLabel->GetElement());
    Tap(Row(L::French)->toggle->GetElement()->FindChild("Ring"));
    EXPECT_EQ(app->GetLanguage(), L::French);
    EXPECT_TRUE(Row(L::French)->toggle->GetIsOn());
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), before);
}

// The back button and the about button switch the rows off first, so that nothing can
// change the language on the way out.
TEST_F(SettingsScreenTest, LeavingSwitchesTheRowsOffAndLoadsTheNextScreen) {
    struct Case {
        const char* how;
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{{"back button", "Start"}, {"about", "About"}}) {
        SCOPED_TRACE(c.how);
        OpenSettings("en");
        const std::string how = c.how;
        // The rows are checked in the frame the screen is left, before the
        // load takes effect at its end.
        std::vector<bool> enabledAtLeave;
        LanguageToggleController* spanish = Row(L::Spanish);
        auto leave = [&] {
            if (how == "back button") screen->ClickBack();
            if (how == "about") screen->ClickAbout();
            for (LanguageToggleController* row : Rows()) enabledAtLeave.push_back(row->isEnabled);
            spanish->toggle->SetIsOn(true);
        };
        leave();
        ASSERT_EQ(enabledAtLeave.size(), Rows().size());
        for (bool enabled : enabledAtLeave) EXPECT_FALSE(enabled);
        EXPECT_EQ(Stored(), "en");
        Frame();
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(app->GetLanguage(), L::English);
        Close();
        engine::PreferenceStore::Instance().ResetForTesting();
    }
}

TEST_F(SettingsScreenTest, TheBackKeySwitchesTheRowsOffBeforeLeaving) {
    OpenSettings("en");
    // A component after the screen in the same frame sees what the back key
    // left behind.
    std::vector<bool> seen;
    class Probe : public engine::Component {
    public:
        std::function<void()> onUpdate;
        void OnUpdate() override { onUpdate(); }
    };
    auto* probe = scenes->GetActiveScene().GetRoot()->AddChild("Probe")->AddComponent<Probe>();
    probe->onUpdate = [&] {
        if (!engine::Input::BackReleased()) return;
        for (LanguageToggleController* row : Rows()) seen.push_back(row->isEnabled);
        Row(L::Turkish)->toggle->SetIsOn(true);
    };
    Frame();
    const std::size_t rows = Rows().size();
    Back(5);
    // The screen is gone now; only what the probe saw is left to look at.
    screen = nullptr;
    ASSERT_EQ(seen.size(), rows);
    for (bool enabled : seen) EXPECT_FALSE(enabled);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(app->GetLanguage(), L::English);
    EXPECT_EQ(Stored(), "en");
}

TEST_F(SettingsScreenTest, ChangeLanguageSwitchesTheLanguageAndTheCards) {
    OpenSettings("en");
    screen->ChangeLanguage(L::Portuguese);
    EXPECT_EQ(app->GetLanguage(), L::Portuguese);
    EXPECT_EQ(Stored(), "pt");
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfStockCards(), StockCardsOf(L::Portuguese));
    EXPECT_EQ(app->GetRepository()->GetStockCards().front().GetTitle(), FirstStockTitleOf(L::Portuguese));
}

TEST_F(SettingsScreenTest, ALongListScrollsInsteadOfSpillingOutOfItsCard) {
    OpenSettings("en");
    const engine::Rect card = Find("LanguageCard")->GetRectTransform().GetWorldRect();
    const engine::Rect about = Find("ButtonAbout")->GetRectTransform().GetWorldRect();
    EXPECT_LE(card.y + card.h, about.y);
    // At the reference size every row fits in the card.
    const engine::Rect last = Rows().back()->GetElement()->GetRectTransform().GetWorldRect();
    EXPECT_LE(last.y + last.h, card.y + card.h);
}

// The language card is as tall as its rows where the window has room (no
// empty card on a tall phone), the list scrolls inside it where it has not,
// and the about button always sits right under the card, inside the window.
TEST_F(SettingsScreenTest, TheCardFitsItsRowsAndAboutSitsUnderItAtEveryShape) {
    OpenSettings();
    engine::Element* card = Find("LanguageCard");
    engine::Element* about = Find("ButtonAbout");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(about, nullptr);
    ASSERT_FALSE(Rows().empty());
    const auto rect = [](const engine::Element* e) { return e->GetRectTransform().GetWorldRect(); };
    for (const engine::Vec2 size : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2340},
                                    engine::Vec2{1536, 2048}, engine::Vec2{900, 700}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        frameSize = size;
        Frame();
        Frame();
        const engine::Rect c = rect(card), a = rect(about);
        const engine::Rect first = rect(Rows().front()->GetElement());
        const engine::Rect last = rect(Rows().back()->GetElement());
        EXPECT_GT(a.y, c.Bottom());
        EXPECT_LE(a.Bottom(), size.y);
        // Either the card ends one inset under its last row, or the rows
        // scroll and the card takes all the room: then the about button is
        // close to the bottom edge.
        const float inset = first.y - c.y;
        if (last.Bottom() <= c.Bottom()) {
            EXPECT_NEAR(c.Bottom() - last.Bottom(), inset, 1.0f);
        } else {
            EXPECT_LT(size.y - a.Bottom(), a.h);
        }
    }
    // At the tall phone every row shows.
    frameSize = {1080, 2340};
    Frame();
    Frame();
    EXPECT_LE(rect(Rows().back()->GetElement()).Bottom(), rect(card).Bottom());
}

}  // namespace
}  // namespace zelvi
