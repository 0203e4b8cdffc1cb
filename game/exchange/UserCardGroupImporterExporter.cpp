/*
 * Writes a card group as key-value text and adds groups read from such text to the manager. Parse
 * checks size, encoding, header and then the lines in order, without touching the manager.
 * ImportGroup goes on only when Parse reports no failure: it gives the cards new identifiers,
 * appends the group and writes the new count. A malformed line rejects the whole text, while a
 * card that breaks a card rule is left out and counted under its reason. Importing from a file
 * loads the bytes and then takes the same path.
 */
#include "game/exchange/UserCardGroupImporterExporter.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <unordered_set>

#include "engine/platform/Log.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardGroupManager.h"
#include "game/usercards/UserCardInfo.h"

namespace zelvi {
namespace {

// A card's reasons to be left out that the card editor never meets.
constexpr const char* REASON_TOO_MANY_CARDS = "ImportGroupErrorTooManyCards";
constexpr const char* REASON_TOO_MANY_ANSWERS = "ImportGroupErrorTooManyAnswers";

// Whether text is UTF-8 with no control character but tab, line feed and
// carriage return: what any text editor writes, and never what a picture,
// an archive or a program is.
bool IsPlainText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t cp = 0;
        // The lead byte tells how many bytes follow and gives the top bits. For C3 A9, extra is 1
        // and cp starts as 3; the loop below makes it (3 << 6) | 0x29, which is 0xE9.
        if ((c & 0xE0) == 0xC0) {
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
        // A sequence cut off by the end of the text is refused here, before the loop reads past
        // it.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t MINIMUM[] = {0, 0x80, 0x800, 0x10000};
        // Indexed by the number of following bytes, the table refuses forms longer than needed: C0
        // 80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are no valid
        // characters either.
        if (cp < MINIMUM[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A value as it may stand on one line.
std::string OneLine(const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        // A line break left in a title or answer would start a new line that Parse reads as a
        // field of its own.
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

// Replaces each "{NAME}" of the list in one pass, so that a value that
// itself holds a brace (a group title) is never expanded again.
std::string Fill(const std::string& text,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '{') {
            for (const auto& [name, value] : values) {
                // The length test comes before the closing brace is read, so a name at the very
                // end of the text is no match. With CARDS as 12, "{CARDS} in" becomes "12 in" and
                // i moves on by 7.
                if (text.compare(i + 1, name.size(), name) == 0 && i + 1 + name.size() < text.size() &&
                    text[i + 1 + name.size()] == '}') {
                    result += value;
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
            }
        }
        // A brace that opens no listed name is copied like other text.
        if (!replaced) result += text[i++];
    }
    return result;
}

// Keeps the reasons in the order in which they first occurred, which is also the order
// ResultMessage lists them in. The key is the name of a text, looked up only when the message is
// built.
void CountReason(std::vector<std::pair<std::string, int>>& reasons, std::string_view key) {
    for (auto& [known, count] : reasons) {
        if (known == key) {
            ++count;
            return;
        }
    }
    reasons.emplace_back(std::string(key), 1);
}

}  // namespace

int UserCardGroupImporterExporter::ParsedGroup::GetNumberLeftOut() const {
    int total = 0;
    for (const auto& reason : leftOut) total += reason.second;
    return total;
}

std::string UserCardGroupImporterExporter::ExportGroup(const UserCardGroupInfo& group) {
    std::string text;
    text += CreatePair(APP_KEY_ID, APP_VALUE);
    text += CreatePair(KEY_VERSION, std::to_string(FORMAT_VERSION));
    text += CreatePair(KEY_TITLE, OneLine(group.Title));
    for (const UserCardInfo& card : group.Cards) {
        text += CreatePair(KEY_QUESTION, OneLine(card.Question));
        // Writes the full number of answer lines even when the card holds fewer, so an empty
        // answer keeps its place and the ones after it are read back at the same index.
        for (int a = 0; a < UserCardInfo::NUM_ANSWERS; ++a) {
            text += CreatePair(KEY_ANSWER,
                               a < static_cast<int>(card.Answers.size()) ? OneLine(card.Answers[a]) : "");
        }
        // CreatePair takes only strings, so the bool form is used here and the line end is added
        // by hand.
        text += KeyValueToString(KEY_SELECTED, card.Selected);
        text += DATA_LINE_SEPARATOR;
    }
    return text;
}

UserCardGroupImporterExporter::ParsedGroup UserCardGroupImporterExporter::Parse(std::string_view input) {
    ParsedGroup parsed;
    // Throws away whatever was read so far, so a result made here carries no cards and no reasons,
    // only the failure and its line.
    const auto fail = [&parsed](Failure failure, int line = 0) {
        parsed.failure = failure;
        parsed.badLine = line;
        parsed.group = UserCardGroupInfo();
        parsed.leftOut.clear();
        return parsed;
    };
    // Tested first, so that oversized input is neither scanned nor copied.
    if (input.size() > MAX_TEXT_BYTES) return fail(Failure::TooLarge);
    // Editors on some systems start a UTF-8 file with a byte order mark.
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    if (!IsPlainText(input)) return fail(Failure::NotText);

    const std::string data(input);
    int from = 0;
    int lineNumber = 0;
    std::string line, key, value;
    // The next line that is not blank, counting every line read.
    const auto NextLine = [](const std::string& text, int& cursor, int& number, std::string& next) {
        // The cursor decides when to stop, because an empty line alone could be a blank one. Blank
        // lines raise the number too, so a reported line matches what an editor shows. At the end
        // of the data the number stays at the last line read.
        while (static_cast<std::size_t>(cursor) < text.size()) {
            next = ReadNextLineFromData(text, cursor);
            ++number;
            if (!next.empty()) return true;
        }
        return false;
    };

    // The order of the tests matters: the line is split only if there was one, and key and value
    // are looked at only if the split worked.
    if (!NextLine(data, from, lineNumber, line) || !ReadPairFromString(line, key, value) ||
        key != APP_KEY_ID || QuorvelTools::TrimWhiteSpace(value) != APP_VALUE) {
        return fail(Failure::NotGroup);
    }
    int version = 0;
    // Text that is no number and a version below 1 are both reported as a bad line; only a
    // readable, higher version reaches the check for newer formats.
    if (!NextLine(data, from, lineNumber, line) || !ReadPairFromString(line, key, value) ||
        key != KEY_VERSION || !QuorvelTools::TryParseInt(QuorvelTools::TrimWhiteSpace(value), version) ||
        version < 1) {
        return fail(Failure::BadLine, lineNumber);
    }
    // A newer format may be shaped in any way; nothing after this line is
    // looked at.
    if (version > FORMAT_VERSION) return fail(Failure::NewerVersion);

    if (!NextLine(data, from, lineNumber, line) || !ReadPairFromString(line, key, value) ||
        key != KEY_TITLE) {
        return fail(Failure::BadLine, lineNumber);
    }
    parsed.group.Title = QuorvelTools::TrimWhiteSpace(value);
    // Measured after trimming. A title that is too long fails the whole text and is not shortened.
    if (QuorvelTools::GetUtf16Length(parsed.group.Title) > MAX_TITLE_LENGTH) {
        return fail(Failure::BadLine, lineNumber);
    }

    // The card being read, with how many answer lines it had.
    UserCardInfo card;
    // Counts every answer line of the card, those beyond the limit included, so that finishCard
    // can tell that there were too many.
    int answerLines = 0;
    bool haveCard = false;
    int cardsRead = 0;
    // Closes the card being read, if there is one: it runs at each question line and once after
    // the last line. The checks return at the first reason found, so a card is counted under one
    // reason at most.
    const auto finishCard = [&] {
        if (!haveCard) return;
        haveCard = false;
        ++cardsRead;
        // cardsRead includes cards that were left out, so the limit applies to the cards in the
        // text and not to those kept.
        if (cardsRead > MAX_CARDS_PER_GROUP) {
            CountReason(parsed.leftOut, REASON_TOO_MANY_CARDS);
            return;
        }
        if (answerLines > UserCardInfo::NUM_ANSWERS) {
            CountReason(parsed.leftOut, REASON_TOO_MANY_ANSWERS);
            return;
        }
        // The editor's validation, language and all: a rule whose text is
        // empty in the current language does not stop the card there either.
        const std::string_view reason = UserCardInfo::ValidateCardKey(card.Question, card.Answers);
        if (!reason.empty() && !TextProvider::GetText(std::string(reason)).empty()) {
            CountReason(parsed.leftOut, reason);
            return;
        }
        // The moved-from card is not used again: haveCard is already false, and the next question
        // line assigns a fresh one.
        parsed.group.Cards.push_back(std::move(card));
    };

    while (NextLine(data, from, lineNumber, line)) {
        if (!ReadPairFromString(line, key, value)) return fail(Failure::BadLine, lineNumber);
        value = QuorvelTools::TrimWhiteSpace(value);
        if (key == KEY_QUESTION) {
            finishCard();
            card = UserCardInfo();
            // A card without a selected line is meant to be played.
            card.Selected = true;
            card.Question = std::move(value);
            answerLines = 0;
            haveCard = true;
        } else if (key == KEY_ANSWER && haveCard) {
            // The test keeps the index inside the card's answers; a surplus answer is counted but
            // not stored.
            if (answerLines < UserCardInfo::NUM_ANSWERS) card.Answers[answerLines] = std::move(value);
            ++answerLines;
        } else if (key == KEY_SELECTED && haveCard) {
            // Any value but "true" deselects the card, and if the line is repeated the last one
            // counts.
            card.Selected = value == BOOL_VALUE_TRUE;
        } else {
            // Reached by an unknown key, and also by an answer or selected line that comes before
            // the first question.
            return fail(Failure::BadLine, lineNumber);
        }
    }
    // The last card has no following question line to close it.
    finishCard();
    // Set directly and not through fail, which would clear the reasons that ResultMessage lists
    // for this case.
    if (parsed.group.Cards.empty()) parsed.failure = Failure::NoCards;
    return parsed;
}

UserCardGroupImporterExporter::ImportResult UserCardGroupImporterExporter::ImportGroup(
    UserCardGroupManager& manager, std::string_view text) {
    ParsedGroup parsed = Parse(text);
    // The group limit is looked at only after a successful parse, so a problem in the text is
    // reported in preference to a full store.
    if (parsed.failure == Failure::None && static_cast<int>(manager.Groups.size()) >= MAX_GROUPS) {
        parsed.failure = Failure::TooManyGroups;
    }
    ImportResult result;
    result.failure = parsed.failure;
    result.cardsLeftOut = parsed.GetNumberLeftOut();
    if (parsed.failure != Failure::None) {
        result.message = parsed.failure == Failure::NoCards ? ResultMessage(parsed, 0)
                                                            : FailureMessage(parsed.failure, parsed.badLine);
        engine::LogInfo("Card group not imported: " + result.message);
        return result;
    }

    // New identifiers, none repeating a stored one or one given just before.
    UserCardGroupInfo group = UserCardGroupInfo::CreateNewEmptyGroup(manager);
    group.Title = std::move(parsed.group.Title);
    group.Selected = true;
    // Holds the stored identifiers and, as the loop below goes on, the new ones. insert reports
    // false for one already present, and then another is drawn.
    std::unordered_set<std::string> taken;
    for (const UserCardGroupInfo& stored : manager.Groups) {
        for (const UserCardInfo& storedCard : stored.Cards) taken.insert(storedCard.Id);
    }
    group.Cards = std::move(parsed.group.Cards);
    for (UserCardInfo& card : group.Cards) {
        do {
            card.Id = UserCardGroupManager::NewIdentifier(UserCardInfo::CARD_PREFIX);
        } while (!taken.insert(card.Id).second);
    }
    // Only the emptied card list is cleared; the reasons in parsed are still needed for the
    // message below.
    parsed.group.Cards.clear();

    // Taken before the group is appended, so it is the new group's own index. With three groups
    // stored, index is 3 and the count written below is 4.
    const int index = static_cast<int>(manager.Groups.size());
    manager.Groups.push_back(std::move(group));
    // A store left with routes at this index (a damaged count) keeps none of
    // them under the new group.
    manager.Groups.back().ReplaceStoredBy(manager, index, manager.Groups.back());
    UserCardGroupManager::WriteInt(UserCardGroupManager::GetKeyNumGroups(), index + 1);

    result.added = true;
    result.groupIndex = index;
    // Counted in the manager's copy, because the local group has been moved from.
    result.cardsIn = static_cast<int>(manager.Groups.back().Cards.size());
    result.message = ResultMessage(parsed, result.cardsIn);
    engine::LogInfo("Card group imported: " + std::to_string(result.cardsIn) + " cards in, " +
                    std::to_string(result.cardsLeftOut) + " left out");
    return result;
}

UserCardGroupImporterExporter::ImportResult UserCardGroupImporterExporter::ImportGroupFromFile(
    UserCardGroupManager& manager, const std::string& path) {
    ImportResult result;
    std::error_code error;
    // Only a plain file is opened: opening a named pipe waits for a writer
    // that may never come, and a device can stream without end.
    const bool plainFile = std::filesystem::is_regular_file(path, error);
    // The size is asked only of a plain file. An error in either call skips the read and ends as
    // FileUnreadable.
    const auto size = plainFile ? std::filesystem::file_size(path, error) : 0;
    // Compared before the buffer is sized, so a huge file costs no memory.
    if (plainFile && !error && size > MAX_TEXT_BYTES) {
        result.failure = Failure::TooLarge;
    } else {
        std::string text;
        if (plainFile && !error) {
            std::ifstream in(path, std::ios::binary);
            text.resize(static_cast<std::size_t>(size));
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            // A file that could not be opened, or that shrank after its size was taken, fails this
            // test. An empty file passes it, and ImportGroup then reports NotGroup.
            if (in && in.gcount() == static_cast<std::streamsize>(text.size()))
                return ImportGroup(manager, text);
        }
        result.failure = Failure::FileUnreadable;
    }
    result.message = FailureMessage(result.failure);
    engine::LogError("Card group file " + path + " not imported: " + result.message);
    return result;
}

std::string UserCardGroupImporterExporter::FailureMessage(Failure failure, int badLine) {
    switch (failure) {
        case Failure::None:
            return "";
        case Failure::TooLarge:
            return TextProvider::GetText("ImportGroupErrorTooLarge");
        case Failure::NotText:
            return TextProvider::GetText("ImportGroupErrorNotText");
        case Failure::NotGroup:
            return TextProvider::GetText("ImportGroupErrorNotGroup");
        case Failure::NewerVersion:
            return TextProvider::GetText("ImportGroupErrorNewerVersion");
        case Failure::BadLine:
            return Fill(TextProvider::GetText("ImportGroupErrorBadLine"),
                        {{"LINE", std::to_string(badLine)}});
        case Failure::NoCards:
            return TextProvider::GetText("ImportGroupErrorNoCards");
        case Failure::TooManyGroups:
            return Fill(TextProvider::GetText("ImportGroupErrorTooManyGroups"),
                        {{"MAX_GROUPS", std::to_string(MAX_GROUPS)}});
        case Failure::FileUnreadable:
            return TextProvider::GetText("ImportGroupErrorFile");
    }
    return "";
}

std::string UserCardGroupImporterExporter::ResultMessage(const ParsedGroup& parsed, int cardsIn) {
    std::string message;
    if (parsed.failure == Failure::NoCards) {
        message = FailureMessage(Failure::NoCards);
    } else {
        message = TextProvider::GetText("ImportGroupAdded");
        message += "\n";
        message += Fill(TextProvider::GetText("ImportGroupCardsIn"), {{"CARDS", std::to_string(cardsIn)}});
    }
    // For two cards left out for one reason and one for another, the text gets a line with the
    // total of 3, then one line starting with 2 and one starting with 1.
    const int leftOut = parsed.GetNumberLeftOut();
    if (leftOut > 0) {
        message += "\n";
        message +=
            Fill(TextProvider::GetText("ImportGroupCardsLeftOut"), {{"CARDS", std::to_string(leftOut)}});
        for (const auto& [key, count] : parsed.leftOut) {
            message += "\n";
            message += std::to_string(count);
            message += " \u00D7 ";
            // The card limit is offered to every reason's text; one without the placeholder comes
            // out unchanged.
            message += Fill(TextProvider::GetText(key), {{"MAX_CARDS", std::to_string(MAX_CARDS_PER_GROUP)}});
        }
    }
    return message;
}

}  // namespace zelvi
