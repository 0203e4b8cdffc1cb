#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/text/CatalogueKeys.h"
#include "game/text/QuorvelLanguage.h"

namespace zelvi {

// The raw texts of the catalogue, parsed once from the catalogue files.
//
// File format (UTF-8, one file per language, "en" holding the defaults):
// one entry per line, the key, a TAB, the text. In the text "\n" is a line
// break, "\t" a tab and "\\" a backslash; any other backslash stays as it is.
// "Key<TAB>" with nothing after the tab is a text of its own that is empty
// (the language shows "", not the default). A key absent from a language's
// file falls back to the default text. Composed entries keep their
// placeholders ("{AppName}") here; TextProvider fills them at lookup.
//
// Which layer a key belongs to is not in the files: it comes from the key
// table (CatalogueKeys), so a file cannot move a key between layers.
//
// Bad lines never stop loading: a line without a TAB, with a second TAB,
// with an empty key, with a key the table does not know, or repeating a key
// already read from the same file, is skipped and reported in GetLog() and
// the program's log. A byte-order mark, CR line ends and blank
// lines are tolerated.
class TextCatalogue {
public:
    explicit TextCatalogue(std::span<const CatalogueKey> keys);

    // Reads the default (English) texts. Keys the file does not cover get
    // the default "" and are reported.
    void LoadDefaultTexts(std::string_view fileText, std::string_view fileName);
    // Reads the texts of a language's own. English, Latvian and Unknown have
    // no file of their own and are ignored here.
    void LoadLanguageTexts(QuorvelLanguage language, std::string_view fileText, std::string_view fileName);

    // The text of a key of the given layer in the language: its own text,
    // else the default. nullptr for a key unknown to that layer.
    const std::string* FindText(std::string_view key, CatalogueLayer layer, QuorvelLanguage language) const;
    // Whether the language has a text of its own for the key.
    bool HasOwnText(std::string_view key, QuorvelLanguage language) const;
    std::optional<CatalogueLayer> GetLayer(std::string_view key) const;
    // Every key of the table, sorted ordinally.
    std::vector<std::string_view> GetSortedKeys() const;

    // Lines that were skipped or missing, with file and line number.
    const std::vector<std::string>& GetLog() const { return log; }

    // The catalogue of the program, parsed from the embedded files on the
    // first call.
    static const TextCatalogue& Embedded();

    // "a\\nb" -> "a", line break, "b"; also \\r (carriage return), \\t
    // and \\\\. A backslash before anything else stays as written.
    static std::string UnescapeText(std::string_view text);
    // The reverse, for the dump tool: line breaks, carriage returns, tabs
    // and backslashes written as escapes so that an entry stays on one line
    // and reads back as it was.
    static std::string EscapeText(std::string_view text);

private:
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using OwnTexts = std::vector<std::optional<std::string>>;

    std::optional<size_t> IndexOf(std::string_view key) const;
    void LoadFile(std::string_view fileText, std::string_view fileName,
                  std::vector<std::optional<std::string>>& into);
    void Report(std::string line);

    std::vector<CatalogueKey> keys;
    std::unordered_map<std::string, size_t, TransparentHash, std::equal_to<>> indexByKey;
    std::vector<std::string> defaults;
    // Indexed by language value; empty vector for a language with no file.
    std::array<OwnTexts, QUORVEL_LANGUAGE_COUNT> ownTexts;
    std::vector<std::string> log;
};

}  // namespace zelvi
