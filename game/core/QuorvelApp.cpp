/*
 * Keeps the program's settings, languages, log and screen changes in one object that outlives the
 * screens. OnCreate makes the first object the shared one, and OnStart then loads the settings
 * from the preference store, with the list of languages built before the current one is chosen. A
 * change of screen goes from LoadAppScene, through a fade-out when one applies, to FinalLoadScene;
 * the new screen then reports to OnSceneStarted, which may fade in and ends the transition.
 * Setters of persisted settings update both the member and the store, so the two stay in step.
 */
#include "game/core/QuorvelApp.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontCollection.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AppFeatures.h"
#include "game/core/InterfaceSceneServices.h"
#include "game/core/SimulatorLink.h"
#include "game/core/SoundService.h"
#include "game/core/StartCoverController.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/tools/QuorvelTools.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

QuorvelApp* QuorvelApp::_instance = nullptr;
std::vector<std::pair<std::string, QuorvelLanguage>> QuorvelApp::availableLanguages;

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// Switches are stored as text. Reading compares with YES, so a stored value other than "yes"
// counts as off, while a missing one takes the default YES.
const char* YesNo(bool value) {
    return value ? QuorvelApp::YES : QuorvelApp::NO;
}

}  // namespace

QuorvelApp::QuorvelApp() : language(QuorvelLanguage::English) {}

QuorvelApp::~QuorvelApp() {
    // A duplicate left OnCreate before it replaced the callback, so it has none to restore. The
    // callback of the first object captures this, and leaving it in place would let later log
    // lines reach a destroyed object.
    if (ownsLogCallback) engine::SetLogCallback(std::move(previousLogCallback));
    if (_instance == this) {
        _instance = nullptr;
        if (TextHost::Current() == this) TextHost::SetCurrent(nullptr);
    }
}

QuorvelApp* QuorvelApp::Instance() {
    return _instance;
}

// ---- engine steps ----

void QuorvelApp::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        // A later scene brought its own copy of the application object; the
        // first one stays the only one.
        destroyedAsDuplicate = true;
        if (GetElement() != nullptr) GetElement()->Destroy();
        return;
    }
    _instance = this;
    TextHost::SetCurrent(this);
    // Every line of the program's log also lands in the in-memory log that
    // the about screen copies.
    previousLogCallback =
        engine::SetLogCallback([this](engine::LogLevel, const std::string& line) { AddLineToLog(line); });
    ownsLogCallback = true;
    AddLineToLog("QuorvelApp created");
    if (GetElement() != nullptr) GetElement()->DontDestroyOnLoad();
    if (startCover != nullptr) startCover->Show();
}

void QuorvelApp::OnStart() {
    if (destroyedAsDuplicate || initialized) return;
    FirstTimeInitialization();
    initialized = true;
}

void QuorvelApp::OnUpdate() {
    if (destroyedAsDuplicate) return;
    const float width = engine::Platform::Current().GetScreenWidth();
    // Only the width is compared, so a change of height alone is not reported.
    // FirstTimeInitialization stores the width too, which keeps the first frame after it from
    // counting as a change.
    if (width != lastScreenWidth) {
        ResolutionChanged();
        lastScreenWidth = width;
    }
}

