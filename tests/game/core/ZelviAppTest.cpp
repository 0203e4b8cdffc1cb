/*
 * Runs the application object on a fake platform and checks what it reads at start-up, what its
 * setters write back and how it drives scene changes, fades, message boxes and the start cover.
 * CreateForTesting hands back an element holding a started app, Start adds a recording subclass
 * and calls OnStart by hand, and the scene tests leave starting to SceneManager::Update. The
 * preference store, the app instance and GameState::Current are shared by the whole process.
 * Stored values must therefore be in place before an app is created, and an app still alive turns
 * the next one into a duplicate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontCollection.h"
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/InterfaceScene.h"
#include "game/core/InterfaceSceneServices.h"
#include "game/core/MessageBoxController.h"
#include "game/core/StartCoverController.h"
#include "game/core/ZelviApp.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/text/AppTextProvider.h"
#include "game/text/CatalogueComposer.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/TextHost.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"
#include "game/usercards/UserCardInfo.h"
#include "tests/support/CaseRow.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

// Records the order of the start-up hooks.
class RecordingApp : public ZelviApp {
public:
    // The call is noted before it is passed on, so the list shows the order in which hooks were
    // entered while the game's own reaction to an update still runs.
    void OnUpdateDetected(const std::string& oldVersion, const std::string& newVersion) override {
        calls.push_back("update " + oldVersion + " -> " + newVersion);
        ZelviApp::OnUpdateDetected(oldVersion, newVersion);
    }
    void FirstTimeSpecificInitialization() override {
        calls.push_back("specific");
        ZelviApp::FirstTimeSpecificInitialization();
    }
    // Forwarding keeps the application's own reaction in place; the counter only adds to it.
    void ResolutionChanged() override {
        ++resolutionChanges;
        ZelviApp::ResolutionChanged();
    }
    // The app asks this hook for the transitions that fade. The fade test fills the list after
    // AddComponent but before the first frame, and the default empty list means that nothing
    // fades.
    std::vector<SceneTransition> GetFadeSceneTransitions() override { return fades; }

    std::vector<std::string> calls;
    int resolutionChanges = 0;
    std::vector<SceneTransition> fades;
};

// Stands in for a real screen, both as a hand-set current screen and inside the registered scenes,
// and counts the resolution notices that reach it.
class CountingScreen : public InterfaceScene {
public:
    void OnSceneResolutionChanged() override { ++changes; }
    int changes = 0;
};

// The store is one object for the whole process, so what one app writes is still there for the
// next app, even within a single test.
engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

class ZelviAppTest : public ::testing::Test {
protected:
    // The reset comes first so that each test begins as a first run. The rest is the baseline the
    // tests vary: 1.1 is the installed version that stored ones are compared with, en_US makes
    // English the start language, and 1080 is the width a later change is measured against.
    void SetUp() override {
        Store().ResetForTesting();
        fake->version = "1.1";
        fake->systemLocale = "en_US";
        fake->SetScreenWidth(1080);
    }
    // Clears the values a test stored, so that they do not reach tests outside this fixture.
    void TearDown() override { Store().ResetForTesting(); }

    // A started app of the given kind on an element the test owns.
    template <typename App = RecordingApp>
    App* Start(std::unique_ptr<engine::Element>& holder) {
        // The element owns the app and the caller's holder owns the element, so the returned
        // pointer is valid only while the holder lives. No scene manager runs here, which is why
        // OnStart is called by hand.
        holder = std::make_unique<engine::Element>("App");
        App* app = holder->AddComponent<App>();
        app->OnStart();
        return app;
    }

    // As a fixture member the fake platform outlives the holders declared in a test body, so an
    // app is destroyed while its platform still exists.
    engine::ScopedFakePlatform fake;
};

// With an empty store each getter shows its default, and the start itself writes the counter, the
// version and the language back.
TEST_F(ZelviAppTest, FirstRunBuildsDefaultsAndWritesTheStartCounter) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(QuorvelApp::Instance(), app);
    ASSERT_NE(GameState::Current(), nullptr);
    EXPECT_TRUE(app->IsInitialized());

    // The counter includes the current start, so a missing key gives 1.
    EXPECT_EQ(Store().GetInt("misc/numappstarts"), 1);
    EXPECT_EQ(Store().GetString("misc/version"), "1.1");
    EXPECT_EQ(app->GetVersion(), "1.1");
    EXPECT_EQ(Store().GetString("settings/language"), "en");
    EXPECT_EQ(app->GetLanguage(), L::English);
    EXPECT_TRUE(app->GetSoundEnabled());
    EXPECT_TRUE(app->GetShowAskFeedback());
    // This is start 1 and the heart appears from start 5, although asking for feedback is enabled
    // by default.
    EXPECT_FALSE(app->ShouldShowFeedbackHeart());

    EXPECT_TRUE(app->GetStockCardsSelected());
    ASSERT_NE(app->GetUserCardGroupManager(), nullptr);
    EXPECT_TRUE(app->GetUserCardGroupManager()->Groups.empty());
    ASSERT_NE(app->GetRepository(), nullptr);
    EXPECT_GT(app->GetRepository()->GetTotalNumberOfStockCards(), 100);
    // There are no user cards yet, so the stock cards make up the whole total.
    EXPECT_EQ(app->GetRepository()->GetTotalNumberOfCards(),
              app->GetRepository()->GetTotalNumberOfStockCards());
    ASSERT_NE(app->GetRemainingCardsInfo(), nullptr);
    // Start-up does not fill the rotation. It stays empty until SetSelectedCardSetIsDirty is
    // called, even though the repository already holds cards.
    EXPECT_EQ(app->GetRemainingCardsInfo()->GetNumberOfCards(), 0);
    ASSERT_NE(app->GetMatchSettings(), nullptr);
    EXPECT_EQ(app->GetMatchSettings()->GetNumPlayers(), 0);
    EXPECT_EQ(app->GetMatchSettings()->GetRounds(), 3);
    EXPECT_EQ(app->GetCurrentEditingGroupIndex(), -1);
    EXPECT_EQ(app->GetCurrentEditingCardIndex(), -1);
    // The model sees the application's state.
    EXPECT_EQ(GameState::Current()->GetRepository(), app->GetRepository());
    // Pointers are compared, so the model has to see the very same objects and not equal copies.
    EXPECT_EQ(GameState::Current()->GetMatchSettings(), app->GetMatchSettings());
    EXPECT_EQ(GameState::Current()->GetUserCardGroupManager(), app->GetUserCardGroupManager());
    EXPECT_EQ(GameState::Current()->GetRemainingCardsInfo(), app->GetRemainingCardsInfo());
    // The flag changes after start-up, which shows that the model reads the live value and not one
    // taken at creation.
    app->SetStockCardsSelected(false);
    EXPECT_FALSE(GameState::Current()->GetStockCardsSelected());

    using Pair = std::pair<std::string, L>;
    // The vectors are compared element by element, so the order of the languages is part of the
    // contract, not just their presence.
    EXPECT_EQ(QuorvelApp::GetAvailableLanguages(), (std::vector<Pair>{{"en", L::English},
                                                                      {"es", L::Spanish},
                                                                      {"pt", L::Portuguese},
                                                                      {"uk", L::Ukrainian},
                                                                      {"fr", L::French},
                                                                      {"tr", L::Turkish},
                                                                      {"pl", L::Polish},
                                                                      {"it", L::Italian},
                                                                      {"ru", L::Russian}}));
    EXPECT_TRUE(QuorvelApp::IsLanguageSupported(L::Ukrainian));
    EXPECT_FALSE(QuorvelApp::IsLanguageSupported(L::German));
    EXPECT_EQ(QuorvelApp::GetAvailableLanguageCodes().front(), L::English);

    // Destroying the element has to clear both global pointers, or the next test would begin with
    // a dangling app.
    holder.reset();
    EXPECT_EQ(QuorvelApp::Instance(), nullptr);
    EXPECT_EQ(GameState::Current(), nullptr);
}

// Without a stored version there is nothing to compare with, so a first run does not count as an
// update.
TEST_F(ZelviAppTest, FirstRunWithoutVersionRunsNoUpdateHook) {
    std::unique_ptr<engine::Element> holder;
    RecordingApp* app = Start(holder);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"specific"}));
}

// The stored 1.0 differs from the installed 1.1, so the update hook runs with both values and is
// entered before the game's own initialization. The three stored ids must be gone afterwards,
// because the rotation is not carried over an update.
TEST_F(ZelviAppTest, UpdateRunsTheHookOnceBeforeGameStartUpAndClearsTheRotation) {
    Store().SetString("misc/version", "1.0");
    Store().SetString("misc/remainingcardsinfo", "Stock/0,Stock/1,Stock/2");
    std::unique_ptr<engine::Element> holder;
    RecordingApp* app = Start(holder);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"update 1.0 -> 1.1", "specific"}));
    EXPECT_EQ(Store().GetString("misc/version"), "1.1");
    // The key is removed, not left behind with an empty value.
    EXPECT_FALSE(Store().HasKey("misc/remainingcardsinfo"));
    EXPECT_EQ(app->GetRemainingCardsInfo()->GetNumberOfCards(), 0);
}

// The counterpart of the update test: equal versions run no update hook, and the three stored ids
// come back as three cards.
TEST_F(ZelviAppTest, SameVersionKeepsTheStoredRotation) {
    Store().SetString("misc/version", "1.1");
    Store().SetString("misc/remainingcardsinfo", "Stock/0,Stock/1,Stock/2");
    std::unique_ptr<engine::Element> holder;
    RecordingApp* app = Start(holder);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"specific"}));
    EXPECT_EQ(app->GetRemainingCardsInfo()->GetNumberOfCards(), 3);
}

// The threshold is tested against the count that includes the current start: 3 stored becomes
// start 4 and shows no heart, 4 stored becomes start 5 and shows it. A stored "no" hides it.
TEST_F(ZelviAppTest, FeedbackHeartFromTheFifthStartUnlessDeclined) {
    struct Case {
        int storedStarts;
        const char* showAskFeedback;  // nullptr: absent
        bool heart;
    };
    // "garbage" is neither yes nor no and counts as declined, while an absent value counts as
    // consent.
    for (Case c : {Case{3, nullptr, false}, Case{4, nullptr, true}, Case{40, nullptr, true},
                   Case{4, "no", false}, Case{4, "yes", true}, Case{4, "garbage", false}}) {
        // Each case needs its own empty store. The holder declared below dies at the end of the
        // iteration, so the next app is not taken for a duplicate.
        Store().ResetForTesting();
        Store().SetInt("misc/numappstarts", c.storedStarts);
        if (c.showAskFeedback) Store().SetString("misc/showaskfeedback", c.showAskFeedback);
        auto holder = ZelviApp::CreateForTesting();
        ZelviApp* app = ZelviApp::Instance();
        EXPECT_EQ(app->GetNumAppStarts(), c.storedStarts + 1);
        EXPECT_EQ(app->ShouldShowFeedbackHeart(), c.heart)
            << c.storedStarts << " " << (c.showAskFeedback ? c.showAskFeedback : "absent");
    }
}

// A value of the wrong type is not converted. A stored 0 would turn sound off if it were read as a
// boolean, but the default true wins; "many" counts as no earlier start, so this one is number 1.
TEST_F(ZelviAppTest, StoredValuesOfTheWrongTypeReadAsDefaults) {
    Store().SetString("misc/numappstarts", "many");
    Store().SetInt("settings/sound", 0);
    Store().SetInt("misc/stockcardsselected", 0);
    Store().SetInt("settings/language", 26);
    Store().SetInt("misc/numexternaladdedsounds", -5);
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    EXPECT_EQ(app->GetNumAppStarts(), 1);
    EXPECT_TRUE(app->GetSoundEnabled());
    EXPECT_TRUE(app->GetStockCardsSelected());
    EXPECT_EQ(app->GetLanguage(), L::English);
    // The unusable number is also replaced in the store, so the next start finds a proper language
    // code.
    EXPECT_EQ(Store().GetString("settings/language"), "en");
    // A negative counter is kept as read: it only counts sounds added.
    EXPECT_EQ(app->GetNumExternalAddedSounds(), -5);
}

// Adding 1 to 2147483647 would overflow a 32-bit int, so the counter stays at its maximum. A
// negative count is treated as none: -3 leads to 1, not to -2.
TEST_F(ZelviAppTest, DamagedStartCounterNeverOverflows) {
    Store().SetInt("misc/numappstarts", 2147483647);
    auto holder = ZelviApp::CreateForTesting();
    EXPECT_EQ(ZelviApp::Instance()->GetNumAppStarts(), 2147483647);
    // The first app has to be gone before the next one is created, or the second creation would be
    // rejected as a duplicate and count nothing.
    holder.reset();
    Store().SetInt("misc/numappstarts", -3);
    holder = ZelviApp::CreateForTesting();
    EXPECT_EQ(ZelviApp::Instance()->GetNumAppStarts(), 1);
}

// No version is stored here, so no update is detected: the deletion does not depend on the update
// hook.
TEST_F(ZelviAppTest, ObsoleteKeyIsDeletedAtEveryStart) {
    Store().SetString("misc/usedcardsinfo", "Stock/3");
    auto holder = ZelviApp::CreateForTesting();
    EXPECT_FALSE(Store().HasKey("misc/usedcardsinfo"));
}

// Follows a duplicate through a whole frame: it is recognized at creation, marked as destroyed,
// and removed at the end of the frame without touching the counter, the instance or the model's
// state.
TEST_F(ZelviAppTest, SecondApplicationObjectDestroysItselfAndLeavesTheFirstAlone) {
    engine::SceneManager scenes;
    engine::Element* firstElement = scenes.GetActiveScene().GetRoot()->AddChild("App");
    ZelviApp* first = firstElement->AddComponent<ZelviApp>();
    scenes.Update();  // starts it
    ASSERT_TRUE(first->IsInitialized());
    // The first one moved under the persistent root at creation.
    EXPECT_EQ(firstElement->GetParent(), scenes.GetPersistentRoot());
    // 4 is a marker that differs from the initial -1, so a reset of the first app's state would
    // show up below.
    first->SetCurrentEditingGroupIndex(4);
    const int starts = first->GetNumAppStarts();

    engine::Element* secondElement = scenes.GetActiveScene().GetRoot()->AddChild("App");
    ZelviApp* second = secondElement->AddComponent<ZelviApp>();
    // The decision falls inside AddComponent, before any Update could start the second app.
    EXPECT_TRUE(second->IsDestroyedAsDuplicate());
    EXPECT_TRUE(secondElement->IsDestroyed());
    // Until the end of the frame the duplicate exists, but the model still
    // sees the first one's state.
    ASSERT_NE(GameState::Current(), nullptr);
    EXPECT_EQ(GameState::Current()->GetRepository(), first->GetRepository());
    // This Update would start the second app if it still counted as alive; the unchanged start
    // counter below proves that it does not.
    scenes.Update();
    scenes.EndOfFrame();

    EXPECT_EQ(ZelviApp::Instance(), first);
    EXPECT_EQ(first->GetCurrentEditingGroupIndex(), 4);
    EXPECT_EQ(first->GetNumAppStarts(), starts);
    EXPECT_EQ(Store().GetInt("misc/numappstarts"), starts);
    // Both elements are called "App", so finding the first one shows that the duplicate has left
    // the tree.
    EXPECT_EQ(scenes.Find("App"), firstElement);
    EXPECT_EQ(GameState::Current()->GetRepository(), first->GetRepository());
}

// Without a scene manager nothing removes the duplicate, so it lives on, uninitialized, until its
// holder is reset. That makes it possible to test its destructor separately.
TEST_F(ZelviAppTest, SecondTestApplicationLeavesInstanceAndStateToTheFirst) {
    auto first = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    auto second = ZelviApp::CreateForTesting();
    EXPECT_EQ(ZelviApp::Instance(), app);
    // Still 1 after two creations: a duplicate does not count as a start.
    EXPECT_EQ(Store().GetInt("misc/numappstarts"), 1);
    ASSERT_NE(second->GetComponent<ZelviApp>(), nullptr);
    EXPECT_TRUE(second->GetComponent<ZelviApp>()->IsDestroyedAsDuplicate());
    EXPECT_FALSE(second->GetComponent<ZelviApp>()->IsInitialized());
    // Destroying the duplicate must not clear the instance or GameState::Current, since both
    // belong to the first app.
    second.reset();
    EXPECT_EQ(ZelviApp::Instance(), app);
    EXPECT_EQ(GameState::Current()->GetRepository(), app->GetRepository());
}

// The app polls the width in OnUpdate and compares it with the last one it saw. The third update
// sees 2340 again and stays quiet, which proves that the new width was remembered.
TEST_F(ZelviAppTest, WidthChangeCallsResolutionChangedOnceAndReachesTheScreen) {
    std::unique_ptr<engine::Element> holder;
    RecordingApp* app = Start(holder);
    engine::Element screenElement("Screen");
    auto* screen = screenElement.AddComponent<CountingScreen>();
    app->SetCurrentInterfaceScene(screen);

    // The width is still the 1080 that was set before the start, so the first update must not
    // report a change.
    app->OnUpdate();
    EXPECT_EQ(app->resolutionChanges, 0);
    fake->SetScreenWidth(2340);
    app->OnUpdate();
    app->OnUpdate();
    EXPECT_EQ(app->resolutionChanges, 1);
    EXPECT_EQ(screen->changes, 1);
}

// Each write is checked straight after its setter, with no save call in between. Booleans are
// stored as the words "yes" and "no", not as numbers.
TEST_F(ZelviAppTest, SettersWriteTheStoreAtOnce) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    app->SetSoundEnabled(false);
    EXPECT_EQ(Store().GetString("settings/sound"), "no");
    EXPECT_FALSE(app->GetSoundEnabled());
    app->SetShowAskFeedback(false);
    EXPECT_EQ(Store().GetString("misc/showaskfeedback"), "no");
    app->SetNumExternalAddedSounds(3);
    EXPECT_EQ(Store().GetInt("misc/numexternaladdedsounds"), 3);
    app->SetStockCardsSelected(false);
    EXPECT_EQ(Store().GetString("misc/stockcardsselected"), "no");
    app->SetLanguage(L::Ukrainian);
    EXPECT_EQ(Store().GetString("settings/language"), "uk");
    // The running app keeps Latvian, but the store receives "en", so the next start would come up
    // in English. Memory and store differ on purpose in this case.
    app->SetLanguage(L::Latvian);
    EXPECT_EQ(Store().GetString("settings/language"), "en");
    EXPECT_EQ(app->GetLanguage(), L::Latvian);
}

// Chinese, Japanese and Korean share code points whose shapes differ by region, so the character
// alone cannot decide the font. The interface language has to, both at start-up and on a later
// change.
TEST_F(ZelviAppTest, HanCharactersTakeTheFaceOfTheInterfaceLanguage) {
    engine::FontCollection& fonts = engine::FontCollection::Get();
    // Asks for the face that would draw this one character in the regular style and returns its
    // family name, so the cases can compare plain strings.
    const auto hanFamily = [&fonts] {
        return fonts.GetFamilyName(engine::FontStyle::Regular,
                                   fonts.FindFaceFor(engine::FontStyle::Regular, U'直'));
    };
    struct Case {
        const char* stored;
        L language;
        const char* family;
    };
    const Case cases[] = {
        {"ja", L::Japanese, "Noto Sans CJK JP"},
        {"ko", L::Korean, "Noto Sans CJK KR"},
        {"zhHant", L::TraditionalChinese, "Noto Sans CJK TC"},
        {"zhHans", L::SimplifiedChinese, "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // At start-up, from the stored language...
        Store().ResetForTesting();
        Store().SetString("settings/language", c.stored);
        {
            // The inner block ends this app before the second one is created below; otherwise that
            // one would be a duplicate and its SetLanguage would not act on a fresh start.
            auto holder = ZelviApp::CreateForTesting();
            EXPECT_EQ(hanFamily(), c.family);
        }
        // ...and when the language is changed while the game runs.
        fonts.SetLanguage("en");
        auto holder = ZelviApp::CreateForTesting();
        // The store still holds the case's language, so this start may already have chosen the
        // wanted face. Going through English first moves the choice to the SC face and gives the
        // following switch something to change; only for zhHans do both steps expect the same
        // family.
        ZelviApp::Instance()->SetLanguage(L::English);
        EXPECT_EQ(hanFamily(), "Noto Sans CJK SC");
        ZelviApp::Instance()->SetLanguage(c.language);
        EXPECT_EQ(hanFamily(), c.family);
    }
    // The font collection is shared by the process and the fixture does not reset it, so the last
    // case's language must not stay set.
    fonts.SetLanguage("");
}

// A stored code wins over the device, even when it is unknown: "xx" on a Spanish device gives
// English, not Spanish. Only with nothing stored does the locale decide.
TEST_F(ZelviAppTest, StartUpLanguageFollowsTheStoreElseTheDevice) {
    struct Case {
        const char* stored;  // nullptr: first start
        const char* locale;
        // The device's second answer, a three-letter code. "hin" selects Hindi, while "dan" leads
        // to the English fallback.
        const char* extended;
        L language;
        // The code in the store after the start. It is written in its current spelling even when
        // one was already stored: "zh" becomes "zhHans" and "EN" becomes "en".
        const char* written;
    };
    // The region can matter as well as the language: zh_TW gives Traditional Chinese. A stored
    // "de" is honoured although German is not among the available languages, whereas an lv_LV
    // device starts in English.
    const Case cases[] = {
        {nullptr, "en_GB", "", L::English, "en"},
        {nullptr, "tr_TR", "", L::Turkish, "tr"},
        {nullptr, "da_DK", "dan", L::English, "en"},
        {nullptr, "hi_IN", "hin", L::Hindi, "hi"},
        {nullptr, "lv_LV", "", L::English, "en"},
        {nullptr, "zh_TW", "", L::TraditionalChinese, "zhHant"},
        {nullptr, "", "", L::English, "en"},
        {"de", "es_ES", "", L::German, "de"},
        {"zh", "en_US", "", L::SimplifiedChinese, "zhHans"},
        {"EN", "es_ES", "", L::English, "en"},
        {"xx", "es_ES", "", L::English, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        Store().ResetForTesting();
        // A null entry must leave the key absent, because a stored value, even an unknown one,
        // would keep the device from being asked.
        if (c.stored) Store().SetString("settings/language", c.stored);
        fake->systemLocale = c.locale;
        fake->extendedSystemLanguage = c.extended;
        auto holder = ZelviApp::CreateForTesting();
        EXPECT_EQ(ZelviApp::Instance()->GetLanguage(), c.language)
            << c.locale << " " << (c.stored ? c.stored : "");
        EXPECT_EQ(Store().GetString("settings/language"), c.written) << c.locale;
    }
}

// The titles are compared in order with those of a repository filled without the app, so the test
// needs no fixed card texts.
TEST_F(ZelviAppTest, RepositoryFollowsTheInterfaceLanguage) {
    // Each language's own set where it has one, else the English set.
    auto titles = [](const Repository& repository) {
        std::vector<std::string> result;
        for (const Card& card : repository.GetCards()) result.push_back(card.GetTitle());
        return result;
    };
    // The reference list: a separate repository initialized directly with the language,
    // independent of the app and the store.
    auto directTitles = [&](L language) {
        Repository direct;
        direct.Initialize(language);
        return titles(direct);
    };
    Store().SetString("settings/language", "es");
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    EXPECT_EQ(titles(*app->GetRepository()), directTitles(L::Spanish));
    app->SetLanguage(L::English);
    // The language change is followed by an explicit rebuild of the cards before they are compared
    // again.
    app->InitializeRepository();
    EXPECT_EQ(titles(*app->GetRepository()), directTitles(L::English));
    EXPECT_GT(app->GetRepository()->GetTotalNumberOfStockCards(), 100);
}

// First shows that a rebuilt rotation holds every stock card, so that the 0 at the end comes from
// the deselected flag and not from a rotation that was never filled.
TEST_F(ZelviAppTest, DeselectingStockCardsEmptiesTheNextRotationWithoutUserCards) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    app->SetSelectedCardSetIsDirty();
    EXPECT_EQ(app->GetRemainingCardsInfo()->GetNumberOfCards(),
              app->GetRepository()->GetTotalNumberOfStockCards());
    // The order matters: the flag is read when the repository is rebuilt, and the rotation is then
    // drawn from that repository.
    app->SetStockCardsSelected(false);
    app->InitializeRepository();
    app->SetSelectedCardSetIsDirty();
    EXPECT_EQ(app->GetRemainingCardsInfo()->GetNumberOfCards(), 0);
}

// Two user cards are complete and differ only in their selected flag, so that flag alone decides
// which one enters the rotation.
TEST_F(ZelviAppTest, WithoutStockCardsTheRotationHoldsOnlySelectedUserCards) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager& manager = *app->GetUserCardGroupManager();
    const int g = manager.AddNewGroup();
    // No further group is added while this reference is in use, so it keeps pointing at the same
    // group.
    UserCardGroupInfo& group = manager.Groups[g];
    for (const char* question : {"Chosen?", "Left out?"}) {
        // The card methods take the manager and both indexes along, so the index returned here has
        // to be passed on with each update.
        const int c = group.AddNewCard(manager, g);
        group.Cards[c].UpdateQuestion(manager, g, c, question);
        group.Cards[c].UpdateAnswer(manager, g, c, 0, "yes");
        group.Cards[c].UpdateAnswer(manager, g, c, 1, "no");
    }
    // Card 1 is "Left out?", the second one added, which leaves card 0 as the only expected id.
    group.Cards[1].UpdateSelected(manager, g, 1, false);
    app->SetStockCardsSelected(false);
    app->InitializeRepository();
    app->SetSelectedCardSetIsDirty();
    const auto& ids = app->GetRemainingCardsInfo()->GetCardIds();
    ASSERT_EQ(ids.size(), 1u);
    // Ids carry their origin as a prefix: "User/" plus the card's own Id here, "Stock/" plus a
    // number for stock cards.
    EXPECT_EQ(ids[0].GetValue(), "User/" + group.Cards[0].Id);
}

TEST_F(ZelviAppTest, LogLinesAreKeptAndJoinedWithCrLf) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    // Start-up may already have logged something; clearing the list makes the exact comparison
    // below possible.
    app->SetDebugLogLines({});
    app->AddLineToLog("one");
    // Only the console output is switched off. The error line still has to reach the app's log, in
    // order after "one".
    engine::SetLogToStderr(false);
    engine::LogError("two");
    engine::SetLogToStderr(true);
    // CR LF stands between lines only, so there is none after the last.
    EXPECT_EQ(app->GetLogContents(), "one\r\ntwo");
    // Ten lines more than the limit force old ones out. The size may fall below the limit, as
    // trimming may drop several lines at once, but the newest line must remain.
    for (std::size_t i = 0; i < QuorvelApp::MAX_DEBUG_LOG_LINES + 10; ++i) app->AddLineToLog("x");
    EXPECT_LE(app->GetDebugLogLines().size(), QuorvelApp::MAX_DEBUG_LOG_LINES);
    EXPECT_EQ(app->GetDebugLogLines().back(), "x");
}

TEST_F(ZelviAppTest, HookAnswersOfTheGame) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    // Both links come from build-time constants, so the test follows whatever the build defines.
    EXPECT_EQ(app->GetAppShareLink(), std::string(ZELVI_STORE_URL_PREFIX) + ZELVI_PACKAGE_NAME);
    EXPECT_EQ(app->GetAppRateLink(), ZELVI_RATE_URL);
    EXPECT_FALSE(app->GetAppText("AppName").empty());
    const auto blocks = app->GetAppAboutBlocks();
    // The fonts the game draws with, after the libraries, each with its own
    // licence and copyright.
    struct Font {
        const char* text;
        const char* licence;
        const char* copyright;
    };
    for (const Font& font :
         {Font{"· Roboto font", "Apache License", "\n\nCopyright 2015, Google Inc.\n\nLicensed under"},
          Font{"· Noto fonts", "Open Font License", "Google"},
          Font{"· Noto CJK fonts", "Open Font License", "Google"},
          Font{"· Noto Color Emoji font", "Open Font License", "Google"},
          Font{"· DejaVu fonts", "Bitstream", "Bitstream"}}) {
        SCOPED_TRACE(font.text);
        // rfind with position 0 can match only at the very start, so this is a prefix test; a font
        // merely mentioned inside another block's text does not count.
        auto found = std::find_if(blocks.begin(), blocks.end(),
                                  [&](const AboutBlock& b) { return b.Text.rfind(font.text, 0) == 0; });
        ASSERT_NE(found, blocks.end());
        EXPECT_NE(found->DetailsText.find(font.licence), std::string::npos);
        EXPECT_NE(found->DetailsText.find(font.copyright), std::string::npos);
        // These blocks carry their licence in the details text and have no link to open.
        EXPECT_EQ(found->Url, "");
        // The font blocks may not be among the last three: with 12 blocks, the highest allowed
        // index is 8.
        EXPECT_LT(found - blocks.begin(), static_cast<std::ptrdiff_t>(blocks.size()) - 3);
    }
}

// A registered scene for each name, with a screen that reports its start.
void RegisterScreens(engine::SceneManager& scenes, std::vector<std::string> names) {
    // The builder captures nothing, so the scene manager can keep it after this function returns.
    // The canvas is there because the fade overlays are placed beneath it.
    for (const std::string& name : names) {
        scenes.Register(name, [](engine::Scene& scene) {
            engine::Element* canvas = scene.GetRoot()->AddChild("Canvas");
            canvas->AddComponent<engine::Canvas>();
            scene.GetRoot()->AddChild("Screen")->AddComponent<CountingScreen>();
        });
    }
}

// A requested scene becomes active in EndOfFrame, after Update has run, so its screen starts only
// in the following frame. That is why the tests below often need two frames for one change.
void Frame(engine::SceneManager& scenes) {
    scenes.Update();
    scenes.EndOfFrame();
}

// LoadAppScene is static and must work with no instance. There is no fade or transition to handle,
// so EndOfFrame alone completes the load.
TEST_F(ZelviAppTest, LoadAppSceneWithoutApplicationLoadsAtOnce) {
    engine::SceneManager scenes;
    RegisterScreens(scenes, {"Start"});
    ASSERT_EQ(QuorvelApp::Instance(), nullptr);
    QuorvelApp::LoadAppScene("Start");
    scenes.EndOfFrame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "Start");
}

TEST_F(ZelviAppTest, LoadAppSceneRecordsTheTransitionUntilTheNextScreenStarts) {
    engine::SceneManager scenes;
    RegisterScreens(scenes, {"Start", "Settings"});
    // Under the persistent root the app survives the scene loads that follow.
    engine::Element* appElement = scenes.GetPersistentRoot()->AddChild("App");
    ZelviApp* app = appElement->AddComponent<ZelviApp>();
    QuorvelApp::LoadAppScene("Start");
    Frame(scenes);
    Frame(scenes);  // the start screen starts and reports itself
    ASSERT_NE(app->GetCurrentInterfaceScene(), nullptr);
    // The start of a screen ends the transition that led to it, so nothing is pending any more.
    EXPECT_EQ(app->GetCurrentSceneTransition(), nullptr);

    QuorvelApp::LoadAppScene("Settings");
    // The transition is recorded during the call itself, before a frame passes, with the active
    // scene as its origin.
    ASSERT_NE(app->GetCurrentSceneTransition(), nullptr);
    EXPECT_EQ(app->GetCurrentSceneTransition()->GetSceneFrom(), "Start");
    EXPECT_EQ(app->GetCurrentSceneTransition()->GetSceneTo(), "Settings");
    // This frame swaps the scenes but does not start the new screen, which leaves the gap that the
    // next checks look at.
    Frame(scenes);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Settings");
    // Between the load and the new screen's start the old screen is gone.
    EXPECT_EQ(app->GetCurrentInterfaceScene(), nullptr);
    app->OnUpdate();  // a resolution check now must not touch the old screen
    Frame(scenes);
    EXPECT_NE(app->GetCurrentInterfaceScene(), nullptr);
    EXPECT_EQ(app->GetCurrentSceneTransition(), nullptr);

    app->LoadFeedbackScene();  // not registered: logged, nothing changes
    Frame(scenes);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Settings");
    // The scene to return to is kept at once, without waiting for a frame.
    app->LoadKnowOurAppsScene("Settings");
    EXPECT_EQ(app->GetSceneToReturnFromApps(), "Settings");
}

// One listed pair covers the way there and the way back. A transition that shares just one name
// with the pair does not fade, nor does Settings to Settings, where both names are listed but not
// as a pair.
TEST_F(ZelviAppTest, ListedTransitionsFadeInBothDirections) {
    std::unique_ptr<engine::Element> holder;
    RecordingApp* app = Start(holder);
    app->SetFadeSceneTransitions({SceneTransition("Start", "Settings")});
    struct Case {
        const char* from;
        const char* to;
        bool fades;
    };
    for (Case c : {Case{"Start", "Settings", true}, Case{"Settings", "Start", true},
                   Case{"Start", "MatchConfig", false}, Case{"Settings", "Settings", false}}) {
        app->SetCurrentSceneTransition(SceneTransition(c.from, c.to));
        EXPECT_EQ(app->ShouldFade(), c.fades) << c.from << " -> " << c.to;
    }
    // With no transition in progress there is nothing to fade, whatever is listed.
    app->SetCurrentSceneTransition(std::nullopt);
    EXPECT_FALSE(app->ShouldFade());
    EXPECT_FALSE(SceneTransition("a", "b").Matches(nullptr));
    EXPECT_TRUE(SceneTransition("a", "b").Matches(SceneTransition("b", "a")));
    EXPECT_FALSE(SceneTransition("a", "b").Matches(SceneTransition("a", "c")));
}

// A fading change runs in two halves: the fade-out delays the load until its animation ends, and
// the fade-in begins when the new screen starts. The steps below follow one change from Start to
// Settings through both.
TEST_F(ZelviAppTest, FadingTransitionLoadsWhenTheFadeOutAnimationEnds) {
    engine::SceneManager scenes;
    RegisterScreens(scenes, {"Start", "Settings"});
    auto* app = scenes.GetPersistentRoot()->AddChild("App")->AddComponent<RecordingApp>();
    app->fades = {SceneTransition("Start", "Settings")};
    QuorvelAnimationController* fadeOut = nullptr;
    QuorvelAnimationController* fadeIn = nullptr;
    // The template runs only when a fade begins. Storing the controller in a local variable lets
    // the test see that moment and later report the end of the animation itself.
    app->SetFadeOutTemplate([&](engine::Element& parent) {
        engine::Element* overlay = parent.AddChild("FadeOut");
        fadeOut = overlay->AddComponent<QuorvelAnimationController>();
        return overlay;
    });
    app->SetFadeInTemplate([&](engine::Element& parent) {
        engine::Element* overlay = parent.AddChild("FadeIn");
        fadeIn = overlay->AddComponent<QuorvelAnimationController>();
        return overlay;
    });
    QuorvelApp::LoadAppScene("Start");
    Frame(scenes);
    Frame(scenes);
    ASSERT_NE(app->GetCurrentInterfaceScene(), nullptr);
    EXPECT_EQ(fadeIn, nullptr);  // nothing led here through a listed transition

    QuorvelApp::LoadAppScene("Settings");
    // The overlay is built inside LoadAppScene, so no frame is needed before this check.
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_TRUE(app->IsFading());
    ASSERT_NE(scenes.Find("Canvas/FadeOut"), nullptr);  // under the screen's canvas
    Frame(scenes);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Start");  // waits for the animation
    // Ending the animation clears the fading state and releases the load, which still waits for
    // the next end of frame.
    fadeOut->OnAnimationFinished();
    EXPECT_FALSE(app->IsFading());
    Frame(scenes);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Settings");
    Frame(scenes);  // the settings screen starts: the fade-in plays
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_TRUE(app->IsFading());
    // The overlay is fetched before the animation ends. It is then only marked as destroyed, and
    // since no frame ends in between, the pointer can still be read.
    engine::Element* overlay = scenes.Find("Canvas/FadeIn");
    ASSERT_NE(overlay, nullptr);
    fadeIn->OnAnimationFinished();
    EXPECT_FALSE(app->IsFading());
    EXPECT_TRUE(overlay->IsDestroyed());
}

// Four requests, two boxes: a missing template and a missing parent both make the call do nothing.
TEST_F(ZelviAppTest, MessageBoxFromTheTemplateUnderTheParent) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    engine::Element parent("Canvas");
    app->ShowMessageBox("nothing without a template", &parent);
    EXPECT_EQ(parent.GetChildCount(), 0u);

    app->SetMessageBoxTemplate(MessageBoxTemplate());
    app->ShowMessageBox("plain", &parent);
    int accepted = 0;
    // The callback holds the local counter by reference. It must not run when the box is shown,
    // only on OnAccept.
    app->ShowMessageBox("confirm", &parent, [&] { ++accepted; });
    app->ShowMessageBox("no parent", nullptr);
    auto boxes = parent.GetComponentsInChildren<MessageBoxController>(true);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->GetText(), "plain");
    EXPECT_EQ(boxes[1]->GetText(), "confirm");
    boxes[1]->OnAccept();
    EXPECT_EQ(accepted, 1);
}

// The callback receives the cover as a pointer, so it is dropped rather than called with null, on
// the first request as well as on a later one.
TEST_F(ZelviAppTest, StartCoverCallbackIsNeverCalledWithoutACover) {
    auto holder = ZelviApp::CreateForTesting();
    ZelviApp* app = ZelviApp::Instance();
    int calls = 0;
    app->ManageStartCover([&](StartCoverController*) { ++calls; });
    app->ManageStartCover([&](StartCoverController*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(app->GetStartCover(), nullptr);
}

// A cover as the game builds one, without the game's look: a controller and
// its picture, switched off.
StartCoverController* AddBareStartCover(engine::Element& parent) {
    // The elements belong to the parent, so the returned controller is valid only as long as the
    // parent lives.
    engine::Element* root = parent.AddChild("StartCover");
    auto* controller = root->AddComponent<StartCoverController>();
    engine::Element* picture = root->AddChild("ImageCover");
    controller->imageCover = picture->AddComponent<engine::Image>();
    // Image and element are both switched off, so a test that finds the picture active knows that
    // the app turned it on.
    controller->imageCover->SetEnabled(false);
    picture->SetActive(false);
    return controller;
}

// The cover's parent is declared before the app's holder and is therefore destroyed after it, so
// the app's pointer to the cover does not dangle.
TEST_F(ZelviAppTest, StartCoverIsHandedToTheFirstStartAndHiddenOnLaterOnes) {
    engine::Element coverParent("Persistent");
    StartCoverController* cover = AddBareStartCover(coverParent);
    auto holder = std::make_unique<engine::Element>("ZelviApp");
    ZelviApp* app = nullptr;
    {
        // As in the run's builder: the cover is set before the creation step.
        engine::BuildScope scope;
        // The cover has to be known before the app's creation step, so both calls lie inside the
        // scope, and OnStart follows only once the scope has closed.
        app = holder->AddComponent<ZelviApp>();
        app->SetStartCover(cover);
    }
    app->OnStart();
    ASSERT_NE(cover->imageCover, nullptr);
    // The helper left the picture off, so by now the app itself has switched it on.
    EXPECT_TRUE(cover->imageCover->GetElement()->IsActiveInHierarchy());

    // The pointers are collected, not just counted, so the test can also check which cover was
    // handed over.
    std::vector<StartCoverController*> received;
    app->ManageStartCover([&](StartCoverController* c) { received.push_back(c); });
    EXPECT_TRUE(received.empty()) << "the cover calls back once it is ready, not at once";
    cover->OnUpdate();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], cover);
    cover->OnUpdate();
    EXPECT_EQ(received.size(), 1u) << "the cover calls back only once";

    // Only the first request is answered. This callback is discarded, and the cover ends up
    // inactive in the tree.
    app->ManageStartCover([&](StartCoverController* c) { received.push_back(c); });
    cover->OnUpdate();
    EXPECT_EQ(received.size(), 1u) << "later starts only hide the cover";
    EXPECT_FALSE(cover->GetElement()->IsActiveInHierarchy());
}

// The count used in texts and the count of playable cards are obtained in different ways and must
// agree, or the game would advertise a wrong number.
TEST_F(ZelviAppTest, TheTextsCountStockCardsWithTheRepository) {
    auto holder = ZelviApp::CreateForTesting();
    // The last check compares an English sentence, so the language of the texts is fixed here.
    TextProvider::SetLanguageWithoutApp(L::English);
    for (L language : {L::English, L::Spanish, L::Russian}) {
        Repository repository;
        repository.Initialize(language);
        EXPECT_EQ(AppTextProvider::CountStockCards(language), repository.GetTotalNumberOfStockCards());
    }
    int english = AppTextProvider::CountStockCards(L::English);
    EXPECT_GT(english, 100);
    // A language without a stock set plays the English cards.
    EXPECT_EQ(AppTextProvider::CountStockCards(L::German), english);
    EXPECT_EQ(AppTextProvider::CountStockCards(L::Latvian), english);
    // The sentence uses the rounded count, not the exact one, because it says "more than".
    EXPECT_EQ(TextProvider::GetText("TextBand2title"),
              "There are more than " + std::to_string(RoundedStockCardCount(english)) + " questions");
}

// The texts find their language through a global host pointer, which has to follow the app's
// lifetime exactly: null before, the app during, null after.
TEST_F(ZelviAppTest, TheApplicationObjectIsTheTextsHostWhileItLives) {
    EXPECT_EQ(TextHost::Current(), nullptr);
    {
        auto holder = ZelviApp::CreateForTesting();
        EXPECT_EQ(TextHost::Current(), ZelviApp::Instance());
        // TextProvider is called statically, so the Spanish answer shows that it asks the host for
        // the current language.
        ZelviApp::Instance()->SetLanguage(QuorvelLanguage::Spanish);
        EXPECT_EQ(TextProvider::GetText("Yes"), "Sí");
    }
    EXPECT_EQ(TextHost::Current(), nullptr);
}

}  // namespace
}  // namespace zelvi
