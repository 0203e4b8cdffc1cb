#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/model/Card.h"
#include "game/model/CardId.h"
#include "game/model/Deck.h"
#include "game/text/CardTextRules.h"

namespace zelvi {

enum class QuorvelLanguage : int;
class MatchSettings;
class UserCardGroupManager;

// Every card that can be played in the current language: the stock cards of
// the language, in set order, followed by the user cards that are selected.
// The stock card at position i has the identifier "Stock/" + i.
class Repository {
public:
    static constexpr std::string_view PLAYER = CARD_PLAYER_MARK;
    static constexpr std::string_view CURRENT_PLAYER = CARD_CURRENT_PLAYER_MARK;

    Repository() = default;

    // Rebuilds the cards for the language: its own stock set (French,
    // Italian, Polish, Portuguese, Russian, Spanish, Turkish, Ukrainian) or
    // else the English one, then the selected user cards of the current
    // game state. Replaces every card object.
    void Initialize(QuorvelLanguage language);
    // The number of stock cards of a language, counted without building the
    // user cards (the language chooser labels every language with it).
    static int CountStockCards(QuorvelLanguage language);

    const std::vector<Card>& GetCards() const { return Cards; }
    int GetTotalNumberOfCards() const { return static_cast<int>(Cards.size()); }
    int GetTotalNumberOfStockCards() const;
    // The stock cards, which always come first.
    std::span<const Card> GetStockCards() const;
    // Counted from the user groups and the stock switch, not from the cards
    // held here, so a selection changed since the last rebuild already shows.
    int GetTotalNumberOfSelectedCards() const;
    std::vector<CardId> GetSelectedCardIds() const;
    // A deck of matchSettings.GetNeededCards() cards taken off the front of
    // the rotation; empty (with a logged error) when the rotation gives none.
    Deck GetDeck(const MatchSettings& matchSettings) const;
    bool Exists(std::string_view id) const;
    // The rotation is always shuffled.
    bool UseFixedSequence() const { return false; }

    // Appends a stock card with the identifier of the next position.
    void RegisterStockCard(std::string title, const std::vector<std::string>& choices);
    void RegisterUserCard(std::string_view id, std::string title, const std::vector<std::string>& choices);
    // The selected cards of the selected groups of the current game state.
    void RegisterSelectedUserCards();
    void RegisterSelectedUserCards(const UserCardGroupManager& manager);

    // The cards whose identifiers resolve, in the order of ids.
    std::vector<const Card*> GetCardsByIds(const std::vector<CardId>& ids) const;
    // The first card with that identifier, or nullptr.
    const Card* GetCardById(const CardId& id) const;
    const Card* GetCardById(std::string_view id) const;

    // Registers the rows of one stock set file (one card per line: the
    // title, then a tab before each choice). Returns the number of cards
    // registered; a missing or empty set registers none and logs.
    int RegisterStockSet(std::string_view languageCode);
    // The same from the text of a set, for sets that do not come from the
    // program's own files. `source` names it in log lines.
    int RegisterStockSetText(std::string_view text, std::string_view source);

    // The embedded file that holds the stock set of a set code ("en", "es").
    static std::string StockSetPath(std::string_view languageCode);
    // The code of the stock set a language plays with.
    static std::string_view StockSetCode(QuorvelLanguage language);

private:
    void Initialize_en();
    void Initialize_es();
    void Initialize_pt();
    void Initialize_uk();
    void Initialize_fr();
    void Initialize_tr();
    void Initialize_pl();
    void Initialize_it();
    void Initialize_ru();

    void Clear();
    void Append(Card card);

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<Card> Cards;
    int numStockCards = 0;
    // Identifier text -> position of the first card carrying it, so lookups
    // stay fast however long a stored rotation is.
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> indexById;
};

}  // namespace zelvi
