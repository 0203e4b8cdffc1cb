/*
 * Deals a match's cards in the order they were added, filling in the player names only as each one
 * is drawn, so the cards still waiting stay unprepared.
 */
#include "game/model/Deck.h"

#include "engine/platform/Log.h"
#include "game/model/Player.h"

namespace zelvi {

void Deck::AddCard(const Card& card) {
    cards.push_back(card);
}

Card Deck::GetNextCard(const std::vector<Player>& players, int currentPlayerIndex) {
    std::vector<std::string> names;
    names.reserve(players.size());
    for (const Player& player : players) names.push_back(player.GetName());
    return GetNextCard(names, currentPlayerIndex);
}

Card Deck::GetNextCard(const std::vector<std::string>& playerNames, int currentPlayerIndex) {
    if (cards.empty()) {
        engine::LogError("A card was drawn from an empty deck");
        return Card(CardId::CreateFromId(""), "", {});
    }
    // Moving out of the front leaves a husk in the deque, so the pop has to follow.
    Card card = std::move(cards.front());
    cards.pop_front();
    card.Prepare(playerNames, currentPlayerIndex);
    return card;
}

}  // namespace zelvi
