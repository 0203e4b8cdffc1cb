// The group list, group editor and card editor loaded in a scene manager of
// the test's own, with a real application object on a fresh in-memory store
// and a stand-in for the match configuration they lead back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/cardeditors/CardItemController.h"
#include "game/cardeditors/EditCardScene.h"
#include "game/cardeditors/EditGroupScene.h"
#include "game/cardeditors/GroupItemController.h"
#include "game/cardeditors/GroupListScene.h"
#include "game/cardeditors/InterfaceEditCard.h"
#include "game/cardeditors/InterfaceEditGroup.h"
#include "game/cardeditors/InterfaceGroupList.h"
#include "game/cardeditors/OverlayEditCardPreviewController.h"
#include "game/core/MessageBoxController.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/match/CardController.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelToolsColor.h"
#include "game/usercards/UserCardGroupManager.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi {
namespace {

using M = UserCardGroupManager;
using Strings = std::vector<std::string>;

// The store is shared by the whole process, so tests read it here to see what was really written,
// apart from what the group manager holds in memory.
engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// Each test fills groups through the manager, opens a screen with Open, works its widgets
// directly, and leaves it through Press. What happened is then read from three places: the
// manager's groups, the preference store and the name of the active scene.
class CardEditorsTest : public testing::HeadlessScreenFixture {
protected:
    // A const method that hands out a non-const pointer, which is why the member `scenes` is
    // mutable.
    engine::SceneManager* ScenesUnderTest() const override { return &scenes; }

    // The store is cleared before the application is created, so no groups or switches from
    // another test are there at the start. The message box template is given to the application
    // object, so it can only be set after CreateApp.
    void SetUp() override {
        ResetInputAndStore();
        engine::Random::InitState(3);
        scenes.Register(GroupListScene::SCENE_NAME, &GroupListScene::Build);
        scenes.Register(EditGroupScene::SCENE_NAME, &EditGroupScene::Build);
        scenes.Register(EditCardScene::SCENE_NAME, &EditCardScene::Build);
        RegisterStandIns(scenes, {"MatchConfig"}, "StandIn");
        CreateApp();
        App()->SetMessageBoxTemplate(MessageBoxTemplate());
    }
    // The scenes are unloaded while the application still exists, because screens belong to it and
    // reach it through a static instance. The store is cleared last, after both are gone.
    void TearDown() override {
        scenes.UnloadAll();
        appHolder.reset();
        ResetInputAndStore();
    }

    static ZelviApp* App() { return ZelviApp::Instance(); }
    // Looked up on each call and not kept, so it stays right in a test that replaces the
    // application half way through.
    static M& Manager() { return *App()->GetUserCardGroupManager(); }

    // A stored group with cards (question, answers); the first `selected`
    // cards selected (all when -1).
    static int AddGroup(const std::string& title, const std::vector<std::pair<std::string, Strings>>& cards,
                        int selected = -1) {
        // Returns the new group's index. The updates carry the positions of the group and card,
        // the same numbers the store keys are built from, so a group made here is in the manager
        // and in the store alike.
        M& manager = Manager();
        const int g = manager.AddNewGroup();
        UserCardGroupInfo& group = manager.Groups[g];
        group.UpdateTitle(manager, g, title);
        for (const auto& [question, answers] : cards) {
            const int c = group.AddNewCard(manager, g);
            group.Cards[c].UpdateQuestion(manager, g, c, question);
            // Only the given answers are written; a card given two leaves its other slots as
            // AddNewCard made them.
            for (int a = 0; a < static_cast<int>(answers.size()); ++a)
                group.Cards[c].UpdateAnswer(manager, g, c, a, answers[a]);
            // With `selected` 2 and three cards, only index 2 is switched off, which the group
            // list shows as "2/3". A value of 0 switches off every card.
            if (selected >= 0 && c >= selected) group.Cards[c].UpdateSelected(manager, g, c, false);
        }
        return g;
    }

    // Loads a scene afresh and looks for its screen only after two frames, when the loaded scene
    // is the active one. Which group or card an editor shows is not passed here: it comes from the
    // editing indexes on the application, so set those first.
    template <typename Screen>
    Screen* Open(const char* scene) {
        scenes.Load(scene);
        Frame(0);
        Frame(0);
        return CurrentScreen<Screen>();
    }
    // Use this and not Open after a button has led to another scene: it finds the screen already
    // there without loading it again.
    template <typename Screen>
    Screen* CurrentScreen() const {
        return scenes.GetActiveScene().GetRoot()->template GetComponentInChildren<Screen>(true);
    }
    void Settle() {
        Frame(0);
        Frame(0);
    }

