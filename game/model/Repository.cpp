/*
 * Holds the playable cards in one vector, with an index from identifier text to position, and
 * deals decks from them. A rebuild clears both, registers the language's stock set and then the
 * selected user cards; registrations go through Append, which keeps vector, index and stock count
 * in step. For a deck, the rotation of the current game state supplies identifiers, which are
 * resolved here to cards and copied. Selection is read from that game state on each request, so
 * without one no card counts as selected.
 */
#include "game/model/Repository.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/text/QuorvelLanguage.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

// The three belong together: indexById holds positions into Cards, so an entry that outlived its
// card would send a lookup to the wrong card or past the end.
void Repository::Clear() {
    Cards.clear();
    indexById.clear();
    numStockCards = 0;
}

void Repository::Append(Card card) {
    // The first card with an identifier is the one lookups find.
    indexById.try_emplace(card.GetId().GetValue(), Cards.size());
    if (card.IsStock()) ++numStockCards;
    // Comes last because the index entry above took the size before this push as the card's
    // position, and because the move leaves card unfit for reading.
    Cards.push_back(std::move(card));
}

std::string_view Repository::StockSetCode(QuorvelLanguage language) {
    switch (language) {
        case QuorvelLanguage::French:
            return "fr";
        case QuorvelLanguage::Italian:
            return "it";
        case QuorvelLanguage::Polish:
            return "pl";
        case QuorvelLanguage::Portuguese:
            return "pt";
        case QuorvelLanguage::Russian:
            return "ru";
        case QuorvelLanguage::Spanish:
            return "es";
        case QuorvelLanguage::Turkish:
            return "tr";
        case QuorvelLanguage::Ukrainian:
            return "uk";
        default:
            return "en";
    }
}

void Repository::Initialize(QuorvelLanguage language) {
    Clear();
    switch (language) {
        case QuorvelLanguage::French:
            Initialize_fr();
            break;
        case QuorvelLanguage::Italian:
            Initialize_it();
            break;
        case QuorvelLanguage::Polish:
            Initialize_pl();
            break;
        case QuorvelLanguage::Portuguese:
            Initialize_pt();
            break;
        case QuorvelLanguage::Russian:
            Initialize_ru();
            break;
        case QuorvelLanguage::Spanish:
            Initialize_es();
            break;
        case QuorvelLanguage::Turkish:
            Initialize_tr();
            break;
        case QuorvelLanguage::Ukrainian:
            Initialize_uk();
            break;
        default:
            // Every other interface language plays with the English cards.
            Initialize_en();
            break;
    }
    // Must follow the stock set: stock identifiers are numbered by the total card count, so two
    // user cards registered first would make the first stock card number 2 instead of 0.
    RegisterSelectedUserCards();
}

int Repository::CountStockCards(QuorvelLanguage language) {
    Repository stock;
    stock.RegisterStockSet(StockSetCode(language));
    return stock.GetTotalNumberOfStockCards();
}

int Repository::GetTotalNumberOfStockCards() const {
    return numStockCards;
}

std::span<const Card> Repository::GetStockCards() const {
    // Stock cards are registered before any user card; count the leading run
    // rather than trusting the total, in case a caller registered out of order.
    std::size_t n = 0;
    while (n < Cards.size() && Cards[n].IsStock()) ++n;
    return std::span<const Card>(Cards.data(), n);
}

