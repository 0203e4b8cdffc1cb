#pragma once

#include "engine/app/Application.h"

namespace zelvi {

// The whole program: reads the command line, then runs one of the
// command-line tools when asked for, else the game. `zelvi --help` lists
// every option.
int ZelviMain(int argc, char** argv);

// The game's identity (its name, version, data folder and the variable that
// moves the data folder) and the engine's defaults for everything else.
engine::AppOptions ZelviAppOptions();

// Registers the game's scenes and runs the engine's frame loop until quit.
int RunGame(const engine::AppOptions& options);

struct CapturePlan;
// The game with capture switched on: the plan's runs one after another, then
// the program ends. 0 when every run wrote its shots; else a message on the
// error stream and 1 (2 when the game could not start).
int RunCapture(engine::AppOptions options, const CapturePlan& plan);

}  // namespace zelvi
