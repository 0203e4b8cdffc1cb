#include "game/model/Match.h"

#include "engine/platform/Log.h"
#include "game/model/GameState.h"

namespace zelvi {
namespace {

MatchSettings& CurrentSettings() {
    GameState* state = GameState::Current();
    if (MatchSettings* settings = state != nullptr ? state->GetMatchSettings() : nullptr) return *settings;
    // Only a wiring fault gets here; an empty match is safer than a crash.
    engine::LogError("A match was created without match settings");
    static MatchSettings none;
    return none;
}

}  // namespace

Match::Match() : Match(CurrentSettings()) {}

Match::Match(MatchSettings& settings)
    : Settings(&settings), Board(settings.GetRounds(), settings.GetNumPlayers()) {}

}  // namespace zelvi