    // Gives null both when the active scene has no element of that name and when the element has
    // no button.
    engine::Button* FindButton(const std::string& name) const {
        engine::Element* e = scenes.GetActiveScene().Find(name);
        return e ? e->GetComponent<engine::Button>() : nullptr;
    }
    // Runs frames after the press, so a scene change or message box it causes is in place on
    // return. ASSERT_NE leaves only this helper: after a missing button the calling test goes on
    // with its next line.
    void Press(const std::string& name) {
        engine::Button* button = FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        Settle();
    }
    // A closed box can still be found in the scene, so closed ones are filtered out here.
    std::vector<MessageBoxController*> OpenBoxes() const {
        std::vector<MessageBoxController*> open;
        for (auto* box : scenes.GetActiveScene().GetRoot()->GetComponentsInChildren<MessageBoxController>())
            if (!box->IsClosed()) open.push_back(box);
        return open;
    }
    // With no box or several, the result is a text such as "<0 boxes>", so a comparison fails with
    // the count in its output instead of indexing an empty list.
    std::string OnlyMessage() const {
        const auto boxes = OpenBoxes();
        return boxes.size() == 1 ? boxes[0]->GetText() : "<" + std::to_string(boxes.size()) + " boxes>";
    }
    // Insists on exactly one open box, so an answer cannot go to the wrong question.
    void Accept() {
        auto boxes = OpenBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        boxes[0]->OnAccept();
        Settle();
    }
    void Cancel() {
        auto boxes = OpenBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        boxes[0]->OnCancel();
        Settle();
    }

    static std::string Rotation() {
        return Store().GetString(std::string(RemainingCardsInfo::ROUTE), "<none>");
    }
    // A rotation that no reset ever makes, to tell whether one happened.
    static void MarkRotation() { Store().SetString(std::string(RemainingCardsInfo::ROUTE), "Stock/0"); }

    static std::string Text(const char* key) { return TextProvider::GetText(key); }