int Repository::GetTotalNumberOfSelectedCards() const {
    GameState* state = GameState::Current();
    if (state == nullptr) return 0;
    long long total = state->GetStockCardsSelected() ? GetTotalNumberOfStockCards() : 0;
    if (const UserCardGroupManager* manager = state->GetUserCardGroupManager()) {
        for (const UserCardGroupInfo& group : manager->Groups) {
            if (group.Selected) total += group.GetNumberOfSelectedCards();
        }
    }
    // Summed in long long, so several large groups cannot overflow before the total is capped at
    // the largest int.
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

std::vector<CardId> Repository::GetSelectedCardIds() const {
    std::vector<CardId> ids;
    GameState* state = GameState::Current();
    if (state == nullptr) return ids;
    // The same answer as asking every card's IsSelectedForPlay(), without
    // searching every user card once per card: the first user card with an
    // identifier is the one that counts.
    const bool stockSelected = state->GetStockCardsSelected();
    std::unordered_map<std::string_view, bool> userSelected;
    if (const UserCardGroupManager* manager = state->GetUserCardGroupManager()) {
        for (const UserCardGroupInfo& group : manager->Groups) {
            for (const UserCardInfo& card : group.Cards) userSelected.try_emplace(card.Id, card.Selected);
        }
    }
    for (const Card& card : Cards) {
        bool selected = false;
        if (card.IsStock()) {
            selected = stockSelected;
        } else if (card.IsUser()) {
            const std::string userId = card.GetId().GetUserId();
            // A card that the groups no longer list counts as unselected, even while it is still
            // held here.
            auto it = userSelected.find(userId);
            selected = it != userSelected.end() && it->second;
        }
        if (selected) ids.push_back(card.GetId());
    }
    return ids;
}

Deck Repository::GetDeck(const MatchSettings& matchSettings) const {
    Deck deck;
    const int needed = matchSettings.GetNeededCards();
    std::vector<CardId> ids;
    GameState* state = GameState::Current();
    RemainingCardsInfo* rotation = state != nullptr ? state->GetRemainingCardsInfo() : nullptr;
    // Uses up cards although the method is const: the identifiers leave the rotation and what
    // remains is stored, so the next call deals further on. The result is empty when needed is 0,
    // or when even a refilled rotation is shorter than needed.
    if (rotation != nullptr) ids = rotation->ExtractNextCardIds(needed, *this);
    if (ids.empty()) {
        engine::LogError("No cards asked!");
        return deck;
    }
    std::vector<const Card*> cards = GetCardsByIds(ids);
    // Identifiers that no longer resolve (a changed language, a deleted user
    // card) are made up for by repeating the ones that do, in rotation order.
    // With none resolving there is nothing to repeat and the deck stays empty.
    if (!cards.empty()) {
        // Each full pass over ids adds at least one card, so the loop ends. With ids A, B, C, D of
        // which only A and C resolve, cards starts as A, C; k = 0 adds A, k = 1 nothing, k = 2
        // adds C, giving A, C, A, C.
        for (std::size_t k = 0; cards.size() < ids.size(); ++k) {
            if (const Card* card = GetCardById(ids[k % ids.size()])) cards.push_back(card);
        }
    } else {
        engine::LogError("None of the cards of the rotation exists");
    }
    for (const Card* card : cards) deck.AddCard(*card);
    return deck;
}

bool Repository::Exists(std::string_view id) const {
    // Searches by view without building a std::string, which works because StringHash and
    // std::equal_to<> are both transparent.
    return indexById.find(id) != indexById.end();
}

void Repository::RegisterStockCard(std::string title, const std::vector<std::string>& choices) {
    Append(Card(CardId::CreateStock(GetTotalNumberOfCards()), std::move(title), choices));
}

void Repository::RegisterUserCard(std::string_view id, std::string title,
                                  const std::vector<std::string>& choices) {
    Append(Card(CardId::CreateUser(id), std::move(title), choices));
}

void Repository::RegisterSelectedUserCards() {
    GameState* state = GameState::Current();
    if (state == nullptr) return;
    if (const UserCardGroupManager* manager = state->GetUserCardGroupManager())
        RegisterSelectedUserCards(*manager);
}

void Repository::RegisterSelectedUserCards(const UserCardGroupManager& manager) {
    for (const UserCardGroupInfo& group : manager.Groups) {
        // Both flags must be set: a selected card in an unselected group is not registered.
        if (!group.Selected) continue;
        for (const UserCardInfo& card : group.Cards) {
            if (card.Selected) RegisterUserCard(card.Id, card.Question, card.Answers);
        }
    }
}

std::vector<const Card*> Repository::GetCardsByIds(const std::vector<CardId>& ids) const {
    std::vector<const Card*> cards;
    cards.reserve(ids.size());
    for (const CardId& id : ids) {
        if (const Card* card = GetCardById(id)) cards.push_back(card);
    }
    return cards;
}

const Card* Repository::GetCardById(const CardId& id) const {
    return GetCardById(std::string_view(id.GetValue()));
}

const Card* Repository::GetCardById(std::string_view id) const {
    auto it = indexById.find(id);
    // The pointer goes into Cards, so it must not be kept across Initialize or a further
    // registration, which may move the cards.
    return it == indexById.end() ? nullptr : &Cards[it->second];
}

}  // namespace zelvi