void QuorvelApp::FirstTimeInitialization() {
    engine::Platform& platform = engine::Platform::Current();
    const std::string currentVersion = platform.GetVersion();
    const std::string storedVersion = Store().GetString(ROUTE_MISC_VERSION, "");
    // An empty stored version means a first start, not an update. The hook runs before SetVersion
    // overwrites the old version, and before the languages and other settings are loaded, so an
    // override cannot rely on those yet.
    if (!storedVersion.empty() && storedVersion != currentVersion)
        OnUpdateDetected(storedVersion, currentVersion);
    SetVersion(currentVersion);

    std::unique_ptr<AppFeatures> features = QuorvelTools::CreateSpecificAppFeatures();
    // The list has to exist before the language is chosen, since the choice asks
    // IsLanguageSupported, which is false for everything while the list is empty.
    InitializeLanguages(features ? features->GetAvailableLanguages() : std::vector<QuorvelLanguage>{});
    SetLanguage(GetCurrentLanguageFromSettings());

    soundEnabled = Store().GetString(ROUTE_SETTINGS_SOUND, YES) == YES;
    // The stored count is of earlier starts; this start is added below, so 4 becomes 5, a negative
    // value restarts at 1 and the highest int stays as it is.
    numAppStarts = Store().GetInt(ROUTE_MISC_NUMAPPSTARTS, 0);
    showAskFeedback = Store().GetString(ROUTE_MISC_SHOWASKFEEDBACK, YES) == YES;
    numExternalAddedSounds = Store().GetInt(ROUTE_MISC_NUMEXTERNALADDEDSOUNDS, 0);

    lastScreenWidth = platform.GetScreenWidth();
    // A damaged counter at the top of the int range would overflow.
    SetNumAppStarts(numAppStarts < 0 ? 1
                                     : (numAppStarts == std::numeric_limits<int>::max() ? numAppStarts
                                                                                        : numAppStarts + 1));

    // The audio manager, when the first scene carries one.
    if (SoundService* audio = SoundService::Current()) {
        audio->InitializeAudio();
        audio->RegisterSoundsFromExternalGallery();
    }

    FirstTimeSpecificInitialization();

    // This object is not const here, so the call picks the virtual hook that lists the game's
    // transitions, not the const getter that returns fadeSceneTransitions itself.
    fadeSceneTransitions = GetFadeSceneTransitions();

    // With video captures asked for, one capture per available language is
    // queued on the capture simulator. The game asks for none
    // (ShouldMakeVideoSimulations is false); without capture switched on
    // there is no simulator to queue them on.
    if (ShouldMakeVideoSimulations()) {
        if (SimulatorLink* simulator = SimulatorLink::Current())
            simulator->QueueVideoSimulations(GetAvailableLanguageCodes());
        else
            AddLineToLog("Video captures asked for, but no capture simulator exists");
    }
}

// ---- persisted settings ----

void QuorvelApp::SetLanguage(QuorvelLanguage value) {
    language = value;
    // Han characters take the shapes of the interface language.
    engine::FontCollection::Get().SetLanguage(QuorvelLanguageTools::GetPListLanguageCode(value));
    WriteLanguageToPreferences(QuorvelLanguageTools::LanguageToString(value, "en"));
}

void QuorvelApp::SetVersion(const std::string& value) {
    version = value;
    Store().SetString(ROUTE_MISC_VERSION, value);
}

void QuorvelApp::SetNumAppStarts(int value) {
    numAppStarts = value;
    Store().SetInt(ROUTE_MISC_NUMAPPSTARTS, value);
}

void QuorvelApp::SetNumExternalAddedSounds(int value) {
    numExternalAddedSounds = value;
    Store().SetInt(ROUTE_MISC_NUMEXTERNALADDEDSOUNDS, value);
}

void QuorvelApp::SetShowAskFeedback(bool value) {
    showAskFeedback = value;
    Store().SetString(ROUTE_MISC_SHOWASKFEEDBACK, YesNo(value));
}

void QuorvelApp::SetSoundEnabled(bool value) {
    Store().SetString(ROUTE_SETTINGS_SOUND, YesNo(value));
    soundEnabled = value;
}

const SceneTransition* QuorvelApp::GetCurrentSceneTransition() const {
    return currentSceneTransition ? &*currentSceneTransition : nullptr;
}

// ---- languages ----

const std::vector<std::pair<std::string, QuorvelLanguage>>& QuorvelApp::GetAvailableLanguages() {
    return availableLanguages;
}

std::vector<QuorvelLanguage> QuorvelApp::GetAvailableLanguageCodes() {
    std::vector<QuorvelLanguage> languages;
    languages.reserve(availableLanguages.size());
    for (const auto& entry : availableLanguages) languages.push_back(entry.second);
    return languages;
}

bool QuorvelApp::IsLanguageSupported(QuorvelLanguage language) {
    return std::any_of(availableLanguages.begin(), availableLanguages.end(),
                       [&](const auto& entry) { return entry.second == language; });
}

// Builds the new list aside and then replaces the old one, so a second call does not append. The
// order given is kept, and duplicates are not removed.
void QuorvelApp::InitializeLanguages(const std::vector<QuorvelLanguage>& languages) {
    std::vector<std::pair<std::string, QuorvelLanguage>> list;
    list.reserve(languages.size());
    for (QuorvelLanguage language : languages) {
        list.emplace_back(QuorvelLanguageTools::LanguageToString(language, "en"), language);
    }
    availableLanguages = std::move(list);
}

QuorvelLanguage QuorvelApp::GetCurrentLanguageFromSettings() {
    return GetLanguageFromSettings();
}