    // Mutable because the const ScenesUnderTest returns it as a non-const pointer.
    mutable engine::SceneManager scenes;
    // Takes the place of the platform while the fixture lives; the copy and paste test reads and
    // sets its clipboard and reads its pending toasts.
    engine::ScopedFakePlatform platform;
};

// Row 0 is the stock row, so user group n sits in row n + 1: two groups give three rows, and
// "Friends", group 0, is row 1.
TEST_F(CardEditorsTest, GroupListShowsTheLockedStockRowThenEveryGroupWithItsCounts) {
    AddGroup("Friends", {{"A?", {"a", "b"}}, {"B?", {"a", "b"}}, {"C?", {"a", "b"}}}, 2);
    AddGroup("", {});
    auto* screen = Open<InterfaceGroupList>(GroupListScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    const auto& rows = screen->GetGroupItemControllers();
    ASSERT_EQ(rows.size(), 3u);
    // The stock count is asked of the repository, so a change in the number of stock cards does
    // not break the test. The lower bound below keeps an empty stock from passing as "0/0".
    const int stock = App()->GetRepository()->GetTotalNumberOfStockCards();
    ASSERT_GT(stock, 100);
    EXPECT_EQ(rows[0]->textTitle->GetText(), "Default group");
    EXPECT_EQ(rows[0]->textNumCards->GetText(), std::to_string(stock) + "/" + std::to_string(stock));
    EXPECT_TRUE(rows[0]->lockIcon->IsActiveSelf());
    EXPECT_FALSE(rows[0]->buttonEdit->IsInteractable());
    // The stock row has no place among the user's groups, and -1 marks that.
    EXPECT_EQ(rows[0]->userGroupIndex, -1);
    EXPECT_EQ(rows[1]->textTitle->GetText(), "Friends");
    EXPECT_EQ(rows[1]->textNumCards->GetText(), "2/3");
    EXPECT_FALSE(rows[1]->lockIcon->IsActiveSelf());
    EXPECT_EQ(rows[2]->textNumCards->GetText(), "0/0");
    // The switch colours its row at once.
    rows[1]->toggleSelected->SetIsOn(false);
    // Only the row that was switched changes colour; the stock row is still on and keeps the other
    // one.
    EXPECT_EQ(rows[1]->imageSelectedBackground->GetColor(), QuorvelColorTools::StringToColor("AFAFAF"));
    EXPECT_EQ(rows[0]->imageSelectedBackground->GetColor(), QuorvelColorTools::StringToColor("00DD00"));
    EXPECT_TRUE(Manager().Groups[0].Selected) << "switches wait for a leaving button";

    // The stock row opens nothing.
    rows[0]->buttonEdit->Press();
    Settle();
    EXPECT_EQ(scenes.GetActiveSceneName(), GroupListScene::SCENE_NAME);
}

// Leaving the list always leads to the match configuration, but the rotation is only reset when a
// switch differs from what was stored. The three cases compare leaving untouched with changing
// either kind of switch.
TEST_F(CardEditorsTest, ContinueStoresChangedSwitchesResetsTheRotationAndRebuildsTheRepository) {
    struct Case {
        const char* name;
        bool stockOff;
        bool groupOff;
    };
    for (const Case& c : {Case{"nothing changed", false, false}, Case{"stock off", true, false},
                          Case{"group off", false, true}}) {
        SCOPED_TRACE(c.name);
        // Every case starts over: the store is cleared and the old application dropped before a
        // new one is made, so "Mine" is group 0 each time. The message box template went with the
        // old object and has to be set again.
        ResetInputAndStore();
        appHolder.reset();
        CreateApp();
        App()->SetMessageBoxTemplate(MessageBoxTemplate());
        AddGroup("Mine", {{"A?", {"a", "b"}}, {"B?", {"a", "b"}}});
        // Marked after the group is added and before the screen opens, so a lost mark can only
        // come from the screen.
        MarkRotation();
        auto* screen = Open<InterfaceGroupList>(GroupListScene::SCENE_NAME);
        ASSERT_NE(screen, nullptr);
        if (c.stockOff) screen->GetGroupItemControllers()[0]->toggleSelected->SetIsOn(false);
        if (c.groupOff) screen->GetGroupItemControllers()[1]->toggleSelected->SetIsOn(false);
        Press("ButtonContinue");
        EXPECT_EQ(scenes.GetActiveSceneName(), "MatchConfig");

        const bool changed = c.stockOff || c.groupOff;
        // The stock key appears only once the stock row is switched off; with that switch
        // untouched nothing is written for it.
        EXPECT_EQ(Store().HasKey("misc/stockcardsselected"), c.stockOff);
        EXPECT_EQ(Manager().Groups[0].Selected, !c.groupOff);
        // The flag is stored as the words "yes" and "no". The "yes" is there from AddGroup,
        // whether or not the screen writes it.
        EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(0), ""), c.groupOff ? "no" : "yes");
        const int stock = App()->GetRepository()->GetTotalNumberOfStockCards();
        // With the stock off the total is 0 + 2, with the group off it is stock + 0, and with
        // nothing changed it is stock + 2.
        EXPECT_EQ(App()->GetRepository()->GetTotalNumberOfSelectedCards(),
                  (c.stockOff ? 0 : stock) + (c.groupOff ? 0 : 2));
        if (!changed) {
            EXPECT_EQ(Rotation(), "Stock/0");
        } else {
            // Refilled from the rebuilt repository: exactly what it plays.
            const auto& ids = App()->GetRemainingCardsInfo()->GetCardIds();
            EXPECT_EQ(static_cast<int>(ids.size()), App()->GetRepository()->GetTotalNumberOfSelectedCards());
        }
    }
}

