/*
 * Reads the command line and decides what the process does: run a tool, hand files to a copy of
 * the game already running, play, or capture screenshots. The option handlers only record what was
 * asked; nothing is run until the whole line has been parsed and checked, so the order of options
 * seldom matters. Tools that need the stored data are wrapped so that the preference store is
 * opened before them and closed after them. The result is the process exit code, with 2 for a
 * command line that does not make sense.
 */
#include "game/entry/ZelviEntry.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/platform/Handover.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/MatchSoundRecipes.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/entry/ZelviRun.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/exchange/UserCardGroupTools.h"
#include "game/model/StockCardDump.h"
#include "game/simulator/CapturePlan.h"
#include "game/simulator/QuorvelSimulator.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextDump.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

// A tool's output that cannot be written (a full disk) fails the tool, so
// that a cut copy ("--dump-groups > backup") never passes for a whole one.
int WithOutputWritten(int code) {
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it. A tool's own failure code is kept, and only a 0 becomes 1.
    std::cout.flush();
    if (std::cout) return code;
    std::cerr << "zelvi: cannot write the output\n";
    return code != 0 ? code : 1;
}

// The data folder the game would use with these options ("" when none).
std::string DataFolderOf(const engine::AppOptions& options) {
    // The identity and the override have to be in place before the folder is asked for. Both are
    // set on the shared platform object, so they stay in force after this returns.
    engine::Platform& platform = engine::Platform::Current();
    platform.SetIdentity(options.identity);
    if (!options.dataDir.empty()) platform.SetDataFolderOverride(options.dataDir);
    return platform.GetDataFolder();
}

// The preference store of the data folder the game would use, opened for a
// command-line tool, with the tool's messages in the stored interface
// language (English when none is stored). False, with a message, when there
// is no store to open.
bool OpenStoreForTool(const engine::AppOptions& options) {
    const std::string folder = DataFolderOf(options);
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (folder.empty() || !store.Open(folder)) {
        std::cerr << "zelvi: no preference store" << (folder.empty() ? std::string() : " in " + folder)
                  << "\n";
        return false;
    }
    // A missing or unrecognised code both end as English, since the parser then yields no value.
    const std::string code = store.GetString(QuorvelApp::ROUTE_SETTINGS_LANGUAGE, "");
    TextProvider::SetLanguageWithoutApp(
        QuorvelLanguageTools::ParseLanguageCode(code).value_or(QuorvelLanguage::English));
    return true;
}

// Files named on the command line while another copy of the game keeps the
// data folder: that copy takes them at its next frame (this one could not
// store them), and this one stops. An exit code when it did so, nothing when
// no other copy runs.
std::optional<int> HandToRunningCopy(const engine::AppOptions& options,
                                     const std::vector<std::string>& files) {
    const std::string folder = DataFolderOf(options);
    // Without files the test for another copy is skipped, and the caller goes on to start the
    // game.
    if (files.empty() || folder.empty() || !engine::PreferenceStore::IsHeldByAnotherCopy(folder))
        return std::nullopt;
    int code = 0;
    // A file that fails does not stop the rest: if the second of three cannot be handed over, the
    // first and third still are, and the exit code is 1.
    for (const std::string& file : files) {
        std::string error;
        if (engine::HandOverToRunningCopy(folder, file, UserCardGroupImporterExporter::MAX_TEXT_BYTES,
                                          error)) {
            std::cout << "zelvi: the game is already running; " << file << " was handed over to it\n";
        } else {
            std::cerr << "zelvi: cannot hand " << file << " over to the running game: " << error << "\n";
            code = 1;
        }
    }
    return WithOutputWritten(code);
}

