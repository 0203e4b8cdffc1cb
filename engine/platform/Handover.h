#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Files handed from a second copy of the program to the copy already running
// on the same data folder (a card group opened from the file manager while
// the game is open). Only one copy keeps the store, so the second one leaves
// a copy of the file in the data folder's "handover" folder and stops; the
// running copy takes it at its next frame as if it had been dropped on it.

// The folder handed-over files wait in.
std::string HandoverFolder(const std::string& dataFolder);

// Copies the file at path into the handover folder of dataFolder under a
// name of its own that keeps the file's extension and sorts after every file
// handed over before. The copy appears whole or not at all. False with a
// message in `error` when the file cannot be read, is larger than maxBytes or
// cannot be written.
bool HandOverToRunningCopy(const std::string& dataFolder, const std::string& path, std::size_t maxBytes,
                           std::string& error);

// The files waiting in the handover folder of dataFolder, oldest first;
// copies still being written are left out.
std::vector<std::string> WaitingHandovers(const std::string& dataFolder);

}  // namespace engine
