/*
 * Looks up the game layer of the embedded catalogue, fills its placeholders and builds sentences
 * around player names. GetAppSpecificText and GetSamplePlayerNames pass the current language to
 * their ForLanguage variants. Lookup and composing call each other: ComposeCatalogueText comes
 * back here for {AppName}, {StartDescription} and, through CountStockCards, {0}. The stock card
 * counter is the one piece of state, shared by its setter and CountStockCards.
 */
#include "game/text/AppTextProvider.h"

#include "game/text/CatalogueComposer.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

std::function<int(QuorvelLanguage)>& StockCardCounter() {
    static std::function<int(QuorvelLanguage)> counter;
    return counter;
}

}  // namespace

std::string AppTextProvider::GetAppSpecificText(const std::string& idText) {
    return GetAppSpecificTextForLanguage(idText, TextProvider::GetCurrentLanguage());
}

std::string AppTextProvider::GetAppSpecificTextForLanguage(const std::string& idText,
                                                           QuorvelLanguage language) {
    const std::string* text = TextCatalogue::Embedded().FindText(idText, CatalogueLayer::Game, language);
    if (text == nullptr) return "";
    return ComposeCatalogueText(idText, *text, language);
}

std::vector<std::string> AppTextProvider::GetSamplePlayerNames() {
    return GetSamplePlayerNamesForLanguage(TextProvider::GetCurrentLanguage());
}

std::vector<std::string> AppTextProvider::GetSamplePlayerNamesForLanguage(QuorvelLanguage language) {
    switch (language) {
        case QuorvelLanguage::French:
            return {"Alice", "Bastien", "Claire", "Damien"};
        case QuorvelLanguage::Italian:
            return {"Angela", "Bruno", "Cesare", "Diana"};
        case QuorvelLanguage::Polish:
            return {"Alicja", "Kacper", "Hanna", "Szymon"};
        case QuorvelLanguage::Portuguese:
            return {"Andreia", "Branca", "Carlinhos", "Danilo"};
        case QuorvelLanguage::Russian:
            return {"Анна", "Валентин", "Мария", "Александр"};
        case QuorvelLanguage::Spanish:
            return {"Alicia", "Bernardo", "Carlos", "Diana"};
        case QuorvelLanguage::Turkish:
            return {"Ahmet", "Berat", "Azra", "Defne"};
        case QuorvelLanguage::Ukrainian:
            return {"Антон", "Хелен", "Ларри", "Марта"};
        // Languages without a list of their own, Japanese among them, get these names.
        default:
            return {"Alice", "Bob", "Carl", "Diana"};
    }
}

std::string AppTextProvider::GetTurnText(const std::string& playerName) {
    // No space is added around the name, so the catalogue pieces have to carry any they need.
    return TextProvider::GetText("TurnOfPre") + playerName + TextProvider::GetText("TurnOfPost");
}

std::string AppTextProvider::GetOtherTurnText(const std::string& currentPlayerName,
                                              const std::string& tripPlayerName) {
    // The order is fixed: in each language the current player is named before the trip player.
    return TextProvider::GetText("OtherTurnPre") + currentPlayerName + TextProvider::GetText("OtherTurnMid") +
           tripPlayerName + TextProvider::GetText("OtherTurnPost");
}

std::string AppTextProvider::GetTheyChooseText(const std::string& tripPlayerName) {
    return TextProvider::GetText("TheyChoosePre") + tripPlayerName + TextProvider::GetText("TheyChoosePost");
}

void AppTextProvider::SetStockCardCounter(std::function<int(QuorvelLanguage)> counter) {
    StockCardCounter() = std::move(counter);
}

int AppTextProvider::CountStockCards(QuorvelLanguage language) {
    // Calling an empty std::function would throw, hence the test. With no counter the 0 also
    // survives rounding: ((0 - 1) / 10) * 10 is 0.
    if (const auto& counter = StockCardCounter()) return counter(language);
    return 0;
}

}  // namespace zelvi
