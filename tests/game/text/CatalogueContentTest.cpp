// Checks the translated interface texts in game/text/catalogue/<code>.tsv
// against the list of which languages carry a text of their own for each key.
// The files are parsed here directly, so a fault in a translation file shows
// up as a readable message naming the file, the line and the key.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/EmbeddedFiles.h"

namespace {

// Every language that has a code, in the order of the language enumeration.
const std::vector<std::string> kCodes = {"bn", "bg", "ca", "zhHans", "zhHant", "hr", "cs", "nl", "fr", "de",
                                         "el", "hi", "hu", "id",     "it",     "ja", "ko", "no", "pl", "pt",
                                         "ro", "ru", "sr", "sk",     "es",     "th", "tr", "uk", "vi"};

// The languages the group word "game" stands for in the rules below. Adding a code here makes each
// rule that uses the word demand a text in that language's file.
const std::vector<std::string> kGame = {"fr", "it", "pl", "pt", "ru", "es", "tr", "uk"};
// The game languages without Polish and Turkish, for rules where those two differ from the rest,
// mostly by writing an empty text.
const std::vector<std::string> kSix = {"fr", "it", "pt", "ru", "es", "uk"};

// One row of the expectations. A language outside "own" must leave the key out of its file and
// falls back to English. A language in "empty" must also be in "own": its line is present but has
// nothing after the TAB. For "MatchConfigNumCardsPre", "game" with "tr" means eight files carry
// the key and the Turkish one leaves the text blank.
struct KeyRule {
    const char* key;
    // Languages with a text of their own: "none", "all", "game", "six",
    // "all but <codes>", or a list of codes separated by spaces.
    const char* own;
    // Languages among those whose own text is the empty text.
    const char* empty;
    // Placeholders and markup of the English text that every own text keeps.
    // "{link:}" stands for a link span with any (translated) link text.
    std::vector<std::string> tokens;
};

// Which languages write their own text for which key. Keys whose texts are
// settings, names or composed only from other entries have "none".
const std::vector<KeyRule> kRules = {
    // Framework texts shared by every application.
    {"AboutConflict", "ru es", "", {}},
    {"AboutContentGooglePlayGames", "none", "", {}},
    {"AboutContentComfortaa", "ru", "", {}},
    {"AboutContentDejaVu", "ru", "", {}},
    {"AboutContentFontconfig", "ru", "", {}},
    {"AboutContentFreeType", "ru", "", {}},
    {"AboutContentHarfBuzz", "ru", "", {}},
    {"AboutContentLibThai", "ru", "", {}},
    {"AboutContentLibsndfile", "ru", "", {}},
    {"AboutContentNoto", "ru", "", {}},
    {"AboutContentNotoCjk", "ru", "", {}},
    {"AboutContentNotoEmoji", "ru", "", {}},
    {"AboutContentOpenAlSoft", "ru", "", {}},
    {"AboutContentSdl", "ru", "", {}},
    {"AboutContentSdlImage", "ru", "", {}},
    {"AboutContentSqlite", "ru", "", {}},
    {"AboutContentNativeSharePlugin", "none", "", {}},
    {"AboutContentOpenSans", "ru", "", {}},
    {"AboutContentRoboto", "ru", "", {}},
    {"AboutContentSarabun", "ru", "", {}},
    {"AboutContentUiExtensions", "none", "", {}},
    {"AboutCopyright", "none", "", {}},
    {"AboutGpgs", "es", "", {"{link:}", "{GamesPrivacyUrl}"}},
    {"AboutGpgsActualUrl", "none", "", {}},
    {"AboutHelpUs", "all", "", {"{AppEmail}"}},
    {"AboutPrivacy", "ja ru es", "", {}},
    {"AboutThisAppUses", "all but bn cs hi id th", "", {}},
    {"AboutTitle", "all", "", {}},
    {"AboutViewDetails", "ru", "", {}},
    {"AboutWarranty", "ja ru es", "", {}},
    {"AppDescZelvi", "pt es uk", "", {}},
    {"AppEmail", "none", "", {}},
    {"AppFeedbackSubject", "all", "", {"{AppName}"}},
    {"AppNameZelvi", "pt es uk", "", {}},
    {"ColorStock", "bn bg ca zhHans hi id ja ko pl ru sr sk es th tr uk", "", {}},
    {"ColorUser", "all but hr el vi", "", {}},
    {"CopyLogToClipboard", "es", "", {"{link:}"}},
    {"ErrorBadFormat", "bn bg ca zhHans cs nl fr de id it ja no pl pt ro ru sr sk es tr uk", "", {}},
    {"FeedbackContact", "all", "", {}},
    {"FeedbackContactDesc", "all", "", {}},
    {"FeedbackRate", "all", "", {}},
    {"FeedbackRateDesc", "all", "", {}},
    {"IosToastTitle", "none", "", {}},
    {"LogCopiedToClipboard", "ja es", "", {}},
    {"No", "all but ca it es", "", {}},
    {"SettingsLanguage", "all but fr", "", {}},
    {"SettingsTitle", "all", "", {}},
    {"Share", "all but nl no sr sk th", "", {}},
    {"SoundStock", "bn bg ca zhHans hi id ja ko pl ru sr sk es th tr uk", "", {}},
    {"SoundUser", "all but hr el vi", "", {}},
    {"SoundUserAdd", "all but hr el hu vi", "", {}},
    {"StoreName", "none", "", {}},
    {"Yes", "all", "", {}},
    // The game's own texts.
    {"AboutThanks", "fr it pl pt ru tr uk", "", {}},
    {"AppName", "none", "", {}},
    {"CardsCounter", "game", "", {}},
    {"ConfirmAccept", "game", "", {}},
    {"ConfirmCancel", "game", "", {}},
    {"ConfirmSure", "game", "", {}},
    {"Continue", "game", "", {}},
    {"EditCardAnswers", "game", "", {}},
    {"EditCardDescription", "game", "", {"@@"}},
    {"EditCardErrorAnswerCurrentPlayer", "game", "", {"{{CURRENT_PLAYER}}"}},
    {"EditCardErrorAnswerTooLong", "game", "", {"{MAX_ANSWER_LENGTH}"}},
    {"EditCardErrorAnswerTooManyWildcards", "game", "", {"@@"}},
    {"EditCardErrorEmptyQuestion", "game", "", {}},
    {"EditCardErrorQuestionCurrentPlayer", "it pt ru es uk fr pl tr", "fr", {"{{CURRENT_PLAYER}}"}},
    {"EditCardErrorQuestionPlayer", "game", "", {"@@"}},
    {"EditCardErrorQuestionTooLong", "game", "", {"{MAX_QUESTION_LENGTH}"}},
    {"EditCardErrorRepeatedAnswer", "game", "", {}},
    {"EditCardErrorTooFewAnswers", "game", "", {}},
    {"EditCardPlaceholderAnswer1", "game", "", {}},
    {"EditCardPlaceholderAnswer2", "game", "", {}},
    {"EditCardPlaceholderAnswer3", "game", "", {}},
    {"EditCardPlaceholderAnswer4", "game", "", {}},
    {"EditCardPlaceholderAnswer5", "game", "", {"@@"}},
    {"EditCardPlaceholderQuestion", "game", "", {}},
    {"EditCardQuestion", "it pt ru es uk pl tr", "", {}},
    {"EditCardTitle", "game", "", {}},
    {"EditGroupGroupName", "game", "", {}},
    {"EditGroupList", "game", "", {}},
    {"EditGroupTitle", "game", "", {}},
    {"EditGroupTitlePlaceholder", "game", "", {}},
    {"FinalGameScore", "it pt ru es tr uk pl", "pl", {}},
    {"GameErrorsAndSuccesses", "game", "", {}},
    {"GameMenuExit", "game", "", {}},
    {"GameMenuRestart", "game", "", {}},
    {"GameMenuResume", "game", "", {}},
    {"GameMenuTitle", "game", "", {}},
    {"GameNewMatch", "game", "", {}},
    {"GameRankingContinue", "game", "", {}},
    {"GameRankingDescription", "game", "", {}},
    {"GameRankingTitle", "it pl pt ru es tr uk", "", {}},
    {"GameScore", "game", "", {}},
    {"GroupListDefaultGroup", "game", "", {}},
    {"GroupListTitle", "game", "", {}},
    {"EditCardPreview", "game", "", {}},
    {"EditGroupAddCard", "game", "", {}},
    {"EditGroupCopied", "game", "", {}},
    {"EditGroupCopy", "game", "", {}},
    {"GroupListAddGroup", "game", "", {}},
    {"GroupListPaste", "game", "", {}},
    {"ImportGroupAdded", "game", "", {}},
    {"ImportGroupCardsIn", "game", "", {"{CARDS}"}},
    {"ImportGroupCardsLeftOut", "game", "", {"{CARDS}"}},
    {"ImportGroupErrorBadLine", "game", "", {"{LINE}"}},
    {"ImportGroupErrorFile", "game", "", {}},
    {"ImportGroupErrorNewerVersion", "game", "", {"{AppName}"}},
    {"ImportGroupErrorNoCards", "game", "", {}},
    {"ImportGroupErrorNotGroup", "game", "", {"{AppName}"}},
    {"ImportGroupErrorNotText", "game", "", {}},
    {"ImportGroupErrorTooLarge", "game", "", {}},
    {"ImportGroupErrorTooManyAnswers", "game", "", {}},
    {"ImportGroupErrorTooManyCards", "game", "", {"{MAX_CARDS}"}},
    {"ImportGroupErrorTooManyGroups", "game", "", {"{MAX_GROUPS}"}},
    {"MatchConfigAddPlayer", "game", "", {}},
    {"MatchConfigCards", "game", "", {}},
    {"MatchConfigCardsChange", "game", "", {}},
    {"MatchConfigColorSelect", "game", "", {}},
    {"MatchConfigErrorEmptyName", "game", "", {}},
    {"MatchConfigErrorNotEnoughCards", "game", "", {}},
    {"MatchConfigErrorNotEnoughPlayers", "game", "", {}},
    {"MatchConfigNumCardsPost", "game", "", {}},
    {"MatchConfigNumCardsPre", "game", "tr", {}},
    {"MatchConfigPlayerPlaceholder", "game", "", {}},
    {"MatchConfigPlayers", "game", "", {}},
    {"MatchConfigRounds", "fr pl pt ru es tr uk", "", {}},
    {"MatchConfigRoundsDescription", "game", "", {}},
    {"MatchConfigTitle", "game", "", {}},
    {"OrderSuffixFrom4", "fr it pt es tr uk pl ru", "pl ru", {}},
    {"OtherTurnMid", "game", "", {}},
    {"OtherTurnPost", "fr pl pt tr it ru es uk", "it ru es uk", {}},
    {"OtherTurnPre", "fr it pl pt ru es uk tr", "tr", {}},
    {"PreviewEditCardFinish", "game", "", {}},
    {"QuestionResultPost", "tr", "", {}},
    {"QuestionResultPre", "fr it pl pt ru es uk tr", "tr", {}},
    {"SettingsPaletteTitle", "game", "", {}},
    {"SettingsSound", "all", "", {}},
    {"StartDescription", "game", "", {}},
    {"StartInstructions", "game", "", {}},
    {"StartInstructionsDescription", "game", "", {}},
    {"StartPlay", "game", "", {}},
    {"TextBand0desc", "six pl tr", "pl tr", {}},
    {"TextBand0title", "it pt ru es uk pl tr", "pl tr", {}},
    {"TextBand1desc", "game", "", {}},
    {"TextBand1title", "six pl tr", "pl tr", {}},
    {"TextBand2desc", "game", "", {}},
    {"TextBand2title", "game", "", {"{0}"}},
    {"TextBand3desc", "game", "", {}},
    {"TextBand3title", "game", "", {"{StartDescription}"}},
    {"TheyChoosePost", "game", "", {}},
    {"TheyChoosePre", "fr it pl pt ru es uk tr", "tr", {}},
    {"TurnOfPost", "fr pl ru tr it pt es uk", "it pt es uk", {}},
    {"TurnOfPre", "fr it pt es uk", "", {}},
    {"YouChoose", "game", "", {}},
    {"YourTurn", "game", "", {}},
};

// Own texts that may rightly equal the English text, as {code, key}: a brand
// or a code that stays the same in that language.
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {};

// Entries that only name another entry ("{StartDescription}"); their template
// is the same in every language, while the text they resolve to is not.
const std::set<std::string> kReferenceOnly = {"TextBand3title"};

// Texts that may name the store, the application, both or neither in their own
// sentence, so their placeholders are not compared with the English text.
const std::set<std::string> kFreePlaceholders = {"FeedbackRateDesc"};

// Keys whose texts surround a name or a number; how each side must join.
enum class Join { BeforeName, AfterName, BetweenNames };
// A piece listed here is exempt from the rule against spaces at the ends of a text and gets the
// joining rules instead. "Turno de " needs its final space, while the same space would be an error
// in a whole text.
const std::map<std::string, Join> kPieces = {
    {"TurnOfPre", Join::BeforeName},
    {"TurnOfPost", Join::AfterName},
    {"OtherTurnPre", Join::BeforeName},
    {"OtherTurnMid", Join::BetweenNames},
    {"OtherTurnPost", Join::AfterName},
    {"TheyChoosePre", Join::BeforeName},
    {"TheyChoosePost", Join::AfterName},
    {"QuestionResultPre", Join::BeforeName},
    {"QuestionResultPost", Join::AfterName},
    {"MatchConfigNumCardsPre", Join::BeforeName},
    {"MatchConfigNumCardsPost", Join::AfterName},
};

// Japanese texts that the program breaks into lines itself.
const std::set<std::string> kJapaneseAutoBreak = {"FeedbackContactDesc", "FeedbackRateDesc"};

// Stream extraction skips runs of white space, so extra spaces between codes do no harm and an
// empty list gives no words.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Turns a language list from the table into a set of codes. Group words and single codes may be
// mixed, as in "six pl tr", which gives eight languages; "none" and the empty string give the
// empty set.
std::set<std::string> ExpandLanguages(std::string_view list) {
    std::vector<std::string> words = SplitWords(list);
    std::set<std::string> result;
    if (words.empty() || (words.size() == 1 && words[0] == "none")) return result;
    if (words[0] == "all") {
        result.insert(kCodes.begin(), kCodes.end());
        // With "all" alone the start equals the number of words and nothing is erased. With "all
        // but bn cs hi id th" the loop starts at the first code and removes five of the 29.
        size_t start = (words.size() > 1 && words[1] == "but") ? 2 : 1;
        for (size_t i = start; i < words.size(); ++i) result.erase(words[i]);
        return result;
    }
    for (const std::string& word : words) {
        if (word == "game") {
            result.insert(kGame.begin(), kGame.end());
        } else if (word == "six") {
            result.insert(kSix.begin(), kSix.end());
        } else {
            // An unknown word is kept as it stands, so that the consistency test can name a
            // mistyped code. A code mistyped after "all but" is different: erasing it has no
            // effect and it goes unnoticed here.
            result.insert(word);
        }
    }
    return result;
}

// The line number travels with the text so that later checks can point at the place in the file.
struct Entry {
    std::string text;  // with escapes resolved
    int line = 0;
};

// What could be read together with what was wrong. Both can be filled at once, so a caller that
// looks only at the entries doesn't learn that the file was malformed; one test reports the errors
// for each language.
struct ParsedFile {
    std::map<std::string, Entry> entries;
    std::vector<std::string> errors;
};

// Strict check of the whole buffer. The lead byte tells how many continuation bytes follow and
// gives the top bits of the code point. For the bytes C3 AD, 3 shifted left by six plus 0x2D makes
// U+00ED, the letter í.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end of the buffer
        // fails here before the loop could read past it.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the number of continuation bytes.
        // Anything lower is an overlong form: C0 80 decodes to 0, which belongs in a single byte.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Surrogates are halves of UTF-16 pairs and have no valid encoding in UTF-8; values above
        // 0x10FFFF lie outside Unicode.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Resolves \n, \t and \\; any other backslash sequence is an error.
std::optional<std::string> Unescape(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A backslash at the very end has no partner, and reading the next character would leave
        // the view.
        if (i + 1 == raw.size()) return std::nullopt;
        // Advancing here consumes both characters, so an escaped backslash followed by n gives a
        // backslash and the letter n, not a line break.
        char next = raw[++i];
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Reads lines of the form key, TAB, escaped text. An error is recorded and parsing goes on, so
// that one run lists all the problems it can find. Blank lines and comment lines without a TAB are
// errors too. The views point into the caller's bytes, but keys and texts are copied, so the
// result can outlive the input.
ParsedFile ParseCatalogue(std::string_view bytes) {
    ParsedFile file;
    if (!IsValidUtf8(bytes)) file.errors.push_back("not valid UTF-8");
    // An empty buffer passes this check and gives no entries, so a missing file has to be caught
    // by the caller.
    if (!bytes.empty() && bytes.back() != '\n') file.errors.push_back("does not end with a newline");
    // These three bytes are valid UTF-8 and pass the check above; left unreported, they would
    // silently become part of the first key.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") file.errors.push_back("starts with a BOM");
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        // Skips the line break. On a last line without one this lands one past the size, which
        // still ends the loop.
        pos = end + 1;
        ++lineNumber;
        std::string where = "line " + std::to_string(lineNumber);
        if (line.find('\r') != std::string_view::npos) file.errors.push_back(where + ": carriage return");
        size_t tab = line.find('\t');
        // An empty text still needs its TAB: "No" with a TAB and nothing after it is a valid
        // entry, while the bare key is not.
        if (tab == std::string_view::npos) {
            file.errors.push_back(where + ": no TAB after the key");
            continue;
        }
        std::string key(line.substr(0, tab));
        std::string_view raw = line.substr(tab + 1);
        // Only the first TAB separates. A further one belongs in the text as an escape; the entry
        // is still stored, with the raw TAB in it.
        if (raw.find('\t') != std::string_view::npos) {
            file.errors.push_back(where + ": a raw TAB inside the text of " + key);
        }
        std::optional<std::string> text = Unescape(raw);
        if (!text) {
            file.errors.push_back(where + ": bad backslash escape in " + key);
            continue;
        }
        // Inserting doesn't overwrite, so the first line with a key wins and the later one is
        // reported under its own line number.
        if (!file.entries.emplace(key, Entry{*text, lineNumber}).second) {
            file.errors.push_back(where + ": duplicate key " + key);
        }
    }
    return file;
}

std::string CataloguePath(const std::string& code) {
    return "game/text/catalogue/" + code + ".tsv";
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Length of a "{Name}" placeholder starting at `at`, or 0 when there is none.
size_t NamedPlaceholderLength(std::string_view text, size_t at) {
    // The name between the braces must be non-empty and made of ASCII letters, digits or
    // underscores. "{0}" gives 3; "{}", "{ 0 }" and "{AppName" give 0. At the outer brace of a
    // doubled pair the result is 0 as well, because the second brace is no name character.
    if (at >= text.size() || text[at] != '{') return 0;
    size_t end = at + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
    return end - at + 1;
}

// The placeholders and markup of a text. A link span counts as "{link:}"
// whatever its text, since the linked word is translated; placeholders inside
// it ("{link:{GamesPrivacyUrl}}") count on their own. A brace that belongs to
// no placeholder ("{AppName", "{ 0 }") counts as "STRAY-BRACE".
std::multiset<std::string> Tokens(std::string_view text) {
    static constexpr std::string_view kPlayer = "{{CURRENT_PLAYER}}";
    static constexpr std::string_view kLinkStart = "{link:";
    std::multiset<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        // Tried before the single-brace form. Otherwise the doubled braces would split into a
        // stray brace, "{CURRENT_PLAYER}" and another stray brace.
        if (text.substr(i).starts_with(kPlayer)) {
            tokens.insert(std::string(kPlayer));
            i += kPlayer.size();
        } else if (text.substr(i).starts_with("@@")) {
            tokens.insert("@@");
            i += 2;
        } else if (text.substr(i).starts_with(kLinkStart)) {
            // Looks for the brace that closes the link, stepping over complete placeholders so
            // that their closing brace isn't taken for the link's. The inner ones are held back
            // until the link proves to be closed.
            size_t j = i + kLinkStart.size();
            bool closed = false;
            std::vector<std::string> inner;
            while (j < text.size()) {
                if (text[j] == '}') {
                    closed = true;
                    break;
                }
                if (text[j] == '{') {
                    size_t length = NamedPlaceholderLength(text, j);
                    // A brace that opens nothing recognisable ends the search with the span still
                    // unclosed.
                    if (length == 0) break;
                    inner.emplace_back(text.substr(j, length));
                    j += length;
                } else {
                    ++j;
                }
            }
            if (!closed) {
                tokens.insert("STRAY-BRACE");
                // Only the opening marker is skipped and the collected inner placeholders are
                // dropped, because the main loop now meets them itself. "{link:{GamesPrivacyUrl}"
                // thus gives one stray brace and one placeholder, not two placeholders.
                i += kLinkStart.size();
                continue;
            }
            tokens.insert(inner.begin(), inner.end());
            // If the closing brace comes directly after the marker, the link has no text to show.
            // It gets a token of its own that matches no rule, so the comparison with the table
            // fails.
            tokens.insert(j > i + kLinkStart.size() ? "{link:}" : "{link:EMPTY}");
            i = j + 1;
        } else if (size_t length = NamedPlaceholderLength(text, i); length > 0) {
            tokens.insert(std::string(text.substr(i, length)));
            i += length;
        } else {
            // Reached only when no known form starts here, so a brace at this point is unmatched.
            // Other characters are skipped byte by byte, which is harmless in UTF-8 because bytes
            // of multi-byte characters never equal a brace.
            if (text[i] == '{' || text[i] == '}') tokens.insert("STRAY-BRACE");
            ++i;
        }
    }
    return tokens;
}

// Drops the counts, so a translation may repeat a placeholder or use it less often than English
// does, as long as each kind appears.
std::set<std::string> Distinct(const std::multiset<std::string>& tokens) {
    return std::set<std::string>(tokens.begin(), tokens.end());
}

std::set<std::string> KnownKeys() {
    std::set<std::string> keys;
    for (const KeyRule& rule : kRules) keys.insert(rule.key);
    return keys;
}

// The pointer leads into the constant table and stays valid for the whole run. It is null for a
// key without a rule, which callers must check.
const KeyRule* FindRule(const std::string& key) {
    for (const KeyRule& rule : kRules) {
        if (key == rule.key) return &rule;
    }
    return nullptr;
}

bool IsSpaceLike(char c) {
    return c == ' ';
}

// Works on the first byte alone. Any byte from 0x80 up begins a multi-byte character and is
// accepted without decoding it. The parameter is unsigned because a plain char may be negative for
// those bytes and would then fail the last comparison.
bool IsJoiningPunctuation(unsigned char c) {
    // Text that follows a name may start with punctuation ("'s turn", ", ...").
    return c == ' ' || c == ',' || c == '.' || c == '!' || c == '?' || c == ':' || c == '\'' || c >= 0x80;
}

// The parameter is a language code, so each test below runs once per language and reports it
// separately.
class CatalogueContent : public ::testing::TestWithParam<std::string> {};

// ---------------------------------------------------------------------------

TEST(CatalogueRules, TableIsConsistent) {
    std::set<std::string> seen;
    const std::set<std::string> codes(kCodes.begin(), kCodes.end());
    // A set removes duplicates, so a full count of 29 also shows that no code is listed twice.
    EXPECT_EQ(codes.size(), 29u);
    for (const KeyRule& rule : kRules) {
        EXPECT_TRUE(seen.insert(rule.key).second) << "key listed twice: " << rule.key;
        std::set<std::string> own = ExpandLanguages(rule.own);
        for (const std::string& code : own) {
            EXPECT_TRUE(codes.count(code)) << rule.key << ": unknown language " << code;
        }
        // Without a text of its own a language falls back to English, so demanding an empty one as
        // well would contradict itself.
        for (const std::string& code : ExpandLanguages(rule.empty)) {
            EXPECT_TRUE(own.count(code))
                << rule.key << ": empty text for " << code << " but no own text listed";
        }
    }
    EXPECT_EQ(ExpandLanguages("all").size(), 29u);
    // The exact count also catches a mistyped exclusion, which would leave 25 instead of 24.
    EXPECT_EQ(ExpandLanguages("all but bn cs hi id th").size(), 24u);
    EXPECT_EQ(ExpandLanguages("game").size(), 8u);
    EXPECT_EQ(ExpandLanguages("six").size(), 6u);
    EXPECT_TRUE(ExpandLanguages("none").empty());
}

// The parser itself must reject what the files must not contain, or the
// content checks below would pass on broken files.
TEST(CatalogueRules, ParserRejectsMalformedLines) {
    struct Case {
        const char* bytes;
        bool ok;
    };
    const Case cases[] = {
        {"Yes\tSí\nNo\t\n", true},     {"Yes\tSí", false},  // no final newline
        {"Yes Sí\n", false},                                // no TAB
        {"Yes\tS\\xí\n", false},                            // unknown escape
        {"Yes\tSí\nYes\tSi\n", false},                      // duplicate key
        {"Yes\tSí\r\n", false},                             // CRLF
        {"Yes\tS\xC3\n", false},                            // broken UTF-8
        {"Yes\tA\tB\n", false},                             // raw TAB in text
        {"Yes\t\n\nNo\tNo\n", false},                       // blank line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ParsedFile file = ParseCatalogue(c.bytes);
        // Only whether errors were found is compared, not how many or which, so one input may
        // break several rules.
        EXPECT_EQ(file.errors.empty(), c.ok) << "input: " << c.bytes;
    }
    // After C++ has read the literal, the first text holds backslash-n, a doubled backslash and
    // backslash-t; these must become a line break, one backslash and a TAB.
    ParsedFile file = ParseCatalogue("A\tx\\ny\\\\z\\t\nB\t\n");
    ASSERT_TRUE(file.errors.empty());
    EXPECT_EQ(file.entries["A"].text, "x\ny\\z\t");
    EXPECT_EQ(file.entries["B"].text, "");
    EXPECT_EQ(file.entries["B"].line, 2);
}

TEST(CatalogueRules, TokensFindPlaceholdersAndMarkup) {
    using M = std::multiset<std::string>;
    EXPECT_EQ(Tokens("No {{CURRENT_PLAYER}} here"), (M{"{{CURRENT_PLAYER}}"}));
    EXPECT_EQ(Tokens("@@ y @@"), (M{"@@", "@@"}));
    EXPECT_EQ(Tokens("Toca {link:aquí} para {AppName}"), (M{"{link:}", "{AppName}"}));
    // The closing parenthesis is ordinary text and leaves the placeholder before it intact.
    EXPECT_EQ(Tokens("max {MAX_QUESTION_LENGTH})"), (M{"{MAX_QUESTION_LENGTH}"}));
    EXPECT_EQ(Tokens("más de {0} preguntas"), (M{"{0}"}));
    EXPECT_EQ(Tokens("{link:}"), (M{"{link:EMPTY}"}));
    EXPECT_EQ(Tokens("at:\n{link:{GamesPrivacyUrl}}"), (M{"{link:}", "{GamesPrivacyUrl}"}));
    EXPECT_EQ(Tokens("{link:{GamesPrivacyUrl}"), (M{"{GamesPrivacyUrl}", "STRAY-BRACE"}));
    EXPECT_EQ(Tokens("{AppName"), (M{"STRAY-BRACE"}));
    // The opening brace and both closing ones count separately, so three strays come from one
    // malformed placeholder and one loose brace.
    EXPECT_EQ(Tokens("{ 0 } y }"), (M{"STRAY-BRACE", "STRAY-BRACE", "STRAY-BRACE"}));
    EXPECT_EQ(Tokens("{link:aquí"), (M{"STRAY-BRACE"}));
    EXPECT_TRUE(Tokens("Plain text").empty());
}

// Exactly the coded languages have a file, besides the English defaults.
TEST(CatalogueFiles, OneFilePerCodedLanguage) {
    std::set<std::string> expected;
    for (const std::string& code : kCodes) expected.insert(CataloguePath(code));
    std::set<std::string> found;
    for (std::string_view path : engine::ListEmbeddedFiles()) {
        if (path.starts_with("game/text/catalogue/") && path != "game/text/catalogue/en.tsv") {
            found.insert(std::string(path));
        }
    }
    // Comparing whole sets works in both directions: a code without a file and a file without a
    // code both fail.
    EXPECT_EQ(found, expected);
}

// Every line of a language file is a known key, once, and its text is there
// exactly where the table wants a text of the language's own.
TEST_P(CatalogueContent, EntriesMatchTheOwnTextTable) {
    const std::string code = GetParam();
    std::string_view bytes = engine::GetEmbeddedFile(CataloguePath(code));
    // Stops this language at once; otherwise each expected key would be reported as lacking and
    // bury the real cause.
    ASSERT_FALSE(bytes.empty()) << CataloguePath(code) << " is missing or empty";
    ParsedFile file = ParseCatalogue(bytes);
    for (const std::string& error : file.errors) ADD_FAILURE() << CataloguePath(code) << ": " << error;

    const std::set<std::string> known = KnownKeys();
    for (const auto& [key, entry] : file.entries) {
        // A mistyped key shows up twice: here as unknown, and below as the missing text of the
        // right key.
        EXPECT_TRUE(known.count(key)) << code << ".tsv line " << entry.line << ": unknown key " << key;
    }
    for (const KeyRule& rule : kRules) {
        const bool own = ExpandLanguages(rule.own).count(code) > 0;
        const bool empty = ExpandLanguages(rule.empty).count(code) > 0;
        auto it = file.entries.find(rule.key);
        if (!own) {
            // The message reads through the iterator, but it is built only when the expectation
            // fails, and then the iterator points to a real entry.
            EXPECT_EQ(it, file.entries.end())
                << code << ".tsv has " << rule.key << " (line " << it->second.line
                << "), which falls back to English in this language";
            continue;
        }
        if (it == file.entries.end()) {
            // The failure is recorded without leaving the test, so one run lists all missing keys.
            // The continue protects the access through the iterator below.
            ADD_FAILURE() << code << ".tsv lacks its own text of " << rule.key;
            continue;
        }
        const std::string& text = it->second.text;
        if (empty) {
            EXPECT_EQ(text, "") << code << ": " << rule.key << " must be the empty text";
        } else {
            EXPECT_NE(text, "") << code << ": " << rule.key << " must have a text";
        }
    }
}

// Placeholders and markup survive translation, and nothing is added that the
// program would not fill in.
TEST_P(CatalogueContent, OwnTextsKeepPlaceholders) {
    const std::string code = GetParam();
    ParsedFile file = ParseCatalogue(engine::GetEmbeddedFile(CataloguePath(code)));
    for (const auto& [key, entry] : file.entries) {
        const KeyRule* rule = FindRule(key);
        // An unknown key is already reported by the test above, and a deliberately empty text has
        // no placeholders to keep.
        if (rule == nullptr || entry.text.empty()) continue;
        std::set<std::string> found = Distinct(Tokens(entry.text));
        std::set<std::string> wanted(rule->tokens.begin(), rule->tokens.end());
        if (kFreePlaceholders.count(key)) {
            for (const std::string& token : found) {
                // Either name may be present or absent, but any other token, including a stray
                // brace, is still an error.
                EXPECT_TRUE(token == "{StoreName}" || token == "{AppName}")
                    << code << ": " << key << " has an unexpected token " << token;
            }
            continue;
        }
        // Equality of sets reports a lost placeholder as well as an added one. A rule without
        // tokens therefore demands a text free of markup.
        EXPECT_EQ(found, wanted) << code << ".tsv line " << entry.line << ": placeholders of " << key;
    }
}

// Pieces around a name or a number keep the spaces that separate them from it.
TEST_P(CatalogueContent, SentencePiecesJoinWithSpaces) {
    const std::string code = GetParam();
    ParsedFile file = ParseCatalogue(engine::GetEmbeddedFile(CataloguePath(code)));
    for (const auto& [key, entry] : file.entries) {
        const std::string& text = entry.text;
        auto piece = kPieces.find(key);
        if (piece == kPieces.end()) {
            // Whole texts carry no stray spaces at either end.
            if (!text.empty()) {
                // The first and last characters exist only in a non-empty text, hence the guard. A
                // line break is refused at the end only, while inner ones are allowed.
                EXPECT_FALSE(IsSpaceLike(text.front()) || IsSpaceLike(text.back()) || text.back() == '\n')
                    << code << ": " << key << " has leading or trailing white space";
            }
            EXPECT_EQ(text.find("  "), std::string::npos) << code << ": " << key << " has a double space";
            continue;
        }
        // An empty piece adds nothing to the sentence, so there is no edge to check; the Spanish
        // text after the name in "Turno de Ana" is such a piece.
        if (text.empty()) continue;
        const Join join = piece->second;
        // The middle piece stands between two names and has to pass both this check and the next
        // one.
        if (join == Join::BeforeName || join == Join::BetweenNames) {
            EXPECT_EQ(text.back(), ' ') << code << ": " << key << " must end with a space before the name";
        }
        if (join == Join::AfterName || join == Join::BetweenNames) {
            EXPECT_TRUE(IsJoiningPunctuation(static_cast<unsigned char>(text.front())))
                << code << ": " << key << " must not run into the name";
        }
    }
}

TEST(CatalogueFiles, JapaneseAutoBrokenTextsHaveNoLineBreaks) {
    ParsedFile file = ParseCatalogue(engine::GetEmbeddedFile(CataloguePath("ja")));
    for (const std::string& key : kJapaneseAutoBreak) {
        auto it = file.entries.find(key);
        // Checked before the text is read, because a missing entry would leave nothing to read
        // from.
        ASSERT_NE(it, file.entries.end()) << key;
        EXPECT_EQ(it->second.text.find('\n'), std::string::npos) << key;
    }
}

// Compared with the English defaults: a text of its own that merely repeats
// the English text is a missing translation, and the English text must have
// the placeholders this table expects of its translations.
TEST_P(CatalogueContent, OwnTextsDifferFromEnglish) {
    std::string_view englishBytes = engine::GetEmbeddedFile(CataloguePath("en"));
    // An absent English file skips the comparison instead of failing it.
    if (englishBytes.empty()) GTEST_SKIP() << "the English defaults are not there yet";
    ParsedFile english = ParseCatalogue(englishBytes);
    const std::string code = GetParam();
    ParsedFile file = ParseCatalogue(engine::GetEmbeddedFile(CataloguePath(code)));
    for (const auto& [key, entry] : file.entries) {
        if (entry.text.empty()) continue;
        auto en = english.entries.find(key);
        // Falling back needs an English entry for each key, so a translation without one is
        // reported and its comparisons are left out.
        if (en == english.entries.end()) {
            ADD_FAILURE() << code << ": " << key << " has no English default";
            continue;
        }
        // A text that only refers to another entry is equal in each language by design, so it
        // isn't held against the translation.
        if (!kSameAsEnglish.count({code, key}) && !kReferenceOnly.count(key)) {
            EXPECT_NE(entry.text, en->second.text) << code << ": " << key << " repeats the English text";
        }
        const KeyRule* rule = FindRule(key);
        if (rule == nullptr || kFreePlaceholders.count(key)) continue;
        std::set<std::string> wanted(rule->tokens.begin(), rule->tokens.end());
        // Guards the table itself: if the English text gains or loses a placeholder, this fails
        // although the translations still match the old rule.
        EXPECT_EQ(Distinct(Tokens(en->second.text)), wanted) << "English placeholders of " << key;
    }
}

// Sentences built from pieces around names read as one sentence: a language
// that writes some pieces of a sentence must not inherit a non-empty English
// piece for the rest, and the joined text has no doubled or dangling spaces.
TEST_P(CatalogueContent, SentencesFromPiecesAreWhole) {
    std::string_view englishBytes = engine::GetEmbeddedFile(CataloguePath("en"));
    if (englishBytes.empty()) GTEST_SKIP() << "the English defaults are not there yet";
    ParsedFile english = ParseCatalogue(englishBytes);
    const std::string code = GetParam();
    ParsedFile file = ParseCatalogue(engine::GetEmbeddedFile(CataloguePath(code)));

    // Each sentence: its pieces in order, and what goes between them.
    struct Sentence {
        // Pieces and fillers alternate, starting and ending with a piece, so there is one filler
        // fewer than there are pieces. The fillers are sample names or a number.
        std::vector<std::string> pieces;
        std::vector<std::string> fillers;
    };
    const Sentence sentences[] = {
        {{"TurnOfPre", "TurnOfPost"}, {"Ana"}},
        {{"OtherTurnPre", "OtherTurnMid", "OtherTurnPost"}, {"Ana", "Bo"}},
        {{"TheyChoosePre", "TheyChoosePost"}, {"Bo"}},
        {{"QuestionResultPre", "QuestionResultPost"}, {"Bo"}},
        {{"MatchConfigNumCardsPre", "MatchConfigNumCardsPost"}, {"24"}},
    };
    for (const Sentence& sentence : sentences) {
        // One line in the language's file is enough, even an empty one, since it shows that the
        // language builds this sentence itself.
        bool anyOwn = false;
        for (const std::string& key : sentence.pieces) anyOwn = anyOwn || file.entries.count(key) > 0;
        if (!anyOwn) continue;  // the whole sentence is the English one
        std::string joined;
        std::string englishJoined;
        for (size_t i = 0; i < sentence.pieces.size(); ++i) {
            const std::string& key = sentence.pieces[i];
            auto en = english.entries.find(key);
            ASSERT_NE(en, english.entries.end()) << key;
            auto own = file.entries.find(key);
            if (own == file.entries.end()) {
                // An inherited piece is harmless only when English leaves it empty too. Spanish
                // text before the name followed by the English "'s turn" would read "Turno de
                // Ana's turn".
                EXPECT_EQ(en->second.text, "")
                    << code << ": " << key << " would mix an English piece into the sentence";
            }
            // Uses the language's own piece, even if empty, and otherwise the English one. Spanish
            // gives "Turno de " + "Ana" + "", while English gives "" + "Ana" + "'s turn".
            joined += own != file.entries.end() ? own->second.text : en->second.text;
            englishJoined += en->second.text;
            // Nothing follows the last piece, where the index has reached the number of fillers.
            if (i < sentence.fillers.size()) {
                joined += sentence.fillers[i];
                englishJoined += sentence.fillers[i];
            }
        }
        EXPECT_EQ(joined.find("  "), std::string::npos) << code << ": \"" << joined << "\"";
        // The fillers are never empty, so the joined text has a first and a last character even if
        // all its pieces are blank.
        EXPECT_NE(joined.front(), ' ') << code << ": \"" << joined << "\"";
        EXPECT_NE(joined.back(), ' ') << code << ": \"" << joined << "\"";
        // Compares whole sentences, so single pieces may match English as long as the result
        // differs somewhere.
        EXPECT_NE(joined, englishJoined) << code << ": " << sentence.pieces[0];
    }
}

// Runs the parameterised tests for each code and uses the code as the test's name. GoogleTest
// wants names of letters and digits that don't repeat, which codes such as "zhHans" satisfy; one
// with a hyphen would not.
INSTANTIATE_TEST_SUITE_P(AllLanguages, CatalogueContent, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
