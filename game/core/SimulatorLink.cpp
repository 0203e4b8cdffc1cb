/*
 * Keeps the registered link in one file-wide pointer that it neither owns nor deletes.
 */
#include "game/core/SimulatorLink.h"

namespace zelvi {

namespace {
SimulatorLink* currentLink = nullptr;
}

SimulatorLink* SimulatorLink::Current() {
    return currentLink;
}

void SimulatorLink::SetCurrent(SimulatorLink* link) {
    currentLink = link;
}

}  // namespace zelvi
