#pragma once

namespace zelvi {

// The whole program: the command-line tools when asked for, else the game.
int ZelviMain(int argc, char** argv);

// Registers the game's scenes and runs the engine's frame loop until quit.
int RunGame(int argc, char** argv);

}  // namespace zelvi