// A tool that works on the store: opens it, runs, and closes it, which
// commits what the tool changed.
std::function<int()> StoreTool(const engine::AppOptions& options, std::function<int()> run) {
    // The options are held by reference and read only when the tool runs, so a data folder named
    // after the tool on the command line still counts. The caller's options must therefore outlive
    // the returned function.
    return [&options, run = std::move(run)] {
        if (!OpenStoreForTool(options)) return 1;
        const int code = run();
        // Closing happens whatever code the tool returned, so changes made before a reported
        // failure are committed too.
        engine::PreferenceStore::Instance().Close();
        return code;
    };
}

}  // namespace

engine::AppOptions ZelviAppOptions() {
    engine::AppOptions options;
    options.identity = {"Zelvi", ZELVI_VERSION, "zelvi", "ZELVI_DATA_DIR"};
    return options;
}

int ZelviMain(int argc, char** argv) {
    engine::AppOptions options = ZelviAppOptions();
    engine::CommandLine commandLine;
    engine::AddEngineOptions(commandLine, options);

    // The game's own options. A tool runs instead of the game; the last one
    // named on the command line wins.
    std::function<int()> tool;
    // A handler answers with an empty string when it accepts its values and with a message when it
    // does not. The values are copied into the tool because it runs after parsing is over.
    commandLine.Add("--dump-cards", {"LANG"}, "print the stock cards for an interface language code",
                    [&tool](const std::vector<std::string>& v) {
                        tool = [language = v[0]] { return DumpStockCards(language, std::cout, std::cerr); };
                        return std::string();
                    });
    commandLine.Add("--dump-texts", {"LANG"}, "print every text of the catalogue in a language",
                    [&tool](const std::vector<std::string>& v) {
                        tool = [language = v[0]] { return DumpTexts(language, std::cout, std::cerr); };
                        return std::string();
                    });

    commandLine.Add(
        "--write-sound", {"ID", "FILE"},
        "write one of the match's sounds (HandOver, AnswerChosen, GuessRight, GuessWrong, FinalRanking) "
        "to a WAV or Ogg file",
        [&tool](const std::vector<std::string>& v) {
            // A recipe without notes marks an unknown name, which is refused here, before a file
            // is touched.
            if (GetMatchSoundRecipe(v[0]).notes.empty())
                return "--write-sound knows no sound \"" + v[0] + "\"";
            tool = [id = v[0], path = v[1]] {
                if (engine::WriteAudioFile(path, engine::SynthesizeTones(GetMatchSoundRecipe(id)))) return 0;
                std::cerr << "Cannot write " << path << "\n";
                return 1;
            };
            return std::string();
        });
    commandLine.Add("--export-group", {"N", "FILE"},
                    "write user card group N (1 is the first) to FILE, to share it",
                    [&tool, &options](const std::vector<std::string>& v) {
                        int number = 0;
                        // Refuses text such as "abc" as well as 0 and negative numbers; the number
                        // is passed on still counted from 1.
                        if (!QuorvelTools::TryParseInt(v[0], number) || number < 1)
                            return "--export-group needs a group number from 1, not \"" + v[0] + "\"";
                        tool = StoreTool(options, [number, path = v[1]] {
                            return ExportGroupTool(number, path, std::cout, std::cerr);
                        });
                        return std::string();
                    });
    commandLine.Add("--import-group", {"FILE"}, "add the card group in FILE as a new group",
                    [&tool, &options](const std::vector<std::string>& v) {
                        tool = StoreTool(
                            options, [path = v[0]] { return ImportGroupTool(path, std::cout, std::cerr); });
                        return std::string();
                    });
    commandLine.Add("--dump-groups", {}, "print the stored user card groups, without identifiers",
                    [&tool, &options](const std::vector<std::string>&) {
                        tool = StoreTool(options, [] { return DumpGroupsTool(std::cout); });
                        return std::string();
                    });
    // A file named on its own is opened by the game: a card group is added.
    std::vector<std::string> files;
    commandLine.SetOperand("FILE", "open FILE in the game: a card group (.zelvi) is added",
                           [&files](const std::vector<std::string>& v) {
                               files.push_back(v[0]);
                               return std::string();
                           });

    // Store screenshots: one scripted run per language and resolution.
    bool capture = false;
    // Optional, so that an option left out can be told from one that was given: the check after
    // parsing and the defaults further down depend on it.
    std::optional<std::string> captureLanguages, captureResolutions, captureOut;
    commandLine.Add("--capture", {},
                    "write the store screenshots of every language and resolution, then stop",
                    [&capture](const std::vector<std::string>&) {
                        capture = true;
                        return std::string();
                    });
    commandLine.Add("--languages", {"LIST"},
                    "with --capture: the language codes (en,es,ja) or all (the default)",
                    [&captureLanguages](const std::vector<std::string>& v) {
                        captureLanguages = v[0];
                        return std::string();
                    });
    commandLine.Add(
        "--resolutions", {"LIST"},
        "with --capture: the shapes, of 9:16 (1080x1920), 9:19.5 (1080x2340), 3:4 (1536x2048) or any W:H",
        [&captureResolutions](const std::vector<std::string>& v) {
            captureResolutions = v[0];
            return std::string();
        });
    commandLine.Add("--out", {"DIR"},
                    "with --capture: the folder that gets screenshots/ (default: the working folder)",
                    [&captureOut](const std::vector<std::string>& v) {
                        // An empty folder later stands for the working folder, the default, so an
                        // explicitly empty value is refused rather than taken for it.
                        if (v[0].empty()) return std::string("--out needs a folder");
                        captureOut = v[0];
                        return std::string();
                    });

    std::string error;
    if (!commandLine.Parse(argc, argv, error)) {
        std::cerr << "zelvi: " << error << "\n";
        return 2;
    }
    // Help is answered before the options are checked against each other, so it still works beside
    // a stray --out.
    if (commandLine.HelpRequested()) {
        std::cout << commandLine.Help("zelvi");
        return WithOutputWritten(0);
    }
    if (!capture && (captureLanguages || captureResolutions || captureOut)) {
        std::cerr << "zelvi: --languages, --resolutions and --out go with --capture\n";
        return 2;
    }
    // A tool takes precedence over the game and over --capture: with both --dump-cards and
    // --capture named, only the cards are printed, and files named alongside are not opened.
    if (tool) {
        // Done before the tool runs because tools print catalogue texts and no game is started
        // here to set them up.
        ZelviApp::InstallTextSources();
        return WithOutputWritten(tool());
    }
    if (!capture) {
        // The running copy is tried first; a value here, even a failure code, ends this process
        // without starting a second game.
        if (std::optional<int> handed = HandToRunningCopy(options, files)) return *handed;
        // With no other copy running, the files go to this process's own platform before the game
        // starts.
        for (const std::string& file : files) engine::Platform::Current().HandOverFile(file);
        return RunGame(options);
    }
    if (!files.empty()) {
        std::cerr << "zelvi: --capture opens no files\n";
        return 2;
    }

    CapturePlan plan;
    std::string problem;
    plan.languages = CapturePlan::ParseLanguages(captureLanguages.value_or("all"), problem);
    // Resolutions are parsed only when the languages were accepted, so a first problem is not
    // overwritten by a second one.
    if (problem.empty()) {
        plan.resolutions = captureResolutions ? CapturePlan::ParseResolutions(*captureResolutions, problem)
                                              : CapturePlan::DefaultResolutions();
    }
    if (!problem.empty()) {
        std::cerr << "zelvi: --capture: " << problem << "\n";
        return 2;
    }
    // Checked here and not with the other conflicts, so a script path given to a normal game run
    // is left alone.
    if (!options.scriptPath.empty()) {
        std::cerr << "zelvi: --capture drives the game itself; it does not take --script\n";
        return 2;
    }
    // An empty folder makes the capture write below the working folder.
    plan.outputFolder = captureOut.value_or("");
    return RunCapture(options, plan);
}

}  // namespace zelvi
