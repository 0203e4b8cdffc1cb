#include "game/model/RemainingCardsInfo.h"

#include <unordered_set>

#include "engine/prefs/PreferenceStore.h"
#include "game/model/GameState.h"
#include "game/model/Repository.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {
namespace {

const std::string& RouteKey() {
    static const std::string key(RemainingCardsInfo::ROUTE);
    return key;
}

Repository* CurrentRepository() {
    GameState* state = GameState::Current();
    return state != nullptr ? state->GetRepository() : nullptr;
}

}  // namespace

void RemainingCardsInfo::Clear() {
    engine::PreferenceStore::Instance().DeleteKey(RouteKey());
}

void RemainingCardsInfo::Reset() {
    if (Repository* repository = CurrentRepository()) {
        Reset(*repository);
    } else {
        cardIds.clear();
        SaveToPreferences();
    }
}

void RemainingCardsInfo::Reset(const Repository& repository) {
    cardIds = repository.GetSelectedCardIds();
    if (!repository.UseFixedSequence()) QuorvelTools::Shuffle(cardIds, -1);
    SaveToPreferences();
}

std::vector<CardId> RemainingCardsInfo::ExtractNextCardIds(int numCardsToTake) {
    if (numCardsToTake <= 0) return {};
    if (GetNumberOfCards() < numCardsToTake) Reset();
    return TakeFront(numCardsToTake);
}

std::vector<CardId> RemainingCardsInfo::ExtractNextCardIds(int numCardsToTake, const Repository& repository) {
    if (numCardsToTake <= 0) return {};
    // After a change of language the rotation may name positions beyond the
    // new, smaller set. While the set has cards enough for the match they
    // are passed over (a deck would repeat cards in their place); only a set
    // too small for the match keeps them, and its deck repeats what it has.
    std::vector<CardId> known;
    known.reserve(cardIds.size());
    for (const CardId& id : cardIds) {
        if (repository.Exists(id.GetValue())) known.push_back(id);
    }
    if (known.size() < cardIds.size()) {
        if (static_cast<int>(known.size()) >= numCardsToTake) {
            cardIds = std::move(known);
        } else if (static_cast<int>(repository.GetSelectedCardIds().size()) >= numCardsToTake) {
            Reset(repository);
        }
    }
    if (GetNumberOfCards() < numCardsToTake) Reset(repository);
    return TakeFront(numCardsToTake);
}

std::vector<CardId> RemainingCardsInfo::TakeFront(int numCardsToTake) {
    std::vector<CardId> result;
    if (GetNumberOfCards() < numCardsToTake) return result;
    auto end = cardIds.begin() + numCardsToTake;
    result.assign(std::make_move_iterator(cardIds.begin()), std::make_move_iterator(end));
    cardIds.erase(cardIds.begin(), end);
    SaveToPreferences();
    return result;
}

void RemainingCardsInfo::SaveToPreferences() const {
    std::string value;
    for (const CardId& id : cardIds) {
        if (!value.empty()) value += SEPARATOR;
        value += id.GetValue();
    }
    engine::PreferenceStore::Instance().SetString(RouteKey(), value);
}

void RemainingCardsInfo::LoadFromPreferences(const Repository& repository) {
    cardIds.clear();
    const std::string stored = engine::PreferenceStore::Instance().GetString(RouteKey(), "");
    const std::size_t limit = static_cast<std::size_t>(repository.GetTotalNumberOfCards());
    std::string_view rest(stored);
    // The game stores every card once; a damaged value that repeats one would
    // deal it several times in a match.
    std::unordered_set<std::string_view> seen;
    while (cardIds.size() < limit) {
        std::size_t comma = rest.find(SEPARATOR);
        std::string_view piece = rest.substr(0, comma);
        if (repository.Exists(piece) && seen.insert(piece).second)
            cardIds.push_back(CardId::CreateFromId(std::string(piece)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace zelvi
