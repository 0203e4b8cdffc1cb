#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/model/Card.h"

namespace zelvi {

class Player;

// The cards a match will deal, next card first. The deck holds its own
// copies of the repository's cards: preparing a card for one trip player
// must not leave that player's name on the same card dealt again later.
class Deck {
public:
    Deck() = default;

    void AddCard(const Card& card);
    int GetNumCards() const { return static_cast<int>(cards.size()); }
    // Removes the first card and returns it prepared for players[currentPlayerIndex].
    // The deck must not be empty.
    Card GetNextCard(const std::vector<Player>& players, int currentPlayerIndex);
    Card GetNextCard(const std::vector<std::string>& playerNames, int currentPlayerIndex);

    // The cards still to be dealt, unprepared, next first.
    const std::deque<Card>& GetCards() const { return cards; }

private:
    std::deque<Card> cards;
};

}  // namespace zelvi
