#include "game/core/ZelviApp.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Element.h"
#include "game/core/MessageBoxController.h"
#include "game/model/MatchSettings.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/text/AboutBlock.h"
#include "game/text/AppTextProvider.h"
#include "game/text/LicenceTexts.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

constexpr int DEFAULT_ROUNDS = 3;

}  // namespace

// Answers the model's questions with the application's state.
class ZelviApp::CurrentState : public GameState {
public:
    explicit CurrentState(const ZelviApp& owner) : app(owner) {}
    bool GetStockCardsSelected() const override { return app.GetStockCardsSelected(); }
    UserCardGroupManager* GetUserCardGroupManager() const override { return app.GetUserCardGroupManager(); }
    Repository* GetRepository() const override { return app.GetRepository(); }
    RemainingCardsInfo* GetRemainingCardsInfo() const override { return app.GetRemainingCardsInfo(); }
    MatchSettings* GetMatchSettings() const override { return app.GetMatchSettings(); }

private:
    const ZelviApp& app;
};

ZelviApp::ZelviApp() {
    InstallTextSources();
}

void ZelviApp::InstallTextSources() {
    // The stock set a repository of the language is built from: exactly the
    // stock cards a match of that language deals from.
    AppTextProvider::SetStockCardCounter(&Repository::CountStockCards);
}

ZelviApp::~ZelviApp() = default;

ZelviApp* ZelviApp::Instance() {
    return dynamic_cast<ZelviApp*>(QuorvelApp::Instance());
}

std::unique_ptr<engine::Element> ZelviApp::CreateForTesting() {
    auto element = std::make_unique<engine::Element>("ZelviApp");
    // Adding the component runs its creation step (no build scope is open
    // here); the start step is run by hand since no frame loop will.
    ZelviApp* app = element->AddComponent<ZelviApp>();
    app->OnStart();
    return element;
}

void ZelviApp::OnCreate() {
    QuorvelApp::OnCreate();
    if (!IsDestroyedAsDuplicate()) gameState = std::make_unique<CurrentState>(*this);
}

void ZelviApp::OnStart() {
    QuorvelApp::OnStart();
}

void ZelviApp::OnUpdate() {
    QuorvelApp::OnUpdate();
}

void ZelviApp::SetMatchSettings(std::unique_ptr<MatchSettings> value) {
    matchSettings = std::move(value);
}

void ZelviApp::SetMatchSettings(const MatchSettings& value) {
    matchSettings = std::make_unique<MatchSettings>(value);
}

void ZelviApp::SetStockCardsSelected(bool value) {
    stockCardsSelected = value;
    engine::PreferenceStore::Instance().SetString(ROUTE_STOCKCARDSSELECTED, value ? YES : NO);
}

void ZelviApp::InitializeRepository() {
    if (repository) repository->Initialize(GetLanguage());
    if (userCardsChangedSinceRepository && repository && remainingCardsInfo) {
        userCardsChangedSinceRepository = false;
        remainingCardsInfo->Reset();
    }
}

void ZelviApp::SetSelectedCardSetIsDirty() {
    if (remainingCardsInfo) remainingCardsInfo->Reset();
}

void ZelviApp::ResetRotationForChangedUserCards() {
    userCardsChangedSinceRepository = true;
    if (remainingCardsInfo) remainingCardsInfo->Reset();
}

void ZelviApp::ShowMessageBox(const std::string& text, engine::Element* transformParent) {
    if (!messageBoxTemplate || transformParent == nullptr) return;
    engine::Element* box = engine::Instantiate(messageBoxTemplate, *transformParent);
    if (box == nullptr) return;
    if (auto* controller = box->GetComponentInChildren<MessageBoxController>(true))
        controller->InitializeAccept(text);
}

void ZelviApp::ShowMessageBox(const std::string& text, engine::Element* transformParent,
                              std::function<void()> onAccept) {
    if (!messageBoxTemplate || transformParent == nullptr) return;
    engine::Element* box = engine::Instantiate(messageBoxTemplate, *transformParent);
    if (box == nullptr) return;
    if (auto* controller = box->GetComponentInChildren<MessageBoxController>(true)) {
        controller->InitializeAcceptCancel(text, std::move(onAccept));
    }
}

void ZelviApp::GetShareInfo(const std::string&, std::string& shareText, std::string& appName) {
    shareText = "";
    appName = "";
}

std::vector<AboutBlock> ZelviApp::GetAppAboutBlocks() {
    // The fonts the game draws with, each with its licence: Comfortaa for
    // the titles and big numbers, Roboto for the Latin, Greek and Cyrillic
    // texts, Noto for every other script and the emoji, DejaVu where a face
    // lacks a character.
    using T = TextProvider;
    const std::vector<AboutBlock> extra{
        AboutBlock(T::GetText("AboutContentRoboto"),
                   T::GetApache20LicenseText(LicenceTexts::GetCreditCopyright("roboto")), ""),
        AboutBlock(T::GetText("AboutContentComfortaa"), LicenceTexts::GetCreditText("comfortaa"), ""),
        AboutBlock(T::GetText("AboutContentNoto"), LicenceTexts::GetCreditText("noto"), ""),
        AboutBlock(T::GetText("AboutContentNotoCjk"), LicenceTexts::GetCreditText("noto-cjk"), ""),
        AboutBlock(T::GetText("AboutContentNotoEmoji"), LicenceTexts::GetCreditText("noto-emoji", "fonts/*"),
                   ""),
        AboutBlock(T::GetText("AboutContentDejaVu"), LicenceTexts::GetCreditText("dejavu"), "")};
    return TextProvider::GetAboutBlocks(TextProvider::GetText("AppName"),
                                        TextProvider::GetText("AboutThanks"), extra);
}

std::string ZelviApp::GetAppText(const std::string& id) {
    return AppTextProvider::GetAppSpecificText(id);
}

void ZelviApp::OnUpdateDetected(const std::string&, const std::string&) {
    RemainingCardsInfo::Clear();
}

void ZelviApp::FirstTimeSpecificInitialization() {
    QuorvelApp::FirstTimeSpecificInitialization();
    auto& store = engine::PreferenceStore::Instance();
    stockCardsSelected = store.GetString(ROUTE_STOCKCARDSSELECTED, YES) == YES;

    // Groups first: the repository takes the selected user cards from them.
    userCardGroupManager = std::make_unique<UserCardGroupManager>();
    userCardGroupManager->LoadGroups();

    repository = std::make_unique<Repository>();
    InitializeRepository();

    // The repository must exist first: loading drops identifiers it does not know.
    remainingCardsInfo = std::make_unique<RemainingCardsInfo>();
    remainingCardsInfo->LoadFromPreferences(*repository);

    matchSettings = std::make_unique<MatchSettings>(std::vector<Player>{}, DEFAULT_ROUNDS);
    matchSettings->Load();

    store.DeleteKey(ROUTE_OBSOLETE_USEDCARDSINFO);
}

}  // namespace zelvi