TEST_F(CardEditorsTest, CardsAddedSinceTheLastRebuildAreInTheRotationAfterContinue) {
    // With the stock off, the card typed below is the only one that can be played, so the final
    // rotation has just one possible content. The repository is initialized again to take in the
    // switch.
    App()->SetStockCardsSelected(false);
    App()->InitializeRepository();
    auto* list = Open<InterfaceGroupList>(GroupListScene::SCENE_NAME);
    ASSERT_NE(list, nullptr);
    Press("ButtonAddGroup");
    ASSERT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);
    // Adding a group also makes it the one being edited, which is how the group editor knows what
    // to open.
    EXPECT_EQ(App()->GetCurrentEditingGroupIndex(), 0);
    ASSERT_EQ(Manager().Groups.size(), 1u);
    EXPECT_TRUE(Manager().Groups[0].Selected);
    EXPECT_EQ(Manager().Groups[0].Title, "");

    Press("ButtonAddCard");
    ASSERT_EQ(scenes.GetActiveSceneName(), EditCardScene::SCENE_NAME);
    // Two answers are the fewest the card editor accepts; with one, the continue button would show
    // a message and stay.
    auto* card = CurrentScreen<InterfaceEditCard>();
    card->inputQuestion->SetText("Tea or coffee?");
    card->inputAnswers[0]->SetText("Tea");
    card->inputAnswers[1]->SetText("Coffee");
    Press("ButtonContinue");
    ASSERT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);
    Press("ButtonContinue");
    ASSERT_EQ(scenes.GetActiveSceneName(), GroupListScene::SCENE_NAME);
    Press("ButtonContinue");
    ASSERT_EQ(scenes.GetActiveSceneName(), "MatchConfig");
    // The resets on the way saw a repository without the new card; the one
    // after the rebuild does not.
    EXPECT_EQ(Rotation(), "User/" + Manager().Groups[0].Cards[0].Id);
    // Counts the single user card and no stock, which confirms that the stock switch held through
    // the rebuild.
    EXPECT_EQ(App()->GetRepository()->GetTotalNumberOfSelectedCards(), 1);
}

TEST_F(CardEditorsTest, GroupEditorStoresTitleAndSwitchesOnlyWhenLeftAndCountsAnswers) {
    // A card has five answer slots and only the filled ones are counted: "A", "", "B", "", ""
    // shows as "x2", and three answers with the last two slots never written show as "x3".
    AddGroup("Old", {{"A?", {"A", "", "B", "", ""}}, {"B?", {"a", "b", "c"}}});
    // The editor takes its group from this index, so it must be set before the scene is opened.
    App()->SetCurrentEditingGroupIndex(0);
    MarkRotation();
    auto* screen = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputTitle->GetText(), "Old");
    const auto& rows = screen->GetCardItemControllers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->textQuestion->GetText(), "A?");
    EXPECT_EQ(rows[0]->textNumAnswers->GetText(), "x2");
    EXPECT_EQ(rows[1]->textNumAnswers->GetText(), "x3");

    // Pressing continue with nothing changed writes nothing.
    Press("ButtonContinue");
    // Pressing continue is not enough to reset the rotation; the mark survives when the title and
    // the switches are as stored.
    EXPECT_EQ(Rotation(), "Stock/0");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0), ""), "Old");

    // The press above left the editor, so the screen is opened again and the pointer replaced;
    // `rows` belongs to the earlier screen and must not be used from here on.
    screen = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    screen->inputTitle->SetText("");
    screen->GetCardItemControllers()[1]->toggleSelected->SetIsOn(false);
    // Turning the switch changes only the row; the card itself follows when the editor is left.
    EXPECT_TRUE(Manager().Groups[0].Cards[1].Selected);
    Press("ButtonContinue");
    EXPECT_EQ(scenes.GetActiveSceneName(), GroupListScene::SCENE_NAME);
    // The title is stored as typed, empty too.
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0), "<none>"), "");
    EXPECT_EQ(Store().GetString(M::GetKeyCardSelected(0, 1), ""), "no");
    // A reset fills the rotation with cards, so it is enough to see that the mark is gone.
    EXPECT_NE(Rotation(), "Stock/0");
}

