/*
 * Drives the sound chooser by calling the click handlers of its rows and buttons, and checks what
 * it plays, reports and stores. The fixture sets up app, manager and canvas in that order, then a
 * test opens the chooser with a current sound. Previews pass through the manager to a recording
 * backend, and Ok hands the choice to a callback that notes it as text. The chooser also changes
 * the app's sound switch, so the preferences are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/OverlayChooseSoundController.h"
#include "game/audio/SoundChooserToggleController.h"
#include "game/audio/ZelviAudioManager.h"
#include "game/core/ZelviApp.h"
#include "game/match/MatchSounds.h"
#include "game/widgets/OverlayTabController.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

// A stock sound the user may hear but not pick.
class LockedSound : public AudioElement {
public:
    // Makes the row show a lock in place of its toggle; the sound can still be previewed by
    // clicking the lock.
    bool IsAvailable() override { return false; }
};

class ManagerWithLockedSound : public ZelviAudioManager {
public:
    // Null until the fixture has registered the locked sound, so the list below has to work
    // without it.
    AudioElementPtr locked;
    std::vector<AudioElementPtr> GetSoundChooserStockSounds() override {
        std::vector<AudioElementPtr> stock = ZelviAudioManager::GetSoundChooserStockSounds();
        if (locked) stock.push_back(locked);
        return stock;
    }
};

class SoundChooserTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::RecordingAudioBackend> rec = std::make_shared<engine::RecordingAudioBackend>();
    std::unique_ptr<engine::Element> appElement;
    std::unique_ptr<engine::Element> managerElement;
    ManagerWithLockedSound* manager = nullptr;
    engine::SceneManager scenes;
    engine::Element* canvas = nullptr;
    OverlayChooseSoundController* chooser = nullptr;
    // Holds \"ok \" and the chosen id for each confirmation, or \"ok none\" for a null sound. It
    // stays empty when the chooser is cancelled.
    std::vector<std::string> reported;

    void SetUp() override {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Audio::UseBackend(rec);
        appElement = ZelviApp::CreateForTesting();
        managerElement = std::make_unique<engine::Element>("AudioManager");
        manager = managerElement->AddComponent<ManagerWithLockedSound>();
        manager->numCommonAudioChannels = 4;
        manager->InitializeAudio();
        auto locked = std::make_shared<LockedSound>();
        locked->Id = "Locked";
        locked->FriendlyName = "Locked";
        // Borrows the clip of a stock sound. GetAudioClip waits until that clip has been made, so
        // the locked sound is playable at once.
        locked->Clip = manager->FindAudioElementById(MatchSounds::HAND_OVER)->GetAudioClip();
        manager->locked = manager->RegisterAudioElement(locked);
        canvas = testing::AddStretchedCanvas(scenes);
    }
    void TearDown() override {
        // The rows of the chooser refer to sounds of the manager, so the scene goes first, then
        // the manager, then the app.
        scenes.UnloadAll();
        managerElement.reset();
        appElement.reset();
        engine::Audio::Stop();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
    }
    // An id the manager does not know opens the chooser without a current sound. The empty
    // callback means that deletions are not reported.
    void Open(const std::string& currentId) {
        chooser = BuildSoundChooser(*canvas);
        chooser->InitializeSoundOverlay(
            engine::FontStyle::Display, "Sounds", manager->FindAudioElementById(currentId),
            [this](const AudioElementPtr& s) {
                reported.push_back("ok " + (s ? s->Id : std::string("none")));
            },
            {}, chooser->overlayBackground);
    }
    // Moves neither the clock nor the loader. It is enough for changes the chooser puts off until
    // the scene's next update or the end of the frame.
    void Frame() {
        engine::Input::BeginFrame();
        scenes.Update();
        scenes.EndOfFrame();
    }
    // Skips rows without a sound. Look a row up again after a frame instead of keeping the
    // pointer, because a rebuilt tab replaces its rows.
    SoundChooserToggleController* Row(const std::string& id) const {
        for (SoundChooserToggleController* r : chooser->GetSoundToggles())
            if (r->ResultSound && r->ResultSound->Id == id) return r;
        return nullptr;
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const engine::RecordedPlay& p : rec->GetPlays()) names.push_back(p.clip);
        return names;
    }
    QuorvelApp* App() const { return QuorvelApp::Instance(); }
};

// Opening switches sound on so that previews can be heard. Going back must restore the earlier
// state, in the app as well as in the stored setting, and report nothing.
TEST_F(SoundChooserTest, PreviewsAreHeardWithSoundOffAndCancelSwitchesItOffAgain) {
    App()->SetSoundEnabled(false);
    Open(MatchSounds::HAND_OVER);
    EXPECT_TRUE(App()->GetSoundEnabled());
    EXPECT_TRUE(rec->GetPlays().empty()) << "building the list plays nothing";
    Row(MatchSounds::GUESS_WRONG)->OnClickLabel();
    EXPECT_EQ(Played(), std::vector<std::string>{"GuessWrong"});
    chooser->overlayTabController->OnClickBack();
    EXPECT_FALSE(App()->GetSoundEnabled());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("settings/sound"), "no");
    EXPECT_TRUE(reported.empty());
}

// Confirming keeps the sound switched on even if it was off before, unlike going back.
TEST_F(SoundChooserTest, OkReportsTheChoiceAndLeavesSoundOn) {
    App()->SetSoundEnabled(false);
    Open(MatchSounds::HAND_OVER);
    Row(MatchSounds::FINAL_RANKING)->OnClickLabel();
    chooser->overlayTabController->OnClickOk();
    EXPECT_EQ(reported, std::vector<std::string>{"ok FinalRanking"});
    EXPECT_TRUE(App()->GetSoundEnabled());
}

TEST_F(SoundChooserTest, TheSelectedRowReplaysAndALockedSoundIsHeardButNotChosen) {
    Open(MatchSounds::ANSWER_CHOSEN);
    ASSERT_TRUE(Row(MatchSounds::ANSWER_CHOSEN)->toggleSound->GetIsOn());
    // The row is on already, so its toggle has no change to react to. The click must still replay
    // the sound and must not switch the row off.
    Row(MatchSounds::ANSWER_CHOSEN)->OnClickLabel();
    EXPECT_EQ(Played(), std::vector<std::string>{"AnswerChosen"});
    EXPECT_TRUE(Row(MatchSounds::ANSWER_CHOSEN)->toggleSound->GetIsOn());

    SoundChooserToggleController* locked = Row("Locked");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->lockObject->IsActiveSelf());
    EXPECT_FALSE(locked->toggleSound->GetElement()->IsActiveSelf());
    locked->OnClickLock();
    // One play came from the selected row and one from the lock. The choice stays with the
    // selected row, as the report below shows.
    EXPECT_EQ(Played().size(), 2u);
    chooser->overlayTabController->OnClickOk();
    EXPECT_EQ(reported, std::vector<std::string>{"ok AnswerChosen"});
}

// When no listed sound is the current one, a hidden toggle takes the on state, so that no visible
// row looks chosen.
TEST_F(SoundChooserTest, ACurrentSoundOutsideTheListLeavesNoVisibleRowOn) {
    Open("no-such-sound");
    EXPECT_NE(chooser->GetHiddenToggle(), nullptr);
    for (SoundChooserToggleController* r : chooser->GetSoundToggles()) {
        if (r == chooser->GetHiddenToggle())
            EXPECT_TRUE(r->toggleSound->GetIsOn());
        else
            EXPECT_FALSE(r->toggleSound->GetIsOn()) << r->ResultSound->Id;
    }
    // Without tabs (the game allows no gallery) only the stock list shows.
    EXPECT_FALSE(chooser->ShouldShowTabs());
    EXPECT_FALSE(chooser->overlayTabController->tabHeader->IsActiveSelf());
}

TEST_F(SoundChooserTest, DeletingTheChosenOwnSoundPutsTheSubstituteInItsPlace) {
    AudioElementPtr mine = manager->AddNewSoundToExternalGallery("Mine", "/nowhere/mine.wav", "mine");
    manager->AddNewSoundToExternalGallery("Other", "/nowhere/other.wav", "other");
    chooser = BuildSoundChooser(*canvas);
    // Has to be set before the overlay is initialised, since that step already opens the tab
    // holding the current sound.
    chooser->showTabsOverride = true;
    std::vector<std::string> deletions;
    chooser->InitializeSoundOverlay(
        engine::FontStyle::Display, "Sounds", mine,
        [this](const AudioElementPtr& s) { reported.push_back("ok " + (s ? s->Id : std::string("none"))); },
        [&deletions](const AudioElementPtr& gone, const AudioElementPtr& substitute) {
            deletions.push_back(gone->Id + " -> " + (substitute ? substitute->Id : "none"));
        },
        chooser->overlayBackground);
    // The current sound is one of the user's own, so the chooser starts on the external tab.
    ASSERT_EQ(chooser->overlayTabController->GetCurrentTabIndex(),
              OverlayChooseSoundController::TAB_INDEX_EXTERNAL);
    ASSERT_NE(Row("mine"), nullptr);
    EXPECT_TRUE(Row("mine")->trashBinObject->IsActiveSelf());
    Row("mine")->OnClickDelete();
    // The callback runs within the click and names the first stock sound as substitute, while the
    // row disappears only with the next frame.
    EXPECT_EQ(deletions, std::vector<std::string>{"mine -> HandOver"});
    Frame();
    EXPECT_EQ(Row("mine"), nullptr) << "the tab was rebuilt without it";
    EXPECT_NE(Row("other"), nullptr);
    // The remaining sound has moved from index 1 to 0, which keeps the stored gallery free of
    // gaps.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("SoundGallery/0/Id"), "other");
    chooser->overlayTabController->OnClickOk();
    // No row was clicked after the deletion, so Ok returns the substitute that took the place of
    // the deleted choice.
    EXPECT_EQ(reported, std::vector<std::string>{"ok HandOver"});
}

}  // namespace
}  // namespace zelvi
