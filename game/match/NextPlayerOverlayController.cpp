#include "game/match/NextPlayerOverlayController.h"

#include "engine/render/Utf8.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/SentenceDirection.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void NextPlayerOverlayController::ShowOverlay(bool show) {
    GetElement()->SetActive(show);
}

bool NextPlayerOverlayController::IsVisible() const {
    return GetElement()->IsActiveInHierarchy();
}

void NextPlayerOverlayController::UpdateOverlay(const std::string& currentPlayerName,
                                                const std::optional<std::string>& tripPlayerName) {
    if (title)
        look::SetPlainText(*title, LeftToRightSentence(AppTextProvider::GetTurnText(currentPlayerName)));
    if (description)
        look::SetPlainText(*description,
                           LeftToRightSentence(tripPlayerName ? AppTextProvider::GetOtherTurnText(
                                                                    currentPlayerName, *tripPlayerName)
                                                              : TextProvider::GetText("YourTurn")));
}

void NextPlayerOverlayController::ShowPlayer(const std::string& playerName, const engine::Color& color) {
    if (playerBadge) playerBadge->SetColor(color);
    if (playerInitial) look::SetPlainText(*playerInitial, GetInitial(playerName));
}

namespace {

// Marks that show nothing: direction marks, embeddings, overrides and
// isolates, zero-width spaces and joiners, the byte order mark, the soft
// hyphen. A name copied from a chat or a contact list often starts with one.
bool IsInvisibleMark(char32_t c) {
    return c == 0x00AD || c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string NextPlayerOverlayController::GetInitial(const std::string& name) {
    // The first character that is neither white space nor an invisible
    // mark, reading no further.
    std::size_t begin = 0;
    while (begin < name.size()) {
        const engine::DecodedChar c = engine::DecodeUtf8At(name, begin);
        if (!QuorvelTools::IsWhiteSpace(c.codepoint) && !IsInvisibleMark(c.codepoint)) break;
        begin += c.length;
    }
    if (begin >= name.size()) return "";
    std::string initial = name.substr(begin, engine::NextCharBoundary(name, begin) - begin);
    if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z')
        initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
    return initial;
}

}  // namespace zelvi