// Each editor's header has the game's one back button; it leaves the screen
// the way its continue button does: the changes are stored, and an invalid
// card keeps the card editor open with the reason.
TEST_F(CardEditorsTest, TheHeaderBackLeavesEachEditorTheWayContinueDoes) {
    // The second card has neither question nor answers and is there for the card editor's refusal
    // further down.
    AddGroup("Old", {{"A?", {"a", "b"}}, {"", {}}});
    App()->SetCurrentEditingGroupIndex(0);

    auto* list = Open<InterfaceGroupList>(GroupListScene::SCENE_NAME);
    ASSERT_NE(list, nullptr);
    // Row 1 is group 0, because the stock row comes first.
    list->GetGroupItemControllers()[1]->toggleSelected->SetIsOn(false);
    Press("ButtonBack");
    EXPECT_EQ(scenes.GetActiveSceneName(), "MatchConfig");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(0), ""), "no");

    auto* group = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    ASSERT_NE(group, nullptr);
    group->inputTitle->SetText("New");
    Press("ButtonBack");
    EXPECT_EQ(scenes.GetActiveSceneName(), GroupListScene::SCENE_NAME);
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0), ""), "New");

    // The card index counts within the current editing group, still group 0 from the start of the
    // test.
    App()->SetCurrentEditingCardIndex(1);
    auto* card = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    ASSERT_NE(card, nullptr);
    Press("ButtonBack");
    EXPECT_EQ(scenes.GetActiveSceneName(), EditCardScene::SCENE_NAME);
    // This card lacks answers as well, but the question is checked first and only its message is
    // shown.
    EXPECT_EQ(OnlyMessage(), "The question cannot be empty");
    // Accepting only closes the message; the editor stays loaded, so `card` can still be used.
    Accept();
    card->inputQuestion->SetText("B?");
    card->inputAnswers[0]->SetText("x");
    card->inputAnswers[1]->SetText("y");
    Press("ButtonBack");
    EXPECT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);
    EXPECT_EQ(Manager().Groups[0].Cards[1].Question, "B?");
}

// The wide display face must not shrink a long title to half size: it
// breaks into two lines at most, still large, inside the header; a short
// title keeps one line at full size.
TEST_F(CardEditorsTest, AHeaderTitleTakesTwoLinesBeforeItShrinksFar) {
    ASSERT_NE(Open<InterfaceGroupList>(GroupListScene::SCENE_NAME), nullptr);
    engine::Element* header = scenes.GetActiveScene().Find("Header");
    ASSERT_NE(header, nullptr);
    engine::Element* column = header->FindChild("Column");
    ASSERT_NE(column, nullptr);
    engine::Element* titleElement = column->FindChild("Title");
    ASSERT_NE(titleElement, nullptr);
    auto* title = titleElement->GetComponent<engine::Text>();
    ASSERT_NE(title, nullptr);
    struct Case {
        const char* text;
        int lines;
        float smallest;  // the least share of the title's size it may take
    };
    // The short title must keep its full size on one line. The two long ones may shrink, but to no
    // less than 70 percent, and must use exactly two lines.
    const Case cases[] = {
        {"Edit card", 1, 1.0f},
        {"Выбери группы карточек", 2, 0.7f},
        {"Selecciona los grupos de tarjetas", 2, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        title->SetText(c.text);
        Settle();
        title->UpdateLayout();  // as the next draw will
        const engine::TextLayout& layout = title->GetLayout();
        EXPECT_EQ(layout.GetLineCount(), c.lines);
        // The layout's size includes the element's world scale, so the full size has to include it
        // too. A font size of 100 at scale 0.5 gives 50, and a share of 0.7 then asks for at least
        // 34, with one pixel allowed for rounding.
        const float full =
            static_cast<float>(title->GetFontSize()) * title->GetRectTransform().GetWorldScale().y;
        EXPECT_GE(static_cast<float>(layout.GetUsedSize()), c.smallest * full - 1);
        const engine::Rect box = titleElement->GetRectTransform().GetWorldRect();
        const engine::Rect h = header->GetRectTransform().GetWorldRect();
        // The text must fit its own box, with half a pixel to spare, and the box must lie within
        // the header from top to bottom; together they keep the text inside the header.
        EXPECT_LE(layout.GetHeight(), box.h + 0.5f);
        EXPECT_GE(box.y, h.y);
        EXPECT_LE(box.Bottom(), h.Bottom());
    }
}

TEST_F(CardEditorsTest, DeletingAGroupAsksFirstAndOnAcceptRemovesItAndResetsTheRotation) {
    // The first of two groups is deleted, so the second has to move to index 0, in memory and in
    // the store.
    AddGroup("First", {{"A?", {"a", "b"}}});
    AddGroup("Second", {{"B?", {"a", "b"}}});
    App()->SetCurrentEditingGroupIndex(0);
    MarkRotation();
    auto* screen = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    // An edit that is typed but not stored when the group is deleted. It must not be written to
    // index 0 afterwards, where "Second" then lives; the title checks at the end would show that.
    screen->inputTitle->SetText("Dropped");
    Press("ButtonDelete");
    EXPECT_EQ(OnlyMessage(), "Are you sure?");
    Cancel();
    // Cancelling leaves both groups, the rotation and the open editor as they were, and the delete
    // button can be pressed again.
    EXPECT_EQ(Manager().Groups.size(), 2u);
    EXPECT_EQ(Rotation(), "Stock/0");
    EXPECT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);

    Press("ButtonDelete");
    Accept();
    EXPECT_EQ(scenes.GetActiveSceneName(), GroupListScene::SCENE_NAME);
    ASSERT_EQ(Manager().Groups.size(), 1u);
    EXPECT_EQ(Manager().Groups[0].Title, "Second");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0), ""), "Second");
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups(), -1), 1);
    EXPECT_NE(Rotation(), "Stock/0");
}

