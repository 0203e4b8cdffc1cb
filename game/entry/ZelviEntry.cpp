#include "game/entry/ZelviEntry.h"

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "game/core/ZelviApp.h"
#include "game/model/StockCardDump.h"
#include "game/text/TextDump.h"

namespace zelvi {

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
    return RunGame(options);
}

}  // namespace zelvi
