#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/usercards/UserCardInfo.h"

namespace zelvi {

class UserCardGroupManager;

// One group of user cards: a title, an identifier "group_" + 32 hexadecimal
// digits, a flag saying whether it takes part in matches and its cards in
// order. Stored under "usercardgroups/groups/<g>/...".
class UserCardGroupInfo {
public:
    static constexpr std::string_view GROUP_PREFIX = "group_";

    std::string Title;
    std::string Id;
    bool Selected = false;
    std::vector<UserCardInfo> Cards;

    // Default fields and a new identifier no group of the manager has.
    static UserCardGroupInfo CreateNewEmptyGroup(const UserCardGroupManager& manager);

    // Reads the group stored at that index with its cards. Cards whose
    // identifier an earlier group already has are skipped. Stops reading
    // cards where the stored ones end, however large the stored count.
    bool LoadGroup(const UserCardGroupManager& manager, int groupIndex);
    void Save(const UserCardGroupManager& manager, int groupIndex) const;
    // Deletes the routes of the group and its cards at that index.
    void Remove(const UserCardGroupManager& manager, int groupIndex) const;
    // This group being the one stored at groupIndex: stores `replacement`
    // there instead, leaving no route of this group's that the replacement
    // does not overwrite. The same outcome as Remove followed by the
    // replacement's Save.
    void ReplaceStoredBy(const UserCardGroupManager& manager, int groupIndex,
                         const UserCardGroupInfo& replacement) const;

    // Appends a new, empty, selected card, stores it and returns its index.
    int AddNewCard(const UserCardGroupManager& manager, int groupIndex);
    // Removes the card and moves every later card one index down, in the
    // store as in the list.
    void DeleteCard(const UserCardGroupManager& manager, int groupIndex, int cardIndex);
    // Deletes the last card if it does not validate; true if it did.
    bool RemoveInvalidCards(const UserCardGroupManager& manager, int groupIndex);

    void UpdateSelected(const UserCardGroupManager& manager, int groupIndex, bool selected);
    void UpdateTitle(const UserCardGroupManager& manager, int groupIndex, std::string title);

    int GetNumberOfSelectedCards() const;
    const UserCardInfo* FindCardWithId(std::string_view id) const;
    UserCardInfo* FindCardWithId(std::string_view id);
    bool ExistsCardWithId(std::string_view id) const { return FindCardWithId(id) != nullptr; }

    // Whether any route of the group at that index exists.
    static bool IsStored(const UserCardGroupManager& manager, int groupIndex);

private:
    // Deletes the card routes at groupIndex from index `first` up to the end
    // of the cards held here and of the cards the stored count names.
    void RemoveCardsFrom(const UserCardGroupManager& manager, int groupIndex, int first,
                         int storedCards) const;
};

}  // namespace zelvi
