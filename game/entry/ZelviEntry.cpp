#include "game/entry/ZelviEntry.h"

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/UserCardGroupTools.h"
#include "game/model/StockCardDump.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextDump.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

// The preference store of the data folder the game would use, opened for a
// command-line tool, with the tool's messages in the stored interface
// language (English when none is stored). False, with a message, when there
// is no store to open.
bool OpenStoreForTool(const engine::AppOptions& options) {
    engine::Platform& platform = engine::Platform::Current();
    platform.SetIdentity(options.identity);
    if (!options.dataDir.empty()) platform.SetDataFolderOverride(options.dataDir);
    const std::string folder = platform.GetDataFolder();
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (folder.empty() || !store.Open(folder)) {
        std::cerr << "zelvi: no preference store" << (folder.empty() ? std::string() : " in " + folder) << "\n";
        return false;
    }
    const std::string code = store.GetString(QuorvelApp::ROUTE_SETTINGS_LANGUAGE, "");
    TextProvider::SetLanguageWithoutApp(
        QuorvelLanguageTools::ParseLanguageCode(code).value_or(QuorvelLanguage::English));
    return true;
}

// A tool that works on the store: opens it, runs, and closes it, which
// commits what the tool changed.
std::function<int()> StoreTool(const engine::AppOptions& options, std::function<int()> run) {
    return [&options, run = std::move(run)] {
        if (!OpenStoreForTool(options)) return 1;
        const int code = run();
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

    commandLine.Add("--export-group", {"N", "FILE"},
                    "write user card group N (1 is the first) to FILE, to share it",
                    [&tool, &options](const std::vector<std::string>& v) {
                        int number = 0;
                        if (!QuorvelTools::TryParseInt(v[0], number) || number < 1)
                            return "--export-group needs a group number from 1, not \"" + v[0] + "\"";
                        tool = StoreTool(options, [number, path = v[1]] {
                            return ExportGroupTool(number, path, std::cout, std::cerr);
                        });
                        return std::string();
                    });
    commandLine.Add("--import-group", {"FILE"}, "add the card group in FILE as a new group",
                    [&tool, &options](const std::vector<std::string>& v) {
                        tool = StoreTool(options,
                                         [path = v[0]] { return ImportGroupTool(path, std::cout, std::cerr); });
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

    std::string error;
    if (!commandLine.Parse(argc, argv, error)) {
        std::cerr << "zelvi: " << error << "\n";
        return 2;
    }
    if (commandLine.HelpRequested()) {
        std::cout << commandLine.Help("zelvi");
        return 0;
    }
    if (tool) {
        ZelviApp::InstallTextSources();
        return tool();
    }
    for (const std::string& file : files) engine::Platform::Current().HandOverFile(file);
    return RunGame(options);
}

}  // namespace zelvi