TEST_F(CardEditorsTest, CopyPutsTheGroupOnTheClipboardAndPasteAddsItAsANewSelectedGroup) {
    AddGroup("Trip", {{"Where?", {"Sea", "", "Hills"}}});
    App()->SetCurrentEditingGroupIndex(0);
    auto* editor = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    ASSERT_NE(editor, nullptr);
    // Typed but not yet stored by leaving the editor. The copy must still carry it, so the title
    // has to reach the manager before the export is made.
    editor->inputTitle->SetText("Trip 2");
    Press("ButtonCopyGroup");
    EXPECT_EQ(platform->clipboard, UserCardGroupImporterExporter::ExportGroup(Manager().Groups[0]));
    // Comparing with the export alone would also pass with the old title on both sides, so the new
    // one is looked for by name.
    EXPECT_NE(platform->clipboard.find("title:Trip 2\n"), std::string::npos);
    ASSERT_EQ(platform->GetPendingToasts().size(), 1u);
    EXPECT_EQ(platform->GetPendingToasts()[0].message, "Group copied to the clipboard");

    Press("ButtonContinue");
    auto* list = CurrentScreen<InterfaceGroupList>();
    ASSERT_NE(list, nullptr);
    // The original is switched off in the manager and on its row, so the selected state found on
    // row 2 must be the pasted group's own.
    Manager().Groups[0].UpdateSelected(Manager(), 0, false);
    list->GetGroupItemControllers()[1]->toggleSelected->SetIsOn(false);
    MarkRotation();
    Press("ButtonPasteGroup");
    EXPECT_EQ(OnlyMessage(), "Group added\nCards imported: 1");
    ASSERT_EQ(Manager().Groups.size(), 2u);
    // The same screen gains the row without being reloaded: the stock, the original and the pasted
    // group.
    ASSERT_EQ(list->GetGroupItemControllers().size(), 3u);
    EXPECT_EQ(list->GetGroupItemControllers()[2]->textTitle->GetText(), "Trip 2");
    EXPECT_TRUE(list->GetGroupItemControllers()[2]->IsSelected());
    EXPECT_TRUE(Manager().Groups[1].Selected);
    // The group and its card get ids of their own. The rotation names a user card by its id, so a
    // shared one could not tell the copy from the original.
    EXPECT_NE(Manager().Groups[1].Id, Manager().Groups[0].Id);
    EXPECT_NE(Manager().Groups[1].Cards[0].Id, Manager().Groups[0].Cards[0].Id);
    // The gap in the second slot survives the round trip, and the card is filled up to five slots.
    EXPECT_EQ(Manager().Groups[1].Cards[0].Answers, (Strings{"Sea", "", "Hills", "", ""}));
    EXPECT_NE(Rotation(), "Stock/0");
    // Closes the box so that the next OnlyMessage finds one box and not two.
    Accept();

    // Something that is not a group: the message, and nothing added.
    platform->clipboard = "a shopping list";
    MarkRotation();
    Press("ButtonPasteGroup");
    EXPECT_EQ(OnlyMessage(), "This is not a card group of Zelvi. Nothing was changed.");
    EXPECT_EQ(Manager().Groups.size(), 2u);
    EXPECT_EQ(list->GetGroupItemControllers().size(), 3u);
    EXPECT_EQ(Rotation(), "Stock/0");
}

