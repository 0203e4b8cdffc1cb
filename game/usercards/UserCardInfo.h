#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/text/CardTextRules.h"

namespace zelvi {

class UserCardGroupManager;

// One card written by the user: a question, exactly five answer slots ("" is
// an empty slot), an identifier "card_" + 32 hexadecimal digits and a flag
// saying whether it takes part in matches (when its group does). Stored
// under "usercardgroups/groups/<g>/cards/<c>/...".
class UserCardInfo {
public:
    static constexpr std::string_view CARD_PREFIX = "card_";
    static constexpr int MAX_QUESTION_LENGTH = CARD_MAX_QUESTION_LENGTH;
    static constexpr int MAX_ANSWER_LENGTH = CARD_MAX_ANSWER_LENGTH;
    static constexpr int NUM_ANSWERS = 5;

    std::string Question;
    std::vector<std::string> Answers = std::vector<std::string>(NUM_ANSWERS);
    std::string Id;
    bool Selected = false;

    // Default fields and a new identifier no card of the manager has.
    static UserCardInfo CreateNewEmptyCard(const UserCardGroupManager& manager);
    void InitializeCardId(const UserCardGroupManager& manager);

    // Reads the card stored at that position. False when its identifier is
    // already taken by a card of a group the manager holds; the card is then
    // to be skipped (it stays in the store).
    bool LoadCard(const UserCardGroupManager& manager, int groupIndex, int cardIndex);
    void Save(const UserCardGroupManager& manager, int groupIndex, int cardIndex) const;
    void Remove(const UserCardGroupManager& manager, int groupIndex, int cardIndex) const;

    void UpdateSelected(const UserCardGroupManager& manager, int groupIndex, int cardIndex, bool selected);
    void UpdateQuestion(const UserCardGroupManager& manager, int groupIndex, int cardIndex,
                        std::string question);
    // Ignored for a slot outside 0..4.
    void UpdateAnswer(const UserCardGroupManager& manager, int groupIndex, int cardIndex, int answerIndex,
                      std::string answer);

    int GetNumberOfNonEmptyAnswers() const;

    // "" when a card with this question and these five answer slots may be
    // played, else the catalogue text of the first rule it breaks. Texts
    // are checked trimmed of white space; lengths count UTF-16 code units.
    static std::string ValidateCard(const std::string& question, const std::vector<std::string>& answers);
    // The catalogue key of the first rule broken, "" when none is.
    static std::string_view ValidateCardKey(const std::string& question,
                                            const std::vector<std::string>& answers);

    // Whether any route of the card at that position exists.
    static bool IsStored(const UserCardGroupManager& manager, int groupIndex, int cardIndex);
};

}  // namespace zelvi