QuorvelLanguage QuorvelApp::GetLanguageFromSettings() {
    // Stays empty when the key is missing, which lets the chooser tell a first start from a stored
    // code that is blank.
    std::optional<std::string> stored;
    // A value of the wrong type reads as "", which gives English.
    if (Store().HasKey(ROUTE_SETTINGS_LANGUAGE)) stored = Store().GetString(ROUTE_SETTINGS_LANGUAGE, "");
    engine::Platform& platform = engine::Platform::Current();
    const DeviceLanguage device = QuorvelLanguageTools::DeviceLanguageFromLocale(platform.GetSystemLocale());
    const StartupLanguageChoice choice = QuorvelLanguageTools::ChooseStartupLanguage(
        stored, device,
        [&platform] {
            return QuorvelLanguageTools::ExtendedLanguageFromCode(platform.GetExtendedSystemLanguage());
        },
        [](QuorvelLanguage l) { return IsLanguageSupported(l); });
    if (choice.codeToStore) WriteLanguageToPreferences(*choice.codeToStore);
    return choice.language;
}

void QuorvelApp::WriteLanguageToPreferences(const std::string& languageString) {
    Store().SetString(ROUTE_SETTINGS_LANGUAGE, languageString);
}

// ---- start cover ----

void QuorvelApp::ManageStartCover(std::function<void(StartCoverController*)> callback) {
    // The first call hands the callback to the cover; each later call just hides the cover and
    // drops its callback.
    if (firstTimeStartCover) {
        InitializeStartCover([callback = std::move(callback)](StartCoverController* cover) {
            if (callback) callback(cover);
        });
        firstTimeStartCover = false;
    } else {
        HideStartCover();
    }
}

void QuorvelApp::InitializeStartCover(std::function<void(StartCoverController*)> callback) {
    // Without a cover nothing is handed over and the callback never runs.
    if (startCover == nullptr) return;
    // The local copy ties the callback to the cover it was registered on, even if SetStartCover
    // changes the member before it runs.
    StartCoverController* cover = startCover;
    cover->InitializeCallback([cover, callback = std::move(callback)] {
        if (callback) callback(cover);
    });
}

void QuorvelApp::HideStartCover() {
    if (startCover != nullptr) startCover->Hide();
}

// ---- scenes the framework opens ----

void QuorvelApp::LoadFeedbackScene() {
    LoadAppScene(FEEDBACK_SCENE_NAME);
}

void QuorvelApp::LoadKnowOurAppsScene(const std::string& sceneToReturn) {
    sceneToReturnFromApps = sceneToReturn;
    LoadAppScene(APPS_SCENE_NAME);
}

std::string QuorvelApp::GetAppShareLink() {
    const std::string package = GetAndroidPackageName();
    if (package.empty()) return "";
    return std::string(ZELVI_STORE_URL_PREFIX) + package;
}

std::string QuorvelApp::GetAppRateLink() {
    return appRateLink;
}

// ---- log ----

void QuorvelApp::AddLineToLog(const std::string& message) {
    // Drops a tenth at once: at 5000 lines the oldest 500 go and 4500 stay. Erasing at the front
    // of a vector moves all the lines behind, so removing one for each new line would repeat that
    // move every time.
    if (debugLogLines.size() >= MAX_DEBUG_LOG_LINES) {
        debugLogLines.erase(debugLogLines.begin(),
                            debugLogLines.begin() + static_cast<std::ptrdiff_t>(MAX_DEBUG_LOG_LINES / 10));
    }
    debugLogLines.push_back(message);
}

std::string QuorvelApp::GetLogContents() const {
    std::string contents;
    for (size_t i = 0; i < debugLogLines.size(); ++i) {
        if (i > 0) contents += "\r\n";
        contents += debugLogLines[i];
    }
    return contents;
}

// ---- navigation ----

void QuorvelApp::LoadAppScene(const std::string& sceneName) {
    QuorvelApp* app = Instance();
    if (app == nullptr) {
        FinalLoadScene(sceneName);
        return;
    }
    engine::SceneManager* manager = engine::SceneManager::Instance();
    // Recorded before ShouldFade, which compares this transition with the ones that fade. It stays
    // set until OnSceneStarted, where the fade-in asks the same question.
    app->currentSceneTransition = SceneTransition(manager ? manager->GetActiveSceneName() : "", sceneName);
    // A fade needs a screen to lie over and a template to make it from; if either is missing the
    // scene changes at once.
    if (app->ShouldFade() && app->GetCurrentInterfaceScene() != nullptr && app->fadeOutTemplate) {
        app->StartFadeOut(sceneName);
    } else {
        FinalLoadScene(sceneName);
    }
}

