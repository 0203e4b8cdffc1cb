#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions;

// The program's command line: a list of options, each with the names of its
// values and one line of help. The engine adds its own (AddEngineOptions);
// the program adds its own beside them, so `--help` lists them all.
//
//   CommandLine commandLine;
//   AddEngineOptions(commandLine, options);
//   commandLine.Add("--dump-cards", {"LANG"}, "print the stock cards of a language",
//                   [&](const std::vector<std::string>& values) { lang = values[0]; return ""; });
class CommandLine {
public:
    // Reads the values of one occurrence of the option (exactly as many as
    // valueNames has); returns "" or what is wrong with them, for the user.
    using Handler = std::function<std::string(const std::vector<std::string>& values)>;

    // name starts with "--"; a later option of the same name replaces the
    // earlier one, keeping its place in the help.
    void Add(const std::string& name, std::vector<std::string> valueNames, std::string help, Handler handler);
    // What a word that is no option means (a file to open, say); its handler
    // gets the word as its one value. Without one, such a word is an error.
    void SetOperand(std::string valueName, std::string help, Handler handler);

    // Reads argv (argv[0] is the program). "--help" and "-h" are always
    // known: they stop the reading and set HelpRequested(). False, with a
    // message for the user, for an unknown option, a missing value or a
    // value its handler refuses.
    bool Parse(int argc, char** argv, std::string& error);
    bool HelpRequested() const { return helpRequested; }

    // "usage: PROGRAM [OPTION]..." and one line per option, in the order
    // they were added, "--help" last.
    std::string Help(const std::string& program) const;

private:
    struct Option {
        std::string name;
        std::vector<std::string> valueNames;
        std::string help;
        Handler handler;
    };
    std::vector<Option> options;
    std::optional<Option> operand;
    bool helpRequested = false;
};

// The engine's options (--headless, --script, --data-dir, --seed, --size,
// --scene, --audio), written into options as they are read.
void AddEngineOptions(CommandLine& commandLine, AppOptions& options);

}  // namespace engine
