#pragma once

namespace zelvi {

class MatchSettings;
class RemainingCardsInfo;
class Repository;
class UserCardGroupManager;

// The part of the application's game state that the card model reads: the
// stock-card switch, the user's groups, the repository, the rotation and the
// settings of the next match. The application object derives from it and owns
// those objects; while it lives it is the current state. Tests derive a small
// state of their own, so the model can be exercised without an application.
class GameState {
public:
    // The state created last and not yet destroyed; nullptr when none.
    static GameState* Current();

    virtual bool GetStockCardsSelected() const = 0;
    virtual UserCardGroupManager* GetUserCardGroupManager() const = 0;
    virtual Repository* GetRepository() const = 0;
    virtual RemainingCardsInfo* GetRemainingCardsInfo() const = 0;
    virtual MatchSettings* GetMatchSettings() const = 0;

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

protected:
    // Becomes the current state.
    GameState();
    // Stops being a state; the newest of the remaining ones is current.
    virtual ~GameState();
};

}  // namespace zelvi