TEST_F(CardEditorsTest, CardEditorShowsEachValidationErrorAndStaysUntilTheCardIsValid) {
    AddGroup("G", {{"", {}}});
    App()->SetCurrentEditingGroupIndex(0);
    App()->SetCurrentEditingCardIndex(0);
    auto* screen = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    struct Case {
        std::string question;
        Strings answers;
        std::string message;
    };
    // Each case breaks a single rule and is otherwise valid, so no other check can answer for it.
    // The long texts are one character over their limits: 181 for 180 and 121 for 120.
    const std::vector<Case> cases = {
        {"", {"a", "b"}, "The question cannot be empty"},
        {"Is @@ here?", {"a", "b"}, "You cannot use @@ in the question"},
        {"Is {{CURRENT_PLAYER}} here?", {"a", "b"}, "You cannot use {{CURRENT_PLAYER}} in the question"},
        {std::string(181, 'q'), {"a", "b"}, "The question is too long (max 180 characters)"},
        {"Q?", {std::string(121, 'a'), "b"}, "One of the answers is too long (max 120 characters)"},
        {"Q?", {"{{CURRENT_PLAYER}}", "b"}, "You cannot use {{CURRENT_PLAYER}} in the answers"},
        {"Q?", {"@@", "me and @@"}, "You can only use @@ in one of the answers"},
        {"Q?", {"a", "a"}, "You cannot repeat the answers"},
        {"Q?", {"a"}, "You must type at least 2 answers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        screen->inputQuestion->SetText(c.question);
        // Slots without an answer are cleared, or the last case, with a single "a", would keep the
        // second "a" of the case before and be refused as a repeat.
        for (int i = 0; i < 5; ++i)
            screen->inputAnswers[i]->SetText(i < static_cast<int>(c.answers.size()) ? c.answers[i] : "");
        Press("ButtonContinue");
        EXPECT_EQ(OnlyMessage(), c.message);
        EXPECT_EQ(scenes.GetActiveSceneName(), EditCardScene::SCENE_NAME);
        // Nothing is stored while the card is invalid.
        EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, 0), "<none>"), "");
        // The back key closes the message and not the editor, and the next case starts with no box
        // open.
        Back();
        Settle();
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(scenes.GetActiveSceneName(), EditCardScene::SCENE_NAME);
    }
}

TEST_F(CardEditorsTest, CardEditorStoresOnlyWhatChangedAndResetsTheRotationOnlyThen) {
    AddGroup("G", {{"Q?", {"a", "b", "", "", ""}}});
    App()->SetCurrentEditingGroupIndex(0);
    App()->SetCurrentEditingCardIndex(0);
    MarkRotation();
    auto* screen = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputQuestion->GetText(), "Q?");
    EXPECT_EQ(screen->inputAnswers[1]->GetText(), "b");
    Press("ButtonContinue");
    EXPECT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);
    EXPECT_EQ(Rotation(), "Stock/0");

    screen = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    // Removed behind the editor's back: if leaving wrote the unchanged question again, the key
    // would return and the check below would fail.
    Store().DeleteKey(M::GetKeyCardQuestion(0, 0));
    screen->inputAnswers[2]->SetText("  c  ");
    Press("ButtonContinue");
    // Only that slot is written, as typed; the question route stays absent.
    EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 0, 2), ""), "  c  ");
    EXPECT_FALSE(Store().HasKey(M::GetKeyCardQuestion(0, 0)));
    EXPECT_NE(Rotation(), "Stock/0");
}

// The overlay belongs to the card editor's own screen and starts hidden, so showing and hiding it
// never changes the scene.
TEST_F(CardEditorsTest, PreviewShowsTheCardAsAMatchDealsItAndTheBackKeyHidesIt) {
    AddGroup("G", {{"Who would I call?", {"@@", "Nobody", "", "", ""}}});
    App()->SetCurrentEditingGroupIndex(0);
    App()->SetCurrentEditingCardIndex(0);
    auto* screen = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    ASSERT_NE(screen, nullptr);
    OverlayEditCardPreviewController* preview = screen->overlayEditCardPreviewController;
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->IsShown());

    Press("ButtonPreview");
    ASSERT_TRUE(preview->IsShown());
    const Card* card = preview->cardController->GetCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetTitle(), "Who would I call?");
    // "@@" becomes each of the other sample players, then the other answer.
    Strings choices = card->GetChoices();
    // Sorted so that the comparison does not depend on the order in which the choices are dealt.
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (Strings{"Bob", "Carl", "Diana", "Nobody"}));
    // The match's card panel has a round label, which must stay hidden in a preview.
    EXPECT_FALSE(preview->cardController->textRound->GetElement()->IsActiveInHierarchy());

    Back();
    Settle();
    EXPECT_FALSE(preview->IsShown());
    EXPECT_EQ(scenes.GetActiveSceneName(), EditCardScene::SCENE_NAME);

    // An invalid card is not previewed.
    screen->inputQuestion->SetText("{{CURRENT_PLAYER}} calls?");
    // The preview applies the same check as the continue button and shows the same message in
    // place of the card.
    Press("ButtonPreview");
    EXPECT_FALSE(preview->IsShown());
    EXPECT_EQ(OnlyMessage(), "You cannot use {{CURRENT_PLAYER}} in the question");
}

