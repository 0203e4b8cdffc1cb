#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/text/QuorvelLanguage.h"

namespace zelvi {

// Placeholders of the catalogue texts, filled at lookup time:
//   {AppEmail}             the maker's contact address (a build setting)
//   {AppName}              the text of "AppName"
//   {StoreName}            TextProvider::storeName
//   {CompanyName}          the maker's name (a build setting)
//   {GamesPrivacyUrl}      the privacy page shown for game services (a build setting)
//   {StartDescription}     the text of "StartDescription"
//   {MAX_QUESTION_LENGTH}  and {MAX_ANSWER_LENGTH}: the user card limits
//   {0}                    the stock card count rounded for "TextBand2title"
//   {link:TEXT}            TextProvider::FormatLink of TEXT (placeholders inside are filled)
// Anything else in braces, such as the card placeholder {{CURRENT_PLAYER}},
// stays as written.
std::string ComposeCatalogueText(std::string_view key, std::string_view rawText, QuorvelLanguage language);

// The placeholder syntax alone: `valueOf` answers a name or nothing (the
// braces then stay as written); {link:...} is always formatted.
std::string ExpandCatalogueTemplate(
    std::string_view text, const std::function<std::optional<std::string>(std::string_view)>& valueOf);

// ((cards - 1) / 10) * 10: the "more than N questions" number, a round
// figure below the real count.
int RoundedStockCardCount(int cards);

}  // namespace zelvi
