/*
 * Parses tab-separated text files into per-key defaults and per-language texts, and answers
 * lookups from them. A key's position in the key table is the index shared by keys, the defaults
 * and each loaded language's vector, so a lookup finds the position once and then indexes.
 * Embedded builds the program's catalogue on first use, defaults first, then each language that
 * has a code and a file. Loading goes through LoadFile, which reports bad lines and carries on.
 */
#include "game/text/TextCatalogue.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/resources/EmbeddedFiles.h"
#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

// Copies the table, so the caller's span needn't outlive the call. If a name occurs twice, emplace
// keeps the first position. The defaults are sized at once, so FindText answers "" even before any
// file is loaded.
TextCatalogue::TextCatalogue(std::span<const CatalogueKey> keyTable)
    : keys(keyTable.begin(), keyTable.end()) {
    for (size_t i = 0; i < keys.size(); ++i) indexByKey.emplace(std::string(keys[i].name), i);
    defaults.resize(keys.size());
}

// The map's transparent hash lets a string_view be looked up without building a std::string.
std::optional<size_t> TextCatalogue::IndexOf(std::string_view key) const {
    auto it = indexByKey.find(key);
    if (it == indexByKey.end()) return std::nullopt;
    return it->second;
}

// The line is logged before it is moved into the list, since the move may leave it empty.
void TextCatalogue::Report(std::string line) {
    engine::LogError("text catalogue: " + line);
    log.push_back(std::move(line));
}

// Starts from a clean vector, so loading again replaces the earlier texts instead of mixing with
// them. An entry without a value means the key was absent; an empty string means it was given with
// no text.
void TextCatalogue::LoadFile(std::string_view fileText, std::string_view fileName,
                             std::vector<std::optional<std::string>>& into) {
    into.assign(keys.size(), std::nullopt);
    // Left in place, the mark would become part of the first key, which would then be unknown.
    if (fileText.starts_with("\xEF\xBB\xBF")) fileText.remove_prefix(3);
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        // A last line without a line break is still read.
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so reported numbers match the lines of the file.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;

        std::string where = std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            Report(where + "no tab between key and text, line skipped");
            continue;
        }
        std::string_view key = line.substr(0, tab);
        std::string_view text = line.substr(tab + 1);
        if (text.find('\t') != std::string_view::npos) {
            Report(where + "a second tab in the line (write tabs as \\t), line skipped");
            continue;
        }
        if (key.empty()) {
            Report(where + "empty key, line skipped");
            continue;
        }
        std::optional<size_t> index = IndexOf(key);
        if (!index) {
            Report(where + "unknown key \"" + std::string(key) + "\", line skipped");
            continue;
        }
        // An empty text counts as read too, so "Key<TAB>" followed by a second text for the same
        // key stays empty.
        if (into[*index].has_value()) {
            Report(where + "key \"" + std::string(key) + "\" repeated, first text kept");
            continue;
        }
        // Escapes are resolved only after the line is split, so a written "\t" is not taken for a
        // second tab.
        into[*index] = UnescapeText(text);
    }
}

// Reads into a separate vector first, so that a key absent from the file can be told from one
// given an empty text; only the absent one is reported.
void TextCatalogue::LoadDefaultTexts(std::string_view fileText, std::string_view fileName) {
    std::vector<std::optional<std::string>> read;
    LoadFile(fileText, fileName, read);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (read[i].has_value()) {
            defaults[i] = std::move(*read[i]);
        } else {
            // Drops a text left from an earlier load.
            defaults[i].clear();
            Report(std::string(fileName) + ": no default text for \"" + std::string(keys[i].name) + "\"");
        }
    }
}

void TextCatalogue::LoadLanguageTexts(QuorvelLanguage language, std::string_view fileText,
                                      std::string_view fileName) {
    int index = static_cast<int>(language);
    if (index < 0 || index >= QUORVEL_LANGUAGE_COUNT) return;
    // An empty code marks a language without a file of its own; Embedded applies the same test.
    if (QuorvelLanguageTools::LanguageToString(language, "").empty()) return;
    LoadFile(fileText, fileName, ownTexts[index]);
}

