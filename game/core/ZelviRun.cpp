#include <iostream>

#include "game/core/ZelviEntry.h"

namespace zelvi {

// Until the engine's window exists the game only says what it would do.
int RunGame(int, char**) {
    std::cout << "Zelvi " << ZELVI_VERSION << ": the window is not built yet.\n";
    return 0;
}

}  // namespace zelvi
