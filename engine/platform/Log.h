#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The program's diagnostic log: every line goes to stderr and, when one is
// set, to a callback (the application keeps its own copy for the about
// screen; tests capture lines through it).
void LogInfo(const std::string& message);
void LogError(const std::string& message);
void Log(LogLevel level, const std::string& message);

// Replaces the callback; an empty function removes it. Returns the old one.
using LogCallback = std::function<void(LogLevel, const std::string&)>;
LogCallback SetLogCallback(LogCallback callback);
// Whether lines are also written to stderr (on by default; tests that
// provoke errors on purpose may switch it off).
void SetLogToStderr(bool enabled);

// Keeps every line logged while it lives, apart from the callback (scripts
// expect log lines through it). Recorders may nest.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::string>& GetLines() const { return lines; }

private:
    friend void Log(LogLevel level, const std::string& message);
    std::vector<std::string> lines;
};

}  // namespace engine
