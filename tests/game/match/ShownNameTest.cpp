#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/match/NextPlayerOverlayController.h"
#include "game/match/ShownName.h"

namespace zelvi {
namespace {

TEST(ShownNameTest, LongNamesAreCutToTwentyFourUnitsWithWholeCharacters) {
    const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Sam", "Sam"},
        {"", ""},
        {"   ", "   "},
        {std::string(24, 'a'), std::string(24, 'a')},
        {std::string(25, 'a'), std::string(21, 'a') + "..."},
        {std::string(500, 'b'), std::string(21, 'b') + "..."},
        {std::string(20, 'a') + smile + smile, std::string(20, 'a') + smile + smile},
        // The emoji would straddle the 21st unit: it goes whole.
        {std::string(20, 'a') + smile + "cccc", std::string(20, 'a') + "..."},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ShownName(name), shown) << name;
}

TEST(HandOverBadgeTest, TheInitialIsTheFirstWholeCharacterOfTheName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sam", "S"},
        {"Sam", "S"},
        {"  ben", "B"},
        {"", ""},
        {"   ", ""},
        {"\xC3\xA9lodie", "\xC3\xA9"},                   // é stays as typed
        {"\xF0\x9F\x98\x80 party", "\xF0\x9F\x98\x80"},  // an emoji, whole
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9"},
        {"7up", "7"},
        // Invisible marks a name copied from a chat or a contact list often
        // starts with (direction marks, overrides, isolates, a zero-width
        // space, a byte order mark) are not the initial.
        {"\xE2\x80\xAE"
         "Ana",
         "A"},
        {"\xE2\x80\x8E\xE2\x80\x8B"
         "ben",
         "B"},
        {"\xE2\x81\xA6"
         "Cleo\xE2\x81\xA9",
         "C"},
        {"\xEF\xBB\xBF"
         "Dan",
         "D"},
        {"\xE2\x80\xAE\xE2\x80\x8B", ""},
    };
    for (const auto& [name, initial] : cases)
        EXPECT_EQ(NextPlayerOverlayController::GetInitial(name), initial) << name;
}

}  // namespace
}  // namespace zelvi
