#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/text/QuorvelLanguage.h"

namespace zelvi {

// The game's own layer of the text catalogue and the sentence pieces built
// around player names.
class AppTextProvider {
public:
    // The text of a game-layer key in the current language; "" for any key
    // the game layer does not have (framework keys included).
    static std::string GetAppSpecificText(const std::string& idText);
    static std::string GetAppSpecificTextForLanguage(const std::string& idText, QuorvelLanguage language);

    // Four sample player names for the current language.
    static std::vector<std::string> GetSamplePlayerNames();
    static std::vector<std::string> GetSamplePlayerNamesForLanguage(QuorvelLanguage language);

    // The pieces of each language around the names, names inserted as given.
    static std::string GetTurnText(const std::string& playerName);
    static std::string GetOtherTurnText(const std::string& currentPlayerName,
                                        const std::string& tripPlayerName);
    static std::string GetTheyChooseText(const std::string& tripPlayerName);

    // How many stock cards the game has in a language (the number the
    // "TextBand2title" caption rounds), as the counter set here answers: the
    // cards live in the model, above the texts, so the game sets a counter
    // that asks the card repository (ZelviApp::InstallTextSources). 0 while
    // none is set.
    static void SetStockCardCounter(std::function<int(QuorvelLanguage)> counter);
    static int CountStockCards(QuorvelLanguage language);
};

}  // namespace zelvi