void QuorvelApp::FinalLoadScene(const std::string& sceneName) {
    if (QuorvelApp* app = Instance()) app->OnBeforeLoadScene(sceneName);
    if (!engine::SceneManager::LoadScene(sceneName)) {
        engine::LogError("Cannot load scene " + sceneName);
    }
}

void QuorvelApp::OnSceneStarted(InterfaceScene* sceneInterface) {
    currentInterfaceScene = sceneInterface;
    if (fadeInTemplate && ShouldFade()) StartFadeIn();
    // Cleared only after ShouldFade has read it; clearing it earlier would leave the fade-in with
    // no transition to match.
    currentSceneTransition.reset();
    if (ClickCorrector* corrector = ClickCorrector::Instance()) corrector->Initialize();
    // Last: a running capture hears of every screen that started. Only a
    // simulator of a run started with capture switched on is linked here.
    if (SimulatorLink* simulator = SimulatorLink::Current()) simulator->OnSceneLoaded(sceneInterface);
}

bool QuorvelApp::ShouldFade() {
    if (ShouldFadeInAllSceneTransitions()) return true;
    const SceneTransition* transition = GetCurrentSceneTransition();
    return std::any_of(fadeSceneTransitions.begin(), fadeSceneTransitions.end(),
                       [&](const SceneTransition& t) { return t.Matches(transition); });
}

namespace {

// Places an overlay from the template under the screen's canvas and calls
// onFinished(root) when its animation ends, or at once when the overlay
// cannot play (no canvas, nothing made, no animation controller).
void PlayOverlay(const engine::Template& overlayTemplate, InterfaceScene* screen,
                 const std::function<void(engine::Element*)>& onFinished) {
    engine::Element* parent = screen != nullptr ? screen->GetMainCanvasElement() : nullptr;
    if (parent == nullptr && screen != nullptr) parent = screen->GetElement();
    engine::Element* overlay = parent != nullptr ? engine::Instantiate(overlayTemplate, *parent) : nullptr;
    auto* controller =
        overlay != nullptr ? overlay->GetComponentInChildren<QuorvelAnimationController>(true) : nullptr;
    // Finishing here matters for a fade-out: the next scene is loaded from onFinished, so
    // returning without the call would leave the program on the old screen.
    if (controller == nullptr) {
        onFinished(overlay);
        return;
    }
    // onFinished refers to a temporary of the caller, so the lambda copies it to still have it
    // when the animation ends.
    controller->InitializeAnimation([overlay, onFinished](engine::Element*) { onFinished(overlay); });
}

}  // namespace

void QuorvelApp::StartFadeOut(const std::string& sceneName) {
    // Set before PlayOverlay, which can finish at once and clear the flag; set afterwards, it
    // would stay true and IsFading would keep reporting a fade.
    fadingOut = true;
    PlayOverlay(fadeOutTemplate, GetCurrentInterfaceScene(),
                [this, sceneName](engine::Element* overlay) { OnFinishFadeOut(sceneName, overlay); });
}

void QuorvelApp::StartFadeIn() {
    fadingIn = true;
    PlayOverlay(fadeInTemplate, GetCurrentInterfaceScene(),
                [this](engine::Element* overlay) { OnFinishFadeIn(overlay); });
}

void QuorvelApp::OnFinishFadeIn(engine::Element* overlay) {
    fadingIn = false;
    // Unlike after a fade-out, the screen underneath stays, so the overlay has to be removed or it
    // would remain on top of it.
    if (overlay != nullptr) overlay->Destroy();
}

void QuorvelApp::OnFinishFadeOut(const std::string& sceneName, engine::Element* overlay) {
    // The overlay goes with the scene it covers.
    (void)overlay;
    fadingOut = false;
    FinalLoadScene(sceneName);
}

// ---- hooks with framework answers ----

void QuorvelApp::OnBeforeLoadScene(const std::string&) {}

void QuorvelApp::OnFeedbackClickBack() {
    LoadAppScene(START_SCENE_NAME);
}

void QuorvelApp::OnUpdateDetected(const std::string&, const std::string&) {}

void QuorvelApp::FirstTimeSpecificInitialization() {}

void QuorvelApp::ResolutionChanged() {
    if (InterfaceScene* screen = GetCurrentInterfaceScene()) screen->OnSceneResolutionChanged();
}

bool QuorvelApp::ShouldShowFeedbackHeart() {
    // numAppStarts already includes the current start, so the first start that passes is the
    // fifth: 4 > 4 is false, 5 > 4 is true.
    return showAskFeedback && numAppStarts > 4;
}

}  // namespace zelvi