// The pointer refers to a string inside the catalogue, so it must not be used after the catalogue
// is gone or its texts are loaded again. A language outside the enumeration gets the default text.
const std::string* TextCatalogue::FindText(std::string_view key, CatalogueLayer layer,
                                           QuorvelLanguage language) const {
    std::optional<size_t> index = IndexOf(key);
    if (!index || keys[*index].layer != layer) return nullptr;
    int languageIndex = static_cast<int>(language);
    if (languageIndex >= 0 && languageIndex < QUORVEL_LANGUAGE_COUNT) {
        const OwnTexts& own = ownTexts[languageIndex];
        // A language that was never loaded has an empty vector, so this must be tested before
        // indexing.
        if (!own.empty() && own[*index].has_value()) return &*own[*index];
    }
    return &defaults[*index];
}

// An own text that is empty counts as well.
bool TextCatalogue::HasOwnText(std::string_view key, QuorvelLanguage language) const {
    std::optional<size_t> index = IndexOf(key);
    int languageIndex = static_cast<int>(language);
    if (!index || languageIndex < 0 || languageIndex >= QUORVEL_LANGUAGE_COUNT) return false;
    const OwnTexts& own = ownTexts[languageIndex];
    return !own.empty() && own[*index].has_value();
}

std::optional<CatalogueLayer> TextCatalogue::GetLayer(std::string_view key) const {
    std::optional<size_t> index = IndexOf(key);
    if (!index) return std::nullopt;
    return keys[*index].layer;
}

std::vector<std::string_view> TextCatalogue::GetSortedKeys() const {
    std::vector<std::string_view> sorted;
    sorted.reserve(keys.size());
    for (const CatalogueKey& key : keys) sorted.push_back(key.name);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The static is built once, even when several threads call first, and is const afterwards, so
// later calls only read it.
const TextCatalogue& TextCatalogue::Embedded() {
    static const TextCatalogue catalogue = [] {
        TextCatalogue built(GetCatalogueKeys());
        const std::string defaultPath = "game/text/catalogue/en.tsv";
        built.LoadDefaultTexts(engine::GetEmbeddedFile(defaultPath), defaultPath);
        for (int i = 0; i < QUORVEL_LANGUAGE_COUNT; ++i) {
            auto language = static_cast<QuorvelLanguage>(i);
            std::string code = QuorvelLanguageTools::LanguageToString(language, "");
            if (code.empty()) continue;
            // The stored code is also the file name: SimplifiedChinese is read from
            // "game/text/catalogue/zhHans.tsv".
            std::string path = "game/text/catalogue/" + code + ".tsv";
            std::string_view file = engine::GetEmbeddedFile(path);
            // An empty result is treated as no file, and the language then shows the defaults.
            if (!file.empty()) built.LoadLanguageTexts(language, file, path);
        }
        return built;
    }();
    return catalogue;
}

std::string TextCatalogue::UnescapeText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to pair with and is copied as it is.
        if (c == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            char unescaped = 0;
            switch (next) {
                case 'n':
                    unescaped = '\n';
                    break;
                case 'r':
                    unescaped = '\r';
                    break;
                case 't':
                    unescaped = '\t';
                    break;
                case '\\':
                    unescaped = '\\';
                    break;
                default:
                    break;
            }
            if (unescaped != 0) {
                result += unescaped;
                // Steps over the second character of the pair, so it can't begin another escape:
                // two backslashes and an "n" give one backslash and an "n", not a line break.
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// Backslashes are doubled so that a text holding a real backslash before an "n" isn't read back as
// a line break.
std::string TextCatalogue::EscapeText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                result += "\\n";
                break;
            case '\t':
                result += "\\t";
                break;
            case '\\':
                result += "\\\\";
                break;
            case '\r':
                result += "\\r";
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace zelvi
