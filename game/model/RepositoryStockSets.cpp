#include "engine/platform/Log.h"
#include "engine/resources/EmbeddedFiles.h"
#include "game/model/Repository.h"

namespace zelvi {

// Each set is a data file compiled into the program: one card per line, the
// title and then a tab before each choice; line 1 is position 0. The row's
// position is the card's stock identifier, which stored rotations refer to,
// so rows are registered strictly in file order.

std::string Repository::StockSetPath(std::string_view languageCode) {
    std::string path = "game/model/stockcards/";
    path += languageCode;
    path += ".tsv";
    return path;
}

int Repository::RegisterStockSet(std::string_view languageCode) {
    std::string path = StockSetPath(languageCode);
    return RegisterStockSetText(engine::GetEmbeddedFile(path), path);
}

int Repository::RegisterStockSetText(std::string_view text, std::string_view source) {
    if (text.empty()) {
        engine::LogError("No stock cards in " + std::string(source));
        return 0;
    }
    // An editor may have saved the file with a byte order mark; it is not
    // part of the first title.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int registered = 0;
    int lineNumber = 0;
    std::vector<std::string> choices;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            // A stray blank line is not a card; skipping it keeps the rows
            // after it at the positions their writer meant.
            engine::LogError(std::string(source) + ":" + std::to_string(lineNumber) + ": blank line skipped");
            continue;
        }
        std::size_t tab = line.find('\t');
        std::string title(line.substr(0, tab));
        choices.clear();
        while (tab != std::string_view::npos) {
            std::size_t next = line.find('\t', tab + 1);
            choices.emplace_back(
                line.substr(tab + 1, next == std::string_view::npos ? next : next - tab - 1));
            tab = next;
        }
        if (choices.size() < 2) {
            engine::LogError(std::string(source) + ":" + std::to_string(lineNumber) +
                             ": card with fewer than two choices");
        }
        RegisterStockCard(std::move(title), choices);
        ++registered;
    }
    return registered;
}

void Repository::Initialize_en() {
    RegisterStockSet("en");
}
void Repository::Initialize_es() {
    RegisterStockSet("es");
}
void Repository::Initialize_pt() {
    RegisterStockSet("pt");
}
void Repository::Initialize_uk() {
    RegisterStockSet("uk");
}
void Repository::Initialize_fr() {
    RegisterStockSet("fr");
}
void Repository::Initialize_tr() {
    RegisterStockSet("tr");
}
void Repository::Initialize_pl() {
    RegisterStockSet("pl");
}
void Repository::Initialize_it() {
    RegisterStockSet("it");
}
void Repository::Initialize_ru() {
    RegisterStockSet("ru");
}

}  // namespace zelvi