// A group written by a friend may hold anything that looks like the text
// widget's colour markup: every screen that shows the user's words shows
// them as typed, the preview (the match's own card panel) included.
TEST_F(CardEditorsTest, MarkupTypedInAGroupIsShownAsTypedOnTheListTheEditorsAndThePreview) {
    // GetDisplayText gives the text as it is shown, so a tag taken for markup would be missing
    // from it and the comparisons would fail. One of the answers is a closing tag with nothing to
    // close.
    const std::string title = "<color=red>Reds</color>";
    const std::string question = "<color=#00000000>Hidden</color> or <b>bold</b>?";
    const Strings answers = {"<color=red>Red</color>", "</color>", "", "", ""};
    AddGroup(title, {{question, answers}});

    auto* list = Open<InterfaceGroupList>(GroupListScene::SCENE_NAME);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetGroupItemControllers().size(), 2u);
    EXPECT_EQ(list->GetGroupItemControllers()[1]->textTitle->GetDisplayText(), title);

    App()->SetCurrentEditingGroupIndex(0);
    auto* group = Open<InterfaceEditGroup>(EditGroupScene::SCENE_NAME);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->inputTitle->GetTextComponent()->GetDisplayText(), title);
    ASSERT_EQ(group->GetCardItemControllers().size(), 1u);
    EXPECT_EQ(group->GetCardItemControllers()[0]->textQuestion->GetDisplayText(), question);

    App()->SetCurrentEditingCardIndex(0);
    auto* card = Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->inputQuestion->GetTextComponent()->GetDisplayText(), question);
    Press("ButtonPreview");
    OverlayEditCardPreviewController* preview = card->overlayEditCardPreviewController;
    ASSERT_TRUE(preview->IsShown());
    Frame();
    const CardController* shown = preview->cardController;
    EXPECT_EQ(shown->title->GetDisplayText(), question);
    std::vector<std::string> labels;
    // The panel can hold more labels than the card has answers; empty entries and inactive labels
    // are passed over, which leaves the two that are filled.
    for (engine::Text* label : shown->choiceTexts)
        if (label != nullptr && label->GetElement()->IsActiveInHierarchy())
            labels.push_back(label->GetDisplayText().value_or("<none>"));
    // In the sorted list "</color>" comes first, because a slash sorts before the letter c.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (Strings{"</color>", "<color=red>Red</color>"}));
}

TEST_F(CardEditorsTest, DeletingACardAsksFirstThenRenumbersAndResetsTheRotation) {
    // The middle of three cards is deleted, so "C?" has to move from index 2 to index 1 and the
    // stored count has to drop from 3 to 2.
    AddGroup("G", {{"A?", {"a", "b"}}, {"B?", {"a", "b"}}, {"C?", {"a", "b"}}});
    App()->SetCurrentEditingGroupIndex(0);
    App()->SetCurrentEditingCardIndex(1);
    MarkRotation();
    Open<InterfaceEditCard>(EditCardScene::SCENE_NAME);
    Press("ButtonDelete");
    EXPECT_EQ(OnlyMessage(), "Are you sure?");
    Cancel();
    EXPECT_EQ(Manager().Groups[0].Cards.size(), 3u);
    EXPECT_EQ(Rotation(), "Stock/0");
    Press("ButtonDelete");
    Accept();
    EXPECT_EQ(scenes.GetActiveSceneName(), EditGroupScene::SCENE_NAME);
    ASSERT_EQ(Manager().Groups[0].Cards.size(), 2u);
    EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, 1), ""), "C?");
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0), -1), 2);
    EXPECT_NE(Rotation(), "Stock/0");
}

}  // namespace
}  // namespace zelvi
