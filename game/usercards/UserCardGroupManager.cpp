#include "game/usercards/UserCardGroupManager.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>

#include "engine/platform/Log.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardStore.h"

namespace zelvi {
namespace {

using usercardstore::Store;

std::string GroupKey(int groupIndex) {
    std::string key(UserCardGroupManager::KEY_MANAGER);
    key += '/';
    key += UserCardGroupManager::KEY_GROUP;
    key += '/';
    key += std::to_string(groupIndex);
    key += '/';
    return key;
}

std::string CardKey(int groupIndex, int cardIndex) {
    std::string key = GroupKey(groupIndex);
    key += UserCardGroupManager::KEY_CARD;
    key += '/';
    key += std::to_string(cardIndex);
    key += '/';
    return key;
}

}  // namespace

std::string UserCardGroupManager::GetKeyNumGroups() {
    return std::string(KEY_MANAGER) + "/" + std::string(KEY_MANAGER_NUMGROUPS);
}
std::string UserCardGroupManager::GetKeyGroupTitle(int groupIndex) {
    return GroupKey(groupIndex) + std::string(KEY_GROUP_TITLE);
}
std::string UserCardGroupManager::GetKeyGroupId(int groupIndex) {
    return GroupKey(groupIndex) + std::string(KEY_GROUP_ID);
}
std::string UserCardGroupManager::GetKeyGroupSelected(int groupIndex) {
    return GroupKey(groupIndex) + std::string(KEY_GROUP_SELECTED);
}
std::string UserCardGroupManager::GetKeyGroupNumCards(int groupIndex) {
    return GroupKey(groupIndex) + std::string(KEY_GROUP_NUM_CARDS);
}
std::string UserCardGroupManager::GetKeyCardQuestion(int groupIndex, int cardIndex) {
    return CardKey(groupIndex, cardIndex) + std::string(KEY_CARD_QUESTION);
}
std::string UserCardGroupManager::GetKeyCardId(int groupIndex, int cardIndex) {
    return CardKey(groupIndex, cardIndex) + std::string(KEY_CARD_ID);
}
std::string UserCardGroupManager::GetKeyCardSelected(int groupIndex, int cardIndex) {
    return CardKey(groupIndex, cardIndex) + std::string(KEY_CARD_SELECTED);
}
std::string UserCardGroupManager::GetKeyCardAnswer(int groupIndex, int cardIndex, int answerIndex) {
    return CardKey(groupIndex, cardIndex) + std::string(KEY_CARD_ANSWERS) + "/" + std::to_string(answerIndex);
}
std::string UserCardGroupManager::GetKeyCardPrefix(int groupIndex, int cardIndex) {
    return CardKey(groupIndex, cardIndex);
}
std::string_view UserCardGroupManager::AnswerField(int answerIndex) {
    static constexpr std::string_view FIELDS[MAX_ANSWERS_PER_CARD] = {"answers/0", "answers/1", "answers/2",
                                                                      "answers/3", "answers/4"};
    return answerIndex >= 0 && answerIndex < MAX_ANSWERS_PER_CARD ? FIELDS[answerIndex] : std::string_view();
}

std::string UserCardGroupManager::NewIdentifier(std::string_view prefix) {
    // Identifiers must not repeat across runs started with the same --seed,
    // so they come from a generator of their own, seeded from the system's
    // entropy (and the clock, should the system offer none) rather than from
    // the game's generator.
    static std::mt19937_64 generator = [] {
        std::uint64_t entropy[2] = {0, 0};
        try {
            std::random_device device;
            entropy[0] = (std::uint64_t{device()} << 32) | device();
            entropy[1] = (std::uint64_t{device()} << 32) | device();
        } catch (const std::exception&) {
        }
        const auto now =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        std::seed_seq seed{entropy[0], entropy[0] >> 32, entropy[1], entropy[1] >> 32, now, now >> 32};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint32_t, 4> words;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::uint64_t bits = generator();
        words[i] = static_cast<std::uint32_t>(bits >> 32);
        words[i + 1] = static_cast<std::uint32_t>(bits);
    }
    // Shaped as a version 4 UUID: version nibble 4, variant bits 10.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id(prefix);
    id.reserve(prefix.size() + 32);
    for (std::uint32_t word : words) {
        for (int shift = 28; shift >= 0; shift -= 4) id += HEX[(word >> shift) & 0xF];
    }
    return id;
}

void UserCardGroupManager::WriteString(const std::string& key, const std::string& value) {
    auto& store = Store();
    // Two different defaults tell a stored equal text from a missing route or
    // one of the other type.
    static const std::string a = "a", b = "b";
    if (store.GetString(key, a) == value && store.GetString(key, b) == value) return;
    store.SetString(key, value);
}

void UserCardGroupManager::WriteInt(const std::string& key, int value) {
    auto& store = Store();
    if (store.GetInt(key, 0) == value && store.GetInt(key, 1) == value) return;
    store.SetInt(key, value);
}

int UserCardGroupManager::ReadStoredCount(const std::string& key, const std::function<bool(int)>& isStored) {
    auto& store = Store();
    const int value = store.GetInt(key, 0);
    // Two different defaults tell an integer apart from a missing or text value.
    if (value != 0 || store.GetInt(key, 1) == 0) return value;
    if (!store.HasKey(key)) return 0;
    int parsed = 0;
    if (QuorvelTools::TryParseInt(store.GetString(key, ""), parsed)) return parsed;
    int count = 0;
    for (int index = 0, missingInARow = 0; missingInARow < MAX_MISSING_IN_A_ROW && index < INT_MAX; ++index) {
        if (isStored(index)) {
            count = index + 1;
            missingInARow = 0;
        } else {
            ++missingInARow;
        }
    }
    engine::LogError("Unreadable count " + key + "; " + std::to_string(count) + " entries found");
    return count;
}

void UserCardGroupManager::LoadGroups() {
    const int count =
        ReadStoredCount(GetKeyNumGroups(), [this](int g) { return UserCardGroupInfo::IsStored(*this, g); });
    if (count <= 0) return;

    std::unordered_set<std::string> ids;
    for (const UserCardGroupInfo& group : Groups) {
        for (const UserCardInfo& card : group.Cards) ids.insert(card.Id);
    }
    loadedCardIds = &ids;
    // The set lives only as long as this call.
    struct ForgetIds {
        const std::unordered_set<std::string>*& ids;
        ~ForgetIds() { ids = nullptr; }
    } forget{loadedCardIds};
    // Groups whose routes are all missing load as empty groups, as missing
    // routes read as defaults; a long run of them means the stored count
    // overstates what is there, and reading stops before it.
    int missingInARow = 0;
    std::size_t keptUpTo = Groups.size();
    for (int g = 0; g < count; ++g) {
        const bool stored = UserCardGroupInfo::IsStored(*this, g);
        if (!stored && ++missingInARow >= MAX_MISSING_IN_A_ROW) break;
        UserCardGroupInfo group;
        group.LoadGroup(*this, g);
        for (const UserCardInfo& card : group.Cards) ids.insert(card.Id);
        Groups.push_back(std::move(group));
        if (stored) {
            missingInARow = 0;
            keptUpTo = Groups.size();
        }
    }
    if (missingInARow >= MAX_MISSING_IN_A_ROW) {
        engine::LogError("Stored number of card groups " + std::to_string(count) +
                         " exceeds the groups stored; read " + std::to_string(keptUpTo));
        Groups.resize(keptUpTo);
    }

    for (int g = 0; g < static_cast<int>(Groups.size()); ++g) {
        if (Groups[g].RemoveInvalidCards(*this, g)) break;
    }
}

int UserCardGroupManager::AddNewGroup() {
    const int index = static_cast<int>(Groups.size());
    UserCardGroupInfo group = UserCardGroupInfo::CreateNewEmptyGroup(*this);
    group.UpdateSelected(*this, index, true);
    Groups.push_back(std::move(group));
    Groups.back().Save(*this, index);
    Store().SetInt(GetKeyNumGroups(), index + 1);
    return index;
}

void UserCardGroupManager::DeleteGroup(int groupIndex) {
    const int n = static_cast<int>(Groups.size());
    if (groupIndex < 0 || groupIndex >= n) return;
    // Every later group moves one index down with all its cards. Writing a
    // group over the one stored at its new index replaces the same routes a
    // removal would delete, so only the routes it does not overwrite are
    // deleted: the store ends exactly as after removing and saving, with half
    // the writes.
    // The list is shifted only afterwards, so that each step sees the groups
    // as they are stored.
    for (int i = groupIndex; i < n - 1; ++i) Groups[i].ReplaceStoredBy(*this, i, Groups[i + 1]);
    Groups[n - 1].Remove(*this, n - 1);
    Groups.erase(Groups.begin() + groupIndex);
    Store().SetInt(GetKeyNumGroups(), static_cast<int>(Groups.size()));
}

void UserCardGroupManager::DeselectAllUserCardGroups() {
    for (int g = 0; g < static_cast<int>(Groups.size()); ++g) Groups[g].UpdateSelected(*this, g, false);
}

int UserCardGroupManager::GetTotalNumberOfUserCards() const {
    int total = 0;
    for (const UserCardGroupInfo& group : Groups) total += static_cast<int>(group.Cards.size());
    return total;
}

bool UserCardGroupManager::ExistsGroupWithId(std::string_view id) const {
    for (const UserCardGroupInfo& group : Groups) {
        if (group.Id == id) return true;
    }
    return false;
}

const UserCardInfo* UserCardGroupManager::FindCardWithId(std::string_view id) const {
    for (const UserCardGroupInfo& group : Groups) {
        if (const UserCardInfo* card = group.FindCardWithId(id)) return card;
    }
    return nullptr;
}

UserCardInfo* UserCardGroupManager::FindCardWithId(std::string_view id) {
    return const_cast<UserCardInfo*>(std::as_const(*this).FindCardWithId(id));
}

bool UserCardGroupManager::ExistsCardWithId(std::string_view id) const {
    return FindCardWithId(id) != nullptr;
}

}  // namespace zelvi
