#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Element.h"
#include "engine/scene/Template.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneTransition.h"
#include "game/text/AboutBlock.h"
#include "game/text/TextHost.h"

namespace engine {
class Sprite;
}

namespace zelvi {

enum class QuorvelLanguage : int;
class AppFeatures;
class StartCoverController;

// One entry of the catalogue of the maker's other apps: a line of text, or
// the number of an app of the catalogue.
using AppListEntry = std::variant<std::string, int>;

// The one long-lived object of the program: created with the first screen,
// kept across every change of screen, reached through Instance(). It holds
// the settings that outlive a screen, runs the start-up sequence once per
// process, moves between screens and answers, through its virtual hooks,
// what the game is (its colour, its texts, where screens return to).
//
// It is the texts' host (TextHost) while it is the application object.
//
// It is a component: the engine (or CreateForTesting of the game's
// subclass) creates it, starts it before any screen starts, and runs its
// per-frame step.
class QuorvelApp : public engine::Component, public TextHost {
public:
    // Route pieces and full routes of the settings kept here.
    static constexpr const char* SEPARATOR = "/";
    static constexpr const char* MISC = "misc";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* VERSION = "version";
    static constexpr const char* NUMAPPSTARTS = "numappstarts";
    static constexpr const char* NUMEXTERNALADDEDSOUNDS = "numexternaladdedsounds";
    static constexpr const char* SHOWASKFEEDBACK = "showaskfeedback";
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* YES = "yes";
    static constexpr const char* NO = "no";
    static constexpr const char* ROUTE_MISC_VERSION = "misc/version";
    static constexpr const char* ROUTE_MISC_NUMAPPSTARTS = "misc/numappstarts";
    static constexpr const char* ROUTE_MISC_NUMEXTERNALADDEDSOUNDS = "misc/numexternaladdedsounds";
    static constexpr const char* ROUTE_MISC_SHOWASKFEEDBACK = "misc/showaskfeedback";
    static constexpr const char* ROUTE_SETTINGS_LANGUAGE = "settings/language";
    static constexpr const char* ROUTE_SETTINGS_SOUND = "settings/sound";

    static constexpr const char* START_SCENE_NAME = SceneNames::START;
    static constexpr const char* GDPR_SCENE_NAME = SceneNames::AGREEMENT;
    static constexpr const char* FEEDBACK_SCENE_NAME = SceneNames::FEEDBACK;
    static constexpr const char* APPS_SCENE_NAME = SceneNames::APPS;
    static constexpr const char* ABOUT_SCENE_NAME = SceneNames::ABOUT;
    static constexpr const char* CAPTURE_FOLDER = "Capture";
    static constexpr const char* SCREENSHOTS_FOLDER = "screenshots";

    // Lines kept in debugLogLines; older ones are dropped first.
    static constexpr std::size_t MAX_DEBUG_LOG_LINES = 5000;

    QuorvelApp();
    ~QuorvelApp() override;
    QuorvelApp(const QuorvelApp&) = delete;
    QuorvelApp& operator=(const QuorvelApp&) = delete;

    // The application object, or nullptr before one was created.
    static QuorvelApp* Instance();

    // Engine steps. Creation: a second application object destroys itself;
    // the first becomes Instance() and survives scene changes. Start: the
    // start-up sequence, once per process. Per frame: the resolution check.
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // True when this object found another application object at creation
    // and removed itself.
    bool IsDestroyedAsDuplicate() const { return destroyedAsDuplicate; }

    // Persisted settings; every setter writes the preference store at once.
    QuorvelLanguage GetLanguage() const override { return language; }
    void SetLanguage(QuorvelLanguage value);
    const std::string& GetVersion() const { return version; }
    void SetVersion(const std::string& value);
    int GetNumAppStarts() const { return numAppStarts; }
    void SetNumAppStarts(int value);
    int GetNumExternalAddedSounds() const { return numExternalAddedSounds; }
    void SetNumExternalAddedSounds(int value);
    bool GetShowAskFeedback() const { return showAskFeedback; }
    void SetShowAskFeedback(bool value);
    bool GetSoundEnabled() const { return soundEnabled; }
    void SetSoundEnabled(bool value);

    const std::string& GetSceneToReturnFromApps() const { return sceneToReturnFromApps; }
    void SetSceneToReturnFromApps(const std::string& value) { sceneToReturnFromApps = value; }
    // The screen that started last; nullptr before the first and once that
    // screen is gone.
    InterfaceScene* GetCurrentInterfaceScene() const { return currentInterfaceScene.Get(); }
    void SetCurrentInterfaceScene(InterfaceScene* value) { currentInterfaceScene = value; }
    // The change of screen in progress, nullptr between changes.
    const SceneTransition* GetCurrentSceneTransition() const;
    void SetCurrentSceneTransition(std::optional<SceneTransition> value) {
        currentSceneTransition = std::move(value);
    }
    const std::vector<SceneTransition>& GetFadeSceneTransitions() const { return fadeSceneTransitions; }
    void SetFadeSceneTransitions(std::vector<SceneTransition> value) {
        fadeSceneTransitions = std::move(value);
    }
    const std::vector<std::string>& GetDebugLogLines() const { return debugLogLines; }
    void SetDebugLogLines(std::vector<std::string> value) { debugLogLines = std::move(value); }

    bool IsInitialized() const { return initialized; }

