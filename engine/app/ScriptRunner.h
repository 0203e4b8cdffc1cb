#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

class Application;
class Element;

// One line of a script: the command word and what follows it.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::string target;         // click press release drag type expect expect-text expect-gone
    std::string text;           // type, expect-text: the rest of the line; key: the key name;
                                // screenshot, drop: the file; expect-log, expect-clipboard,
                                // clipboard: the text; expect-sounds: the clip names. In
                                // expect-text and clipboard "\n" is a line break and "\\" a
                                // backslash.
    double number = 0;          // wait: seconds; frames: count; time-scale: the scale
    float dx = 0, dy = 0;       // drag; tap: the point as fractions of the window
    int width = 0, height = 0;  // size
};

// Reads a whole script. Lines whose first non-blank character is "#" and
// blank lines are skipped. A TARGET is the rest of the line for commands that
// take only a target; for drag it is everything before the two numbers; for
// type and expect-text it is the first word, or a double-quoted string when
// it holds spaces ("text:PLAY AGAIN"). Returns false with "LINE: reason" in
// error at the first line it cannot read.
//
// Besides the input and check commands: `drop FILE` drops a file on the
// window; `expect-sounds NAME...` checks that exactly these clips, in this
// order, started since the last `expect-sounds` (none when no name follows),
// in a run with --audio record; `time-scale S` runs the scaled clock S times
// as fast from then on (0 stops it).
bool ParseScript(const std::string& script, std::vector<ScriptCommand>& commands, std::string& error);

// Drives a started Application line by line. Every command that gives input
// runs one frame of 1/60 s and then lets the program settle (frames of no
// time until nothing waits to start or load). The run stops at the first
// failing line, printing "FILE:LINE: reason" to err, and answers 1; it
// answers the program's exit code when a line makes it quit, else 0.
class ScriptRunner {
public:
    ScriptRunner(Application& app, std::ostream& out, std::ostream& err);
    int Run(const std::vector<ScriptCommand>& commands, const std::string& scriptName = "script");
    // One command; false with the reason when it fails.
    bool Execute(const ScriptCommand& command, std::string& failure);

private:
    bool Resolve(const std::string& target, Element*& element, std::string& failure, bool mustBeActive);
    void InputFrame(const std::function<void()>& inject);
    void Warn(const ScriptCommand& command, const std::string& message);

    Application& app;
    std::ostream& out;
    std::ostream& err;
    std::string scriptName;
    // Lines logged since the runner began (expect-log).
    LogRecorder logLines;
};

}  // namespace engine
