#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Template.h"
#include "game/core/QuorvelApp.h"
#include "game/core/SceneNames.h"
#include "game/look/Look.h"
#include "game/model/GameState.h"

namespace engine {
class Element;
}

namespace zelvi {

class MatchSettings;
class RemainingCardsInfo;
class Repository;
class UserCardGroupManager;

// The game's application object: the game's answers to the framework's
// hooks, and the game state that screens hand to each other (the next
// match's settings, the repository of the current language, the rotation,
// the user's card groups, the stock-card switch and the indices open in the
// editors). It owns that state for the whole run; screens borrow it.
//
// While it is the application object its state is also the model's current
// GameState. A duplicate that removes itself at creation never becomes it, so
// model code running in that frame still sees the real state.
class ZelviApp : public QuorvelApp {
public:
    static constexpr const char* REMAININGCARDSINFO = "remainingcardsinfo";
    static constexpr const char* ROUTE_REMAININGCARDSINFO = "misc/remainingcardsinfo";
    static constexpr const char* STOCKCARDSSELECTED = "stockcardsselected";
    static constexpr const char* ROUTE_STOCKCARDSSELECTED = "misc/stockcardsselected";
    // Written by an earlier version of the game; deleted at every start.
    static constexpr const char* ROUTE_OBSOLETE_USEDCARDSINFO = "misc/usedcardsinfo";

    ZelviApp();
    ~ZelviApp() override;

    // Hands the texts what they cannot see from below the model: the stock
    // card count of a language. Every ZelviApp does it when made; the
    // command-line tools call it first.
    static void InstallTextSources();

    // The application object as a ZelviApp; nullptr when there is none or it
    // is of another kind.
    static ZelviApp* Instance();

    // An application object for tests, without a frame loop: an element
    // carrying a ZelviApp whose creation and start steps have run (the
    // preference store and platform as they are now). The app lives as long
    // as the element; with a scene manager alive it is not moved under its
    // persistent root, since the caller owns it.
    static std::unique_ptr<engine::Element> CreateForTesting();

    // Game state. MatchSettings is replaced wholesale by the match
    // configuration; the others are changed in place.
    MatchSettings* GetMatchSettings() const { return matchSettings.get(); }
    void SetMatchSettings(std::unique_ptr<MatchSettings> value);
    void SetMatchSettings(const MatchSettings& value);
    Repository* GetRepository() const { return repository.get(); }
    RemainingCardsInfo* GetRemainingCardsInfo() const { return remainingCardsInfo.get(); }
    UserCardGroupManager* GetUserCardGroupManager() const { return userCardGroupManager.get(); }
    bool GetStockCardsSelected() const { return stockCardsSelected; }
    // Stores the switch and writes "misc/stockcardsselected".
    void SetStockCardsSelected(bool value);
    int GetCurrentEditingGroupIndex() const { return CurrentEditingGroupIndex; }
    void SetCurrentEditingGroupIndex(int value) { CurrentEditingGroupIndex = value; }
    int GetCurrentEditingCardIndex() const { return CurrentEditingCardIndex; }
    void SetCurrentEditingCardIndex(int value) { CurrentEditingCardIndex = value; }

    // Rebuilds the repository for the current interface language.
    void InitializeRepository();
    // The selection of cards changed: the rotation starts afresh.
    void SetSelectedCardSetIsDirty();
    // The user's cards or their selection changed. The rotation starts afresh
    // now, from the repository as it is, and once more when the repository is
    // next rebuilt: only the rebuilt one knows the cards added or selected
    // meanwhile, and a rotation refilled before would keep them out of play
    // until it ran dry.
    void ResetRotationForChangedUserCards();

    // A message box from the template under transformParent, with a single
    // accept button; with onAccept, with accept and cancel buttons. Without
    // a template or parent nothing is shown.
    void ShowMessageBox(const std::string& text, engine::Element* transformParent);
    void ShowMessageBox(const std::string& text, engine::Element* transformParent,
                        std::function<void()> onAccept);
    void SetMessageBoxTemplate(engine::Template value) { messageBoxTemplate = std::move(value); }

    // Framework hooks.
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void GetShareInfo(const std::string& result, std::string& shareText, std::string& appName) override;
    std::vector<AboutBlock> GetAppAboutBlocks() override;
    std::string GetSceneToReturnFromAbout() override { return SceneNames::SETTINGS; }
    std::string GetAppText(const std::string& id) override;
    void GetFeedbackInfo(std::string& idTextMainDescription) override {
        idTextMainDescription = "FeedbackDesc";
    }
    std::string GetAppUrlPart() override { return "zelvi"; }
    int GetCurrentPrivacyPolicyVersion() override { return 2; }
    void OnUpdateDetected(const std::string& oldVersion, const std::string& newVersion) override;
    void FirstTimeSpecificInitialization() override;
    std::string GetAndroidPackageName() override { return ZELVI_PACKAGE_NAME; }
    std::string GetAppColor() override { return GAME_COLOR_HEX; }

private:
    std::unique_ptr<MatchSettings> matchSettings;
    std::unique_ptr<Repository> repository;
    std::unique_ptr<RemainingCardsInfo> remainingCardsInfo;
    bool stockCardsSelected = true;
    std::unique_ptr<UserCardGroupManager> userCardGroupManager;
    int CurrentEditingGroupIndex = -1;
    int CurrentEditingCardIndex = -1;
    bool userCardsChangedSinceRepository = false;
    engine::Template messageBoxTemplate;

    // The model's view of this state; declared last, so it goes first.
    class CurrentState;
    std::unique_ptr<CurrentState> gameState;
};

}  // namespace zelvi