    // Languages. availableLanguages is built once at start-up from the
    // feature set: (code, language) pairs in the order of the chooser.
    static const std::vector<std::pair<std::string, QuorvelLanguage>>& GetAvailableLanguages();
    static std::vector<QuorvelLanguage> GetAvailableLanguageCodes();
    static bool IsLanguageSupported(QuorvelLanguage language);
    static void InitializeLanguages(const std::vector<QuorvelLanguage>& languages);
    // The start-up choice of the interface language: the stored code, or on
    // a first start the device language (written to the store).
    static QuorvelLanguage GetCurrentLanguageFromSettings();
    static QuorvelLanguage GetLanguageFromSettings();
    static void WriteLanguageToPreferences(const std::string& languageString);

    // Start cover over the start screen. The start screen calls
    // ManageStartCover at every start; the callback gets the cover once,
    // on the first frame after the first call.
    void ManageStartCover(std::function<void(StartCoverController*)> callback);
    void InitializeStartCover(std::function<void(StartCoverController*)> callback);
    void HideStartCover();
    StartCoverController* GetStartCover() const { return startCover; }
    void SetStartCover(StartCoverController* value) { startCover = value; }

    // Pictures set in the scene: the feedback screen's, and the background
    // of a screen prepared for a video capture. Either may be absent.
    const std::shared_ptr<engine::Sprite>& GetImageFeedback() const { return imageFeedback; }
    void SetImageFeedback(std::shared_ptr<engine::Sprite> value) { imageFeedback = std::move(value); }
    const engine::Sprite* GetImageVideoBackground() const { return imageVideoBackground; }
    void SetImageVideoBackground(const engine::Sprite* value) { imageVideoBackground = value; }

    void LoadFeedbackScene();
    void LoadKnowOurAppsScene(const std::string& sceneToReturn);
    std::string GetAppShareLink();
    // The page Rate opens: a build setting (by default the store page of
    // the package); "" for none, and Rate then does nothing.
    std::string GetAppRateLink();
    void SetAppRateLink(const std::string& link) { appRateLink = link; }

    void AddLineToLog(const std::string& message);
    // The log lines joined with "\r\n", for the clipboard.
    std::string GetLogContents() const;

    // Navigation between screens.
    static void LoadAppScene(const std::string& sceneName);
    static void FinalLoadScene(const std::string& sceneName);
    virtual void OnSceneStarted(InterfaceScene* sceneInterface);
    bool ShouldFade();
    void StartFadeOut(const std::string& sceneName);
    void StartFadeIn();
    void OnFinishFadeIn(engine::Element* overlay);
    void OnFinishFadeOut(const std::string& sceneName, engine::Element* overlay);
    bool IsFading() const { return fadingIn || fadingOut; }
    void SetFadeInTemplate(engine::Template value) { fadeInTemplate = std::move(value); }
    void SetFadeOutTemplate(engine::Template value) { fadeOutTemplate = std::move(value); }

    // Hooks through which the framework asks the game what it is.
    virtual void GetShareInfo(const std::string& result, std::string& shareText, std::string& appName) = 0;
    virtual std::vector<AboutBlock> GetAppAboutBlocks() = 0;
    virtual std::string GetSceneToReturnFromAbout() = 0;
    std::string GetAppText(const std::string& id) override = 0;
    virtual void GetFeedbackInfo(std::string& idTextMainDescription) = 0;
    virtual std::string GetAppUrlPart() = 0;
    virtual int GetCurrentPrivacyPolicyVersion() = 0;
    virtual bool AllowExternalGallery() { return false; }
    virtual void OnBeforeLoadScene(const std::string& sceneName);
    virtual bool ShouldMakeVideoSimulations() { return false; }
    virtual bool HasBackgroundMusic() { return false; }
    virtual bool HasAmbientSounds() { return false; }
    virtual void OnFeedbackClickBack();
    virtual void OnUpdateDetected(const std::string& oldVersion, const std::string& newVersion);
    virtual void FirstTimeSpecificInitialization();
    virtual void ResolutionChanged();
    virtual bool ShouldShowFeedbackHeart();
    virtual std::vector<AppListEntry> GetAppList() { return {}; }
    virtual std::string GetAndroidPackageName() { return ""; }
    virtual std::string GetAppColor() = 0;
    virtual std::vector<SceneTransition> GetFadeSceneTransitions() { return {}; }
    virtual bool ShouldFadeInAllSceneTransitions() { return false; }
    // Off, except in a build for testers (ZELVI_DEBUG_LOG), where the about
    // screen offers to copy the log.
    bool IsDebugLogEnabled() override { return ZELVI_DEBUG_LOG != 0; }

protected:
    // The start-up sequence; OnStart runs it once.
    void FirstTimeInitialization();

private:
    bool showAskFeedback = true;
    QuorvelLanguage language{};
    std::string version;
    int numAppStarts = 0;
    int numExternalAddedSounds = 0;
    bool soundEnabled = true;
    float lastScreenWidth = 0;
    bool initialized = false;
    std::vector<std::string> debugLogLines;
    std::string sceneToReturnFromApps;
    std::string appRateLink = ZELVI_RATE_URL;
    engine::ComponentRef<InterfaceScene> currentInterfaceScene;
    StartCoverController* startCover = nullptr;
    bool firstTimeStartCover = true;
    std::shared_ptr<engine::Sprite> imageFeedback;
    const engine::Sprite* imageVideoBackground = nullptr;
    std::optional<SceneTransition> currentSceneTransition;
    std::vector<SceneTransition> fadeSceneTransitions;
    engine::Template fadeInTemplate;
    engine::Template fadeOutTemplate;
    bool fadingIn = false;
    bool fadingOut = false;
    bool destroyedAsDuplicate = false;
    // The log callback this object replaced, restored when it goes.
    engine::LogCallback previousLogCallback;
    bool ownsLogCallback = false;

    static QuorvelApp* _instance;
    static std::vector<std::pair<std::string, QuorvelLanguage>> availableLanguages;
};

}  // namespace zelvi
