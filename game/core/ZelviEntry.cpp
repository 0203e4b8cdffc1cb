/*
 * Chooses between the two dump tools and the game by the first argument, and returns the chosen
 * branch's result.
 */
#include "game/core/ZelviEntry.h"

#include <iostream>
#include <string_view>

#include "game/model/StockCardDump.h"
#include "game/text/TextDump.h"

namespace zelvi {

int ZelviMain(int argc, char** argv) {
    if (argc >= 2) {
        std::string_view command = argv[1];
        if (command == "--dump-cards" || command == "--dump-texts") {
            // argc counts the program name: a command without its language gives 2 and ends here.
            if (argc != 3) {
                std::cerr << "usage: zelvi " << command << " LANG\n";
                return 2;
            }
            return command == "--dump-cards" ? DumpStockCards(argv[2], std::cout, std::cerr)
                                             : DumpTexts(argv[2], std::cout, std::cerr);
        }
    }
    return RunGame(argc, argv);
}

}  // namespace zelvi
