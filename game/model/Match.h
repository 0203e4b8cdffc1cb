#pragma once

#include "game/model/MatchSettings.h"
#include "game/model/Scoreboard.h"

namespace zelvi {

// A match being played: the application's current settings (the object
// itself, not a copy) and a fresh scoreboard for its rounds and players.
class Match {
public:
    // Takes the current game state's settings.
    Match();
    explicit Match(MatchSettings& settings);

    MatchSettings& GetSettings() const { return *Settings; }
    Scoreboard& GetBoard() { return Board; }
    const Scoreboard& GetBoard() const { return Board; }

private:
    MatchSettings* Settings;
    Scoreboard Board;
};

}  // namespace zelvi
