/*
 * Keeps a group of cards in memory in step with its routes in the key-value store. The object does
 * not hold its own index, so the storing calls take it as an argument, and the caller must pass
 * the place where the group is really stored. LoadGroup fills the object, the editing methods
 * change both the list and the store, and Save writes everything again. Card routes are numbered
 * by position, so removing a card or group means rewriting what follows and then deleting what is
 * left over at the end. Stored counts may be wrong, so loading and removal give up after a long
 * run of missing cards.
 */
#include "game/usercards/UserCardGroupInfo.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "game/usercards/UserCardGroupManager.h"
#include "game/usercards/UserCardStore.h"

namespace zelvi {
namespace {

using usercardstore::Store;
using usercardstore::YesNo;

}  // namespace

UserCardGroupInfo UserCardGroupInfo::CreateNewEmptyGroup(const UserCardGroupManager& manager) {
    UserCardGroupInfo group;
    // Draws again until no group in the manager's list has the identifier. Nothing is stored here;
    // the caller saves the group.
    do {
        group.Id = UserCardGroupManager::NewIdentifier(GROUP_PREFIX);
    } while (manager.ExistsGroupWithId(group.Id));
    return group;
}

bool UserCardGroupInfo::IsStored(const UserCardGroupManager&, int groupIndex) {
    auto& store = Store();
    // One route is enough, so a partly written group still counts as stored. Card routes are not
    // looked at.
    return store.HasKey(UserCardGroupManager::GetKeyGroupId(groupIndex)) ||
           store.HasKey(UserCardGroupManager::GetKeyGroupNumCards(groupIndex)) ||
           store.HasKey(UserCardGroupManager::GetKeyGroupTitle(groupIndex)) ||
           store.HasKey(UserCardGroupManager::GetKeyGroupSelected(groupIndex));
}

bool UserCardGroupInfo::LoadGroup(const UserCardGroupManager& manager, int groupIndex) {
    auto& store = Store();
    Title = store.GetString(UserCardGroupManager::GetKeyGroupTitle(groupIndex), "");
    Id = store.GetString(UserCardGroupManager::GetKeyGroupId(groupIndex), "");
    Selected = store.GetString(UserCardGroupManager::GetKeyGroupSelected(groupIndex),
                               std::string(UserCardGroupManager::NO)) == UserCardGroupManager::YES;
    // The callback is used only when the count is present but unreadable as a number; the entries
    // are then counted by probing the indexes.
    const int numCards = UserCardGroupManager::ReadStoredCount(
        UserCardGroupManager::GetKeyGroupNumCards(groupIndex),
        [&](int c) { return UserCardInfo::IsStored(manager, groupIndex, c); });
    Cards.clear();
    // A card whose routes are all missing reads as an empty card, as any
    // missing route reads as its default; but a long run of them means the
    // stored count overstates what is there, and reading stops.
    int missingInARow = 0;
    // Missing cards wait here until a stored one follows, which proves the gap lies inside the
    // list. With a count of 5 and cards stored at 0 and 3, cards 1 and 2 are added just before 3,
    // and 4 is added after the loop, giving five cards.
    std::vector<UserCardInfo> missingRun;
    for (int c = 0; c < numCards; ++c) {
        const bool stored = UserCardInfo::IsStored(manager, groupIndex, c);
        UserCardInfo card;
        const bool accepted = card.LoadCard(manager, groupIndex, c);
        if (stored) {
            for (UserCardInfo& pending : missingRun) Cards.push_back(std::move(pending));
            missingRun.clear();
            missingInARow = 0;
            // A card that LoadCard refuses is left out, so Cards can be shorter than the stored
            // count and later cards can sit at a lower position than in the store.
            if (accepted) Cards.push_back(std::move(card));
            continue;
        }
        if (++missingInARow >= UserCardGroupManager::MAX_MISSING_IN_A_ROW) break;
        if (accepted) missingRun.push_back(std::move(card));
    }
    // A short run of missing cards at the end is kept like one in the middle;
    // only a run long enough to stop reading is left out.
    if (missingInARow < UserCardGroupManager::MAX_MISSING_IN_A_ROW) {
        for (UserCardInfo& pending : missingRun) Cards.push_back(std::move(pending));
    } else {
        engine::LogError("Stored number of cards " + std::to_string(numCards) + " of card group " +
                         std::to_string(groupIndex) + " exceeds the cards stored");
    }
    return true;
}

void UserCardGroupInfo::Save(const UserCardGroupManager& manager, int groupIndex) const {
    // WriteString and WriteInt skip values that are already stored. Card routes past the end of
    // Cards are left alone, so shrinking a stored group needs RemoveCardsFrom as well.
    UserCardGroupManager::WriteString(UserCardGroupManager::GetKeyGroupTitle(groupIndex), Title);
    UserCardGroupManager::WriteString(UserCardGroupManager::GetKeyGroupId(groupIndex), Id);
    UserCardGroupManager::WriteString(UserCardGroupManager::GetKeyGroupSelected(groupIndex), YesNo(Selected));
    UserCardGroupManager::WriteInt(UserCardGroupManager::GetKeyGroupNumCards(groupIndex),
                                   static_cast<int>(Cards.size()));
    for (int c = 0; c < static_cast<int>(Cards.size()); ++c) Cards[c].Save(manager, groupIndex, c);
}

void UserCardGroupInfo::Remove(const UserCardGroupManager& manager, int groupIndex) const {
    auto& store = Store();
    // Must be read before its key is deleted below, or the count would come back as 0 and cards
    // beyond the held ones would stay behind.
    const int storedCards = store.GetInt(UserCardGroupManager::GetKeyGroupNumCards(groupIndex), 0);
    store.DeleteKey(UserCardGroupManager::GetKeyGroupTitle(groupIndex));
    store.DeleteKey(UserCardGroupManager::GetKeyGroupId(groupIndex));
    store.DeleteKey(UserCardGroupManager::GetKeyGroupSelected(groupIndex));
    store.DeleteKey(UserCardGroupManager::GetKeyGroupNumCards(groupIndex));
    RemoveCardsFrom(manager, groupIndex, 0, storedCards);
}

void UserCardGroupInfo::ReplaceStoredBy(const UserCardGroupManager& manager, int groupIndex,
                                        const UserCardGroupInfo& replacement) const {
    // Read before the replacement's Save overwrites the count. If five cards are stored and the
    // replacement has three, Save covers 0 to 2 and the call after it deletes 3 and 4.
    const int storedCards = Store().GetInt(UserCardGroupManager::GetKeyGroupNumCards(groupIndex), 0);
    replacement.Save(manager, groupIndex);
    RemoveCardsFrom(manager, groupIndex, static_cast<int>(replacement.Cards.size()), storedCards);
}

void UserCardGroupInfo::RemoveCardsFrom(const UserCardGroupManager& manager, int groupIndex, int first,
                                        int storedCards) const {
    const int held = static_cast<int>(Cards.size());
    for (int c = first; c < held; ++c) Cards[c].Remove(manager, groupIndex, c);
    // Cards stored at this index beyond the ones held here (repeats skipped
    // at load) would otherwise linger under the index after the group is
    // gone. The stored count may be damaged, so the walk ends where the
    // stored cards do.
    int missingInARow = 0;
    // Starting at the larger of the two spares the indexes a replacement has just written and
    // those handled by the loop above. With first 3, two cards held and six stored, it visits 3, 4
    // and 5.
    for (int c = std::max(first, held);
         c < storedCards && missingInARow < UserCardGroupManager::MAX_MISSING_IN_A_ROW; ++c) {
        if (UserCardInfo::IsStored(manager, groupIndex, c)) {
            // No card is held for this index, so a default one makes the call.
            UserCardInfo().Remove(manager, groupIndex, c);
            missingInARow = 0;
        } else {
            ++missingInARow;
        }
    }
}

int UserCardGroupInfo::AddNewCard(const UserCardGroupManager& manager, int groupIndex) {
    const int cardIndex = static_cast<int>(Cards.size());
    UserCardInfo card = UserCardInfo::CreateNewEmptyCard(manager);
    card.UpdateSelected(manager, groupIndex, cardIndex, true);
    // Growing the list may move the cards, so pointers obtained earlier from FindCardWithId must
    // not be used afterwards.
    Cards.push_back(std::move(card));
    Cards.back().Save(manager, groupIndex, cardIndex);
    Store().SetInt(UserCardGroupManager::GetKeyGroupNumCards(groupIndex), cardIndex + 1);
    return cardIndex;
}

void UserCardGroupInfo::DeleteCard(const UserCardGroupManager& manager, int groupIndex, int cardIndex) {
    const int n = static_cast<int>(Cards.size());
    if (cardIndex < 0 || cardIndex >= n) return;
    // A card saved over another writes every one of its routes, so only the
    // last index needs its routes deleted; the store ends as after removing
    // and saving each one.
    for (int i = cardIndex; i < n - 1; ++i) Cards[i + 1].Save(manager, groupIndex, i);
    // Deleting card 1 of four has by now saved card 2 at index 1 and card 3 at index 2, leaving
    // index 3 as the surplus. The list is erased only after this, because these steps rely on the
    // old positions.
    Cards[n - 1].Remove(manager, groupIndex, n - 1);
    Cards.erase(Cards.begin() + cardIndex);
    Store().SetInt(UserCardGroupManager::GetKeyGroupNumCards(groupIndex), static_cast<int>(Cards.size()));
}

bool UserCardGroupInfo::RemoveInvalidCards(const UserCardGroupManager& manager, int groupIndex) {
    if (Cards.empty()) return false;
    const UserCardInfo& last = Cards.back();
    // An empty result from ValidateCard means the card is valid. Only the last card is checked,
    // and the reference to it dangles once DeleteCard has run.
    if (UserCardInfo::ValidateCard(last.Question, last.Answers).empty()) return false;
    DeleteCard(manager, groupIndex, static_cast<int>(Cards.size()) - 1);
    return true;
}

void UserCardGroupInfo::UpdateSelected(const UserCardGroupManager&, int groupIndex, bool selected) {
    Selected = selected;
    // Writes this one route only, so it also works before the group has joined the manager's list,
    // as AddNewGroup does.
    Store().SetString(UserCardGroupManager::GetKeyGroupSelected(groupIndex), YesNo(selected));
}

void UserCardGroupInfo::UpdateTitle(const UserCardGroupManager&, int groupIndex, std::string title) {
    Title = std::move(title);
    Store().SetString(UserCardGroupManager::GetKeyGroupTitle(groupIndex), Title);
}

// Counts the cards' own flags; the group's Selected flag plays no part.
int UserCardGroupInfo::GetNumberOfSelectedCards() const {
    int count = 0;
    for (const UserCardInfo& card : Cards) {
        if (card.Selected) ++count;
    }
    return count;
}

// Returns the first match, or null. The pointer refers into Cards and holds only until the list
// changes.
const UserCardInfo* UserCardGroupInfo::FindCardWithId(std::string_view id) const {
    for (const UserCardInfo& card : Cards) {
        if (card.Id == id) return &card;
    }
    return nullptr;
}

UserCardInfo* UserCardGroupInfo::FindCardWithId(std::string_view id) {
    // as_const picks the const overload; without it this method would call itself without end.
    // Casting const away is valid because this object is not const.
    return const_cast<UserCardInfo*>(std::as_const(*this).FindCardWithId(id));
}

}  // namespace zelvi
