// The user's card groups read back from a hostile store: counts far larger
// than what is stored, values of the wrong type, gaps, repeated identifiers.
//
// Input: one entry per line, "route<TAB>value"; a value "#123" is stored as
// the integer 123, anything else as text.

#include <charconv>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    zelvi::TextProvider::SetLanguageWithoutApp(zelvi::QuorvelLanguage::English);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.ResetForTesting();
    std::string_view rest = fuzz::AsText(data, size);
    while (!rest.empty()) {
        const auto [line, after] = fuzz::SplitAt(rest, '\n');
        rest = after;
        const auto [route, value] = fuzz::SplitAt(line, '\t');
        int number = 0;
        if (value.starts_with('#') &&
            std::from_chars(value.data() + 1, value.data() + value.size(), number).ec == std::errc{}) {
            store.SetInt(std::string(route), number);
        } else {
            store.SetString(std::string(route), std::string(value));
        }
    }

    zelvi::UserCardGroupManager manager;
    manager.LoadGroups();
    int cards = 0;
    for (const zelvi::UserCardGroupInfo& group : manager.Groups) {
        cards += static_cast<int>(group.Cards.size());
        for (const zelvi::UserCardInfo& card : group.Cards) {
            fuzz::Require(card.Answers.size() == zelvi::UserCardInfo::NUM_ANSWERS, "a card without five slots");
        }
    }
    fuzz::Require(cards == manager.GetTotalNumberOfUserCards(), "the card count disagrees");
    // What was loaded can be changed and loaded again.
    if (!manager.Groups.empty()) manager.DeleteGroup(0);
    manager.AddNewGroup();
    zelvi::UserCardGroupManager again;
    again.LoadGroups();
    fuzz::Require(again.Groups.size() == manager.Groups.size(), "groups lost between two loads");
    store.ResetForTesting();
    return 0;
}
