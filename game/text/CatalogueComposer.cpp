#include "game/text/CatalogueComposer.h"

#include "game/text/AppTextProvider.h"
#include "game/text/CardTextRules.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

constexpr std::string_view LINK_OPEN = "{link:";

// The privacy page the about screen points to for game services. The game
// uses none, so it points to the game's own policy page.
const char* const GAMES_PRIVACY_URL = ZELVI_PRIVACY_URL_PREFIX "zelvi";

// Japanese texts that break badly when the widget wraps them: lines are cut
// every 15 characters instead.
constexpr int JAPANESE_CHARS_PER_LINE = 15;

// The end of the {link:...} that opens at `start`, counting nested braces;
// npos when it is never closed.
size_t FindLinkEnd(std::string_view text, size_t start) {
    int depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            if (--depth == 0) return i;
        }
    }
    return std::string_view::npos;
}

// A text referring to another text ({AppName} inside "AppName") must not
// loop forever; nested references deeper than this stay as written.
thread_local int compositionDepth = 0;
constexpr int MAX_COMPOSITION_DEPTH = 3;

std::optional<std::string> ValueOf(std::string_view name, QuorvelLanguage language) {
    if (name == "AppEmail") return ZELVI_CONTACT_ADDRESS;
    if (name == "StoreName") return TextProvider::storeName;
    if (name == "CompanyName") return ZELVI_COMPANY_NAME;
    if (name == "GamesPrivacyUrl") return GAMES_PRIVACY_URL;
    if (name == "MAX_QUESTION_LENGTH") return std::to_string(CARD_MAX_QUESTION_LENGTH);
    if (name == "MAX_ANSWER_LENGTH") return std::to_string(CARD_MAX_ANSWER_LENGTH);
    if (name == "0") return std::to_string(RoundedStockCardCount(AppTextProvider::CountStockCards(language)));
    if (name == "AppName" || name == "StartDescription") {
        if (compositionDepth >= MAX_COMPOSITION_DEPTH) return std::nullopt;
        return AppTextProvider::GetAppSpecificTextForLanguage(std::string(name), language);
    }
    return std::nullopt;
}

}  // namespace

int RoundedStockCardCount(int cards) {
    return ((cards - 1) / 10) * 10;
}

std::string ExpandCatalogueTemplate(
    std::string_view text, const std::function<std::optional<std::string>(std::string_view)>& valueOf) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            size_t next = text.find('{', i);
            if (next == std::string_view::npos) next = text.size();
            result.append(text.substr(i, next - i));
            i = next;
            continue;
        }
        if (text.substr(i).starts_with(LINK_OPEN)) {
            size_t end = FindLinkEnd(text, i);
            if (end != std::string_view::npos) {
                std::string_view inner = text.substr(i + LINK_OPEN.size(), end - i - LINK_OPEN.size());
                result += TextProvider::FormatLink(ExpandCatalogueTemplate(inner, valueOf));
                i = end + 1;
                continue;
            }
        }
        size_t close = text.find('}', i + 1);
        if (close != std::string_view::npos) {
            std::string_view name = text.substr(i + 1, close - i - 1);
            if (name.find('{') == std::string_view::npos) {
                if (std::optional<std::string> value = valueOf(name)) {
                    result += *value;
                    i = close + 1;
                    continue;
                }
            }
        }
        result += '{';
        ++i;
    }
    return result;
}

std::string ComposeCatalogueText(std::string_view key, std::string_view rawText, QuorvelLanguage language) {
    std::string text;
    if (rawText.find('{') == std::string_view::npos) {
        text = rawText;
    } else {
        ++compositionDepth;
        text = ExpandCatalogueTemplate(rawText,
                                       [language](std::string_view name) { return ValueOf(name, language); });
        --compositionDepth;
    }
    // Only the Japanese wording is cut; an English fall-back wraps normally.
    if (language == QuorvelLanguage::Japanese &&
        (key == "FeedbackContactDesc" || key == "FeedbackRateDesc") &&
        TextCatalogue::Embedded().HasOwnText(key, language)) {
        text = QuorvelTools::FormatChineseOrJapaneseText(text, JAPANESE_CHARS_PER_LINE);
    }
    return text;
}

}  // namespace zelvi
