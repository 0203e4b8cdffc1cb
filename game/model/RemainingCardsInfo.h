#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/model/CardId.h"

namespace zelvi {

class Repository;

// The persisted, shuffled rotation of the identifiers of every card selected
// for play. Each match takes its cards off the front; only when too few are
// left is the rotation refilled and shuffled anew, so a card comes back only
// after the others have been dealt. Stored as the identifiers joined with ","
// under "misc/remainingcardsinfo".
class RemainingCardsInfo {
public:
    static constexpr std::string_view ROUTE = "misc/remainingcardsinfo";
    static constexpr char SEPARATOR = ',';

    RemainingCardsInfo() = default;

    // Deletes the stored rotation; the object in memory is not touched.
    static void Clear();

    int GetNumberOfCards() const { return static_cast<int>(cardIds.size()); }
    const std::vector<CardId>& GetCardIds() const { return cardIds; }

    // Refills from the current game state's repository, shuffles and stores.
    void Reset();
    void Reset(const Repository& repository);
    // The next numCardsToTake identifiers, removed and stored; when fewer
    // remain the rotation is refilled first (the leftovers are dropped).
    // Empty when even a fresh rotation is too short, or nothing is asked.
    std::vector<CardId> ExtractNextCardIds(int numCardsToTake);
    std::vector<CardId> ExtractNextCardIds(int numCardsToTake, const Repository& repository);

    void SaveToPreferences() const;
    // Replaces the rotation with the stored identifiers that the repository
    // knows. Reads at most as many identifiers as the repository has cards
    // (a rotation never holds more), so a damaged value cannot grow memory.
    void LoadFromPreferences(const Repository& repository);

private:
    // The first numCardsToTake identifiers, removed and stored; empty when
    // fewer are held.
    std::vector<CardId> TakeFront(int numCardsToTake);

    std::vector<CardId> cardIds;
};

}  // namespace zelvi
