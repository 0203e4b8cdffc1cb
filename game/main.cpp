// The zelvi executable: the game, or one of the command-line tools for
// translators and reviewers.
#include "game/entry/ZelviEntry.h"

int main(int argc, char** argv) {
    return zelvi::ZelviMain(argc, argv);
}
