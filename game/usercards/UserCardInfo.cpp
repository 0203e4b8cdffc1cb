/*
 * Holds one user card in memory and mirrors it in the preference store, where each field has its
 * own route built from the group and card index. LoadCard fills the object from those routes, Save
 * writes them all, Remove deletes them, and the Update methods change one field in both places at
 * once. The card does not remember its position, so the caller must pass the indices it is stored
 * under at that moment. Validation is separate: it works on texts passed in and touches neither
 * the object nor the store.
 */
#include "game/usercards/UserCardInfo.h"

#include "game/text/CardTextRules.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardGroupManager.h"
#include "game/usercards/UserCardStore.h"

namespace zelvi {
namespace {

using usercardstore::Store;
using usercardstore::YesNo;

// An absent flag reads as "no", and so does any text other than exactly "yes".
bool ReadSelected(const std::string& key) {
    return Store().GetString(key, std::string(UserCardGroupManager::NO)) == UserCardGroupManager::YES;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// Nothing is stored here; the card reaches the store only once Save or an Update method is called
// with its position.
UserCardInfo UserCardInfo::CreateNewEmptyCard(const UserCardGroupManager& manager) {
    UserCardInfo card;
    card.InitializeCardId(manager);
    return card;
}

// Draws identifiers until one is free among the cards the manager holds. With 128 random bits a
// second round is very unlikely.
void UserCardInfo::InitializeCardId(const UserCardGroupManager& manager) {
    do {
        Id = UserCardGroupManager::NewIdentifier(CARD_PREFIX);
    } while (manager.ExistsCardWithId(Id));
}

// On false the object is half filled: Question and Id are already overwritten while Selected and
// Answers keep their former values, so the caller must not use it.
bool UserCardInfo::LoadCard(const UserCardGroupManager& manager, int groupIndex, int cardIndex) {
    auto& store = Store();
    Question = store.GetString(UserCardGroupManager::GetKeyCardQuestion(groupIndex, cardIndex), "");
    Id = store.GetString(UserCardGroupManager::GetKeyCardId(groupIndex, cardIndex), "");
    // While LoadGroups runs, the set answers this with one lookup; at other times the pointer is
    // null and the manager is searched.
    const bool taken =
        manager.loadedCardIds != nullptr ? manager.loadedCardIds->contains(Id) : manager.ExistsCardWithId(Id);
    if (taken) return false;
    Selected = ReadSelected(UserCardGroupManager::GetKeyCardSelected(groupIndex, cardIndex));
    // Brings the list back to exactly five slots whatever it held, so the indexing below stays in
    // range.
    Answers.assign(NUM_ANSWERS, "");
    for (int a = 0; a < NUM_ANSWERS; ++a) {
        Answers[a] = store.GetString(UserCardGroupManager::GetKeyCardAnswer(groupIndex, cardIndex, a), "");
    }
    return true;
}

// Writes all eight routes, empty answers included, so that nothing of a card formerly stored at
// this position shows through.
void UserCardInfo::Save(const UserCardGroupManager&, int groupIndex, int cardIndex) const {
    // Every route of the card shares one prefix; renumbering a large group
    // writes thousands of them, so it is built once.
    std::string key = UserCardGroupManager::GetKeyCardPrefix(groupIndex, cardIndex);
    const std::size_t prefix = key.size();
    // Cuts the shared buffer back to the prefix before adding the field. The returned reference is
    // valid only until the next call, so each route must be used at once.
    const auto route = [&](std::string_view field) -> const std::string& {
        key.resize(prefix);
        key += field;
        return key;
    };
    UserCardGroupManager::WriteString(route(UserCardGroupManager::KEY_CARD_QUESTION), Question);
    UserCardGroupManager::WriteString(route(UserCardGroupManager::KEY_CARD_ID), Id);
    UserCardGroupManager::WriteString(route(UserCardGroupManager::KEY_CARD_SELECTED), YesNo(Selected));
    for (int a = 0; a < NUM_ANSWERS; ++a) {
        // Answers is a public vector and may be shorter than five; missing slots are written as
        // "". The conditional yields a temporary string, which the reference keeps alive until the
        // end of the pass.
        const std::string& answer = a < static_cast<int>(Answers.size()) ? Answers[a] : std::string();
        UserCardGroupManager::WriteString(route(UserCardGroupManager::AnswerField(a)), answer);
    }
}

// Deletes the same eight routes that Save writes; a field added to one must be added to the other.
// The object's own fields are left as they are.
void UserCardInfo::Remove(const UserCardGroupManager&, int groupIndex, int cardIndex) const {
    auto& store = Store();
    std::string key = UserCardGroupManager::GetKeyCardPrefix(groupIndex, cardIndex);
    const std::size_t prefix = key.size();
    const auto route = [&](std::string_view field) -> const std::string& {
        key.resize(prefix);
        key += field;
        return key;
    };
    store.DeleteKey(route(UserCardGroupManager::KEY_CARD_QUESTION));
    store.DeleteKey(route(UserCardGroupManager::KEY_CARD_ID));
    store.DeleteKey(route(UserCardGroupManager::KEY_CARD_SELECTED));
    for (int a = 0; a < NUM_ANSWERS; ++a) store.DeleteKey(route(UserCardGroupManager::AnswerField(a)));
}

// A single surviving route is enough, so a card that lost its identifier but kept one answer still
// counts as stored.
bool UserCardInfo::IsStored(const UserCardGroupManager&, int groupIndex, int cardIndex) {
    auto& store = Store();
    if (store.HasKey(UserCardGroupManager::GetKeyCardId(groupIndex, cardIndex)) ||
        store.HasKey(UserCardGroupManager::GetKeyCardQuestion(groupIndex, cardIndex)) ||
        store.HasKey(UserCardGroupManager::GetKeyCardSelected(groupIndex, cardIndex))) {
        return true;
    }
    for (int a = 0; a < NUM_ANSWERS; ++a) {
        if (store.HasKey(UserCardGroupManager::GetKeyCardAnswer(groupIndex, cardIndex, a))) return true;
    }
    return false;
}

void UserCardInfo::UpdateSelected(const UserCardGroupManager&, int groupIndex, int cardIndex, bool selected) {
    Selected = selected;
    Store().SetString(UserCardGroupManager::GetKeyCardSelected(groupIndex, cardIndex), YesNo(selected));
}

void UserCardInfo::UpdateQuestion(const UserCardGroupManager&, int groupIndex, int cardIndex,
                                  std::string question) {
    // The parameter is moved from here, so the store must be given the member.
    Question = std::move(question);
    Store().SetString(UserCardGroupManager::GetKeyCardQuestion(groupIndex, cardIndex), Question);
}

void UserCardInfo::UpdateAnswer(const UserCardGroupManager&, int groupIndex, int cardIndex, int answerIndex,
                                std::string answer) {
    if (answerIndex < 0 || answerIndex >= NUM_ANSWERS) return;
    // Slots may be missing if the vector was changed from outside; resizing adds empty ones and
    // keeps the existing texts.
    if (Answers.size() < static_cast<std::size_t>(NUM_ANSWERS)) Answers.resize(NUM_ANSWERS);
    Answers[answerIndex] = std::move(answer);
    Store().SetString(UserCardGroupManager::GetKeyCardAnswer(groupIndex, cardIndex, answerIndex),
                      Answers[answerIndex]);
}

// Counts the raw texts: a slot holding only spaces counts here, although ValidateCardKey trims it
// to empty.
int UserCardInfo::GetNumberOfNonEmptyAnswers() const {
    int count = 0;
    for (const std::string& answer : Answers) {
        if (!answer.empty()) ++count;
    }
    return count;
}

// The order of the checks decides which error the user sees when several rules are broken. The
// keys are string literals, so the returned view stays valid.
std::string_view UserCardInfo::ValidateCardKey(const std::string& rawQuestion,
                                               const std::vector<std::string>& rawAnswers) {
    // Checked trimmed; the stored texts keep their spaces.
    const std::string question = QuorvelTools::TrimWhiteSpace(rawQuestion);
    // Slots missing from rawAnswers stay empty and count as such below; entries after the fifth
    // are ignored.
    std::string answers[NUM_ANSWERS];
    for (int a = 0; a < NUM_ANSWERS && a < static_cast<int>(rawAnswers.size()); ++a) {
        answers[a] = QuorvelTools::TrimWhiteSpace(rawAnswers[a]);
    }

    if (question.empty()) return "EditCardErrorEmptyQuestion";
    if (Contains(question, CARD_PLAYER_MARK)) return "EditCardErrorQuestionPlayer";
    if (Contains(question, CARD_CURRENT_PLAYER_MARK)) return "EditCardErrorQuestionCurrentPlayer";
    if (QuorvelTools::GetUtf16Length(question) > MAX_QUESTION_LENGTH) return "EditCardErrorQuestionTooLong";
    // Runs over all slots before the other answer rules, so an overlong fifth answer is reported
    // ahead of a repeat in the second. A length equal to the limit passes.
    for (const std::string& answer : answers) {
        if (QuorvelTools::GetUtf16Length(answer) > MAX_ANSWER_LENGTH) return "EditCardErrorAnswerTooLong";
    }

    int numEmpty = 0;
    bool earlierWildcard = false;
    for (int a = 0; a < NUM_ANSWERS; ++a) {
        const std::string& answer = answers[a];
        const bool empty = answer.empty();
        const bool wildcard = Contains(answer, CARD_PLAYER_MARK);
        if (Contains(answer, CARD_CURRENT_PLAYER_MARK)) return "EditCardErrorAnswerCurrentPlayer";
        if (wildcard && earlierWildcard) return "EditCardErrorAnswerTooManyWildcards";
        // Empty slots are left out, or two unused slots would be reported as a repeated answer.
        if (!empty) {
            for (int earlier = 0; earlier < a; ++earlier) {
                if (answers[earlier] == answer) return "EditCardErrorRepeatedAnswer";
            }
        }
        if (empty) ++numEmpty;
        // Updated after the test above, so the first answer with the mark passes and the second
        // one fails.
        earlierWildcard = earlierWildcard || wildcard;
    }
    // A card needs at least two answers.
    if (numEmpty >= NUM_ANSWERS - 1) return "EditCardErrorTooFewAnswers";
    return "";
}

// The catalogue is consulted only for a broken rule; a valid card gives "" directly.
std::string UserCardInfo::ValidateCard(const std::string& question, const std::vector<std::string>& answers) {
    std::string_view key = ValidateCardKey(question, answers);
    return key.empty() ? std::string() : TextProvider::GetText(std::string(key));
}

}  // namespace zelvi
