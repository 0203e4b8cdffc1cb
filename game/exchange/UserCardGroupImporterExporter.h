#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/exchange/QuorvelDataImporterExporter.h"
#include "game/usercards/UserCardGroupInfo.h"

namespace zelvi {

class UserCardGroupManager;

// One user card group as key-value text, so that a group can travel to a
// friend (clipboard, a ".zelvi" file) and be written by hand:
//
//   app:Zelvi
//   version:1
//   title:<group title>
//   question:<question>          one block per card, in order
//   answer:<slot 1> .. answer:<slot 5>
//   selected:true|false
//
// Reading is strict about everything except the cards themselves: text that
// is too large, not text, not a group, from a newer format or with a line
// that cannot be read is refused as a whole. A card that would not pass the
// editor's validation is left out and counted, and the rest come in. An
// import never changes anything already stored and always makes new
// identifiers. docs/card-group-format.md describes the format for people.
class UserCardGroupImporterExporter : public QuorvelDataImporterExporter {
public:
    static constexpr const char* APP_VALUE = "Zelvi";
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_TITLE = "title";
    static constexpr const char* KEY_QUESTION = "question";
    static constexpr const char* KEY_ANSWER = "answer";
    static constexpr const char* KEY_SELECTED = "selected";
    static constexpr int FORMAT_VERSION = 1;
    static constexpr const char* FILE_EXTENSION = "zelvi";

    // The largest text read at all. A group of the most cards, every text at
    // its longest and in three-byte characters, stays well below it.
    static constexpr std::size_t MAX_TEXT_BYTES = 4 * 1024 * 1024;
    // The most cards one imported group brings in; later cards are left out.
    static constexpr int MAX_CARDS_PER_GROUP = 1000;
    // The most groups there may be after an import.
    static constexpr int MAX_GROUPS = 200;
    // The longest title, in UTF-16 code units, after trimming.
    static constexpr int MAX_TITLE_LENGTH = 100;

    // Why an import stopped without storing anything.
    enum class Failure {
        None,
        TooLarge,
        NotText,
        NotGroup,
        NewerVersion,
        BadLine,
        NoCards,
        TooManyGroups,
        FileUnreadable,
    };

    // What a text holds, read without touching the store.
    struct ParsedGroup {
        Failure failure = Failure::None;
        // The line (from 1) that could not be read, for BadLine.
        int badLine = 0;
        // The group with the cards that came in (identifiers not yet given).
        UserCardGroupInfo group;
        // Catalogue keys of the reasons cards were left out, with how many
        // cards each left out, in the order first met.
        std::vector<std::pair<std::string, int>> leftOut;
        int GetNumberLeftOut() const;
    };

    struct ImportResult {
        bool added = false;
        // Index of the new group when added, else -1.
        int groupIndex = -1;
        int cardsIn = 0;
        int cardsLeftOut = 0;
        Failure failure = Failure::None;
        // The one message for the user, in the current language.
        std::string message;
    };

    // The group as text, ending with a line feed. Line breaks inside a text
    // (which the single-line inputs never make) become spaces, so that every
    // value stays on its line.
    static std::string ExportGroup(const UserCardGroupInfo& group);

    // Reads a text; no store change, no identifiers. Validation follows the
    // current interface language, as in the card editor.
    static ParsedGroup Parse(std::string_view text);

    // Reads a text and, when it holds a group with at least one card that
    // comes in, appends it to the manager as a new, selected group with new
    // identifiers and stores it. On any failure nothing is written.
    static ImportResult ImportGroup(UserCardGroupManager& manager, std::string_view text);
    // The same from a file; a file that cannot be read, or is larger than
    // MAX_TEXT_BYTES, fails without reading it whole.
    static ImportResult ImportGroupFromFile(UserCardGroupManager& manager, const std::string& path);

    // The text of a failure, in the current language.
    static std::string FailureMessage(Failure failure, int badLine = 0);
    // The message of a finished import: how many cards came in, how many
    // were left out and why.
    static std::string ResultMessage(const ParsedGroup& parsed, int cardsIn);
};

}  // namespace zelvi
