// The script language that drives headless runs.

#include <vector>

#include "engine/app/ScriptRunner.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    const bool read = engine::ParseScript(std::string(fuzz::AsText(data, size)), commands, error);
    // The error text must be empty exactly when the reading succeeded.
    fuzz::Require(read == error.empty(), "a reading both failed and succeeded");
    int previous = 0;
    // Commands are checked even after a failed reading. Starting from 0, the strict comparison
    // demands line numbers of at least 1 and no two commands on one line.
    for (const engine::ScriptCommand& command : commands) {
        fuzz::Require(command.line > previous, "commands out of line order");
        fuzz::Require(!command.name.empty(), "a command without a name");
        previous = command.line;
    }
    return 0;
}
