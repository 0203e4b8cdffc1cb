/*
 * Turns argv into calls of the handlers registered for each option, and lays out the help text
 * from the same list. The engine's handlers write straight into the caller's AppOptions as each
 * word is read, so options and operand have to be registered before parsing. A handler reports
 * trouble by returning a non-empty string, which stops the reading and becomes the error message.
 * Values read before that point stay written.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/app/Application.h"

namespace engine {

namespace {

// Succeeds only when the entire text is one number that fits Int: "12" passes, while "", "12x", "
// 12" and "+12" fail, as does a value out of range. A minus sign is accepted only for signed
// types. After "12x" out already holds 12, so use it only on true.
template <typename Int>
bool ParseWhole(const std::string& text, Int& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

void CommandLine::Add(const std::string& name, std::vector<std::string> valueNames, std::string help,
                      Handler handler) {
    // The search runs before name is copied and the parts are moved, and a match is overwritten
    // where it stands, so replacing an option leaves the order of the others alone.
    auto same = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == name; });
    Option option{name, std::move(valueNames), std::move(help), std::move(handler)};
    if (same != options.end())
        *same = std::move(option);
    else
        options.push_back(std::move(option));
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    helpRequested = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the registered options, so an option added under either name would never
        // be reached. Handlers of earlier words have already run; later words are not checked at
        // all.
        if (arg == "--help" || arg == "-h") {
            helpRequested = true;
            return true;
        }
        // Words starting with '-' and empty words never reach the operand; they go on to the
        // option lookup and fail there unless registered.
        if (operand && !arg.empty() && arg.front() != '-') {
            if (std::string refused = operand->handler({arg}); !refused.empty()) {
                error = std::move(refused);
                return false;
            }
            continue;
        }
        auto option =
            std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == arg; });
        if (option == options.end()) {
            error = "unknown option \"" + arg + "\" (--help lists them)";
            return false;
        }
        const int count = static_cast<int>(option->valueNames.size());
        // The last value sits at i + count, which must stay below argc. For "prog --size 540", i
        // is 1, count is 2 and argc is 3, so 3 >= 3 reports that two values are needed.
        if (i + count >= argc) {
            error =
                arg + " needs " + (count == 1 ? std::string("a value") : std::to_string(count) + " values");
            return false;
        }
        // Values are taken by count, whatever they look like: "--script --help" passes "--help" as
        // the file name.
        std::vector<std::string> values(argv + i + 1, argv + i + 1 + count);
        i += count;
        if (std::string refused = option->handler(values); !refused.empty()) {
            error = std::move(refused);
            return false;
        }
    }
    return true;
}

void CommandLine::SetOperand(std::string valueName, std::string help, Handler handler) {
    operand = Option{"", {std::move(valueName)}, std::move(help), std::move(handler)};
}

std::string CommandLine::Help(const std::string& program) const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& option : options) {
        std::string left = option.name;
        for (const std::string& value : option.valueNames) left += " " + value;
        rows.emplace_back(std::move(left), option.help);
    }
    rows.emplace_back("--help", "print this list and stop");
    if (operand) rows.emplace_back(operand->valueNames[0], operand->help);
    // The widest left column sets the indent of the help texts. With "--data-dir DIR" (14
    // characters) as the widest, "--seed N" (8) is padded by 14 - 8 + 2 = 8 spaces.
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string text = "usage: " + program + " [OPTION]..." +
                       (operand ? " [" + operand->valueNames[0] + "]" : std::string()) + "\n\noptions:\n";
    for (const auto& [left, help] : rows)
        text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
    return text;
}

// The handlers keep a reference to options, which must therefore outlive every Parse() on this
// command line. The identity has to be filled in beforehand, since the help of --data-dir is
// composed here from its variable name.
void AddEngineOptions(CommandLine& commandLine, AppOptions& options) {
    commandLine.Add("--headless", {}, "no window: a software surface and a virtual clock",
                    [&options](const auto&) {
                        options.headless = true;
                        return std::string();
                    });
    commandLine.Add("--script", {"FILE"}, "drive the program line by line from FILE",
                    [&options](const auto& v) {
                        options.scriptPath = v[0];
                        return std::string();
                    });
    const std::string& variable = options.identity.dataFolderVariable;
    commandLine.Add(
        "--data-dir", {"DIR"},
        "keep the preference store in DIR" + (variable.empty() ? std::string() : " (also " + variable + ")"),
        [&options](const auto& v) {
            // Spelled as std::string because all returns of a lambda with a deduced type must
            // agree.
            if (v[0].empty()) return std::string("--data-dir needs a folder");
            options.dataDir = v[0];
            return std::string();
        });
    commandLine.Add(
        "--seed", {"N"}, "seed the random generator for a reproducible run", [&options](const auto& v) {
            // Parsed as unsigned, so "-1" is refused rather than wrapped round. Seed 0 still
            // counts as given, because the optional then holds a value.
            unsigned long long seed = 0;
            if (!ParseWhole(v[0], seed))
                return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v[0] + "\"";
            options.seed = seed;
            return std::string();
        });
    commandLine.Add("--time-scale", {"S"}, "run the scaled clock S times as fast (0 stops it, 10 hurries it)",
                    [&options](const auto& v) {
                        std::istringstream in(v[0]);
                        // The classic locale keeps the decimal point a point, whatever the global
                        // locale is.
                        in.imbue(std::locale::classic());
                        float scale = -1;
                        in >> scale;
                        // Requiring eof refuses leftovers such as "2x" or "2 ". The range is
                        // written as a negated "inside" test so that NaN, which fails every
                        // comparison, is refused too.
                        if (!in || !in.eof() || !(scale >= 0 && scale <= 100))
                            return "--time-scale needs a number from 0 to 100, not \"" + v[0] + "\"";
                        options.timeScale = scale;
                        return std::string();
                    });
    commandLine.Add("--size", {"W", "H"}, "window or surface size in pixels", [&options](const auto& v) {
        // Read as long long and bounded before the casts to int, so the casts cannot lose digits.
        // Both numbers must pass before either is stored: "800 0" leaves width and height as they
        // were.
        long long w = 0, h = 0;
        if (!ParseWhole(v[0], w) || !ParseWhole(v[1], h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
            return "--size needs two whole numbers from 1 to 16384, not \"" + v[0] + " " + v[1] + "\"";
        options.width = static_cast<int>(w);
        options.height = static_cast<int>(h);
        return std::string();
    });
    commandLine.Add("--scene", {"NAME"}, "start on that scene instead of the first",
                    [&options](const auto& v) {
                        options.sceneOverride = v[0];
                        return std::string();
                    });
    commandLine.Add("--audio", {"MODE"},
                    "sound output: openal (also ZELVI_AUDIO), record (silent, sounds written down) or none",
                    [&options](const auto& v) {
                        // The match is exact and case-sensitive. Without this option the field
                        // stays empty.
                        if (v[0] != "openal" && v[0] != "record" && v[0] != "none")
                            return "--audio needs openal, record or none, not \"" + v[0] + "\"";
                        options.audio = v[0];
                        return std::string();
                    });
}

}  // namespace engine
