// The rules a card must pass before it is played: a question and five
// answer slots, from the editor, the store or an imported file.

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    zelvi::TextProvider::SetLanguageWithoutApp(zelvi::QuorvelLanguage::English);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fields separated by line feeds: the question, then the answers (any
    // number of them; the rules look at five).
    std::string_view rest = fuzz::AsText(data, size);
    const auto [question, tail] = fuzz::SplitAt(rest, '\n');
    std::vector<std::string> answers;
    rest = tail;
    while (!rest.empty() && answers.size() < 8) {
        const auto [answer, after] = fuzz::SplitAt(rest, '\n');
        answers.emplace_back(answer);
        rest = after;
    }
    const std::string_view key = zelvi::UserCardInfo::ValidateCardKey(std::string(question), answers);
    const std::string message = zelvi::UserCardInfo::ValidateCard(std::string(question), answers);
    fuzz::Require(key.empty() == message.empty(), "the rule broken and its text disagree");
    return 0;
}
