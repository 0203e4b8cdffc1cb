#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/usercards/UserCardGroupInfo.h"
#include "game/usercards/UserCardInfo.h"

namespace zelvi {

// The user's card groups and their storage. Every operation writes its
// routes to the preference store at once; deleting a group or a card
// renumbers the later ones so that the stored lists stay dense.
class UserCardGroupManager {
public:
    static constexpr std::string_view KEY_MANAGER = "usercardgroups";
    static constexpr std::string_view KEY_MANAGER_NUMGROUPS = "numberofgroups";
    static constexpr std::string_view KEY_GROUP = "groups";
    static constexpr std::string_view KEY_GROUP_TITLE = "title";
    static constexpr std::string_view KEY_GROUP_ID = "groupid";
    static constexpr std::string_view KEY_GROUP_SELECTED = "selected";
    static constexpr std::string_view KEY_GROUP_NUM_CARDS = "numcards";
    static constexpr std::string_view KEY_CARD = "cards";
    static constexpr std::string_view KEY_CARD_QUESTION = "question";
    static constexpr std::string_view KEY_CARD_ANSWERS = "answers";
    static constexpr std::string_view KEY_CARD_ID = "cardid";
    static constexpr std::string_view KEY_CARD_SELECTED = "selected";
    static constexpr int MAX_ANSWERS_PER_CARD = 5;
    static constexpr std::string_view YES = "yes";
    static constexpr std::string_view NO = "no";

    // A stored count larger than the entries really stored (a damaged or
    // hostile store) must not make loading walk billions of indices: reading
    // stops after this many indices in a row hold no route at all.
    static constexpr int MAX_MISSING_IN_A_ROW = 64;

    std::vector<UserCardGroupInfo> Groups;

    // Reads the stored groups, then deletes at most one incomplete card: the
    // last card of the first group whose last card does not validate.
    void LoadGroups();
    // Appends a new, empty, selected group, stores it and returns its index.
    int AddNewGroup();
    // Removes the group and moves every later group one index down with all
    // its cards, in the store as in the list.
    void DeleteGroup(int groupIndex);
    void DeselectAllUserCardGroups();

    int GetTotalNumberOfUserCards() const;
    bool ExistsGroupWithId(std::string_view id) const;
    const UserCardInfo* FindCardWithId(std::string_view id) const;
    UserCardInfo* FindCardWithId(std::string_view id);
    bool ExistsCardWithId(std::string_view id) const;

    static std::string GetKeyNumGroups();
    static std::string GetKeyGroupTitle(int groupIndex);
    static std::string GetKeyGroupId(int groupIndex);
    static std::string GetKeyGroupSelected(int groupIndex);
    static std::string GetKeyGroupNumCards(int groupIndex);
    static std::string GetKeyCardQuestion(int groupIndex, int cardIndex);
    static std::string GetKeyCardId(int groupIndex, int cardIndex);
    static std::string GetKeyCardSelected(int groupIndex, int cardIndex);
    static std::string GetKeyCardAnswer(int groupIndex, int cardIndex, int answerIndex);
    // "usercardgroups/groups/<g>/cards/<c>/", the start of every route of a card.
    static std::string GetKeyCardPrefix(int groupIndex, int cardIndex);

    // A stored count of groups or cards: its value; 0 when absent. A count
    // that is there but not an integer (a damaged store) is read from its
    // text, or else taken as the number of entries stored from index 0 on,
    // judged by isStored; treating it as 0 would let the next new group or
    // card overwrite the entries it failed to read.
    static int ReadStoredCount(const std::string& key, const std::function<bool(int)>& isStored);

    // Store writes that leave a route alone when it already holds the value:
    // renumbering rewrites every later group, and most routes of a card (its
    // flag, its empty answer slots) hold at the new index what they held at
    // the old one, so the commit of a deletion shrinks to what really changed.
    static void WriteString(const std::string& key, const std::string& value);
    static void WriteInt(const std::string& key, int value);

    // A new "prefix + 32 lower-case hexadecimal digits" identifier from 128
    // random bits.
    static std::string NewIdentifier(std::string_view prefix);

private:
    friend class UserCardInfo;
    // "answers/<a>", the end of the route of answer slot a (0..4).
    static std::string_view AnswerField(int answerIndex);

    // While LoadGroups runs: the card identifiers of the groups loaded so far,
    // so that checking each card for a repeat does not search every card.
    const std::unordered_set<std::string>* loadedCardIds = nullptr;
};

}  // namespace zelvi
