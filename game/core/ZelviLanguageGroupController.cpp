#include "game/core/ZelviLanguageGroupController.h"

#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"

namespace zelvi {

std::string ZelviLanguageGroupController::GetLanguageLabel(QuorvelLanguage language) {
    std::string name = LanguageGroupController::GetLanguageLabel(language);
    // Only the language's stock set is counted: switching the application to
    // each language and rebuilding its repository, with every user card, twice
    // a row, gives the same number and took seconds with many user cards.
    const int cards = AppTextProvider::CountStockCards(language);
    const std::string word = TextProvider::GetTextForLanguage("CardsCounter", language);
    return name + " (" + std::to_string(cards) + " " + word + ")";
}

}  // namespace zelvi
