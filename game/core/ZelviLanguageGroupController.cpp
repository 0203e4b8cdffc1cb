#include "game/core/ZelviLanguageGroupController.h"

#include "game/core/ZelviApp.h"
#include "game/model/Repository.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"

namespace zelvi {

std::string ZelviLanguageGroupController::GetLanguageLabel(QuorvelLanguage language) {
    std::string name = LanguageGroupController::GetLanguageLabel(language);
    int cards = 0;
    std::string word;
    ZelviApp* app = ZelviApp::Instance();
    if (app != nullptr) {
        QuorvelLanguage previous = app->GetLanguage();
        app->SetLanguage(language);
        app->InitializeRepository();
        cards = app->GetRepository() != nullptr ? app->GetRepository()->GetTotalNumberOfStockCards() : 0;
        word = TextProvider::GetText("CardsCounter");
        app->SetLanguage(previous);
        app->InitializeRepository();
    } else {
        // Without the game's application object (tools, tests) a repository
        // of the language is counted.
        cards = AppTextProvider::CountStockCards(language);
        word = TextProvider::GetTextForLanguage("CardsCounter", language);
    }
    return name + " (" + std::to_string(cards) + " " + word + ")";
}

}  // namespace zelvi
