// A catalogue file: "Key<TAB>text" lines with escapes, for the default
// texts and for a language of its own; and the escapes the dump tool writes.

#include "fuzz/FuzzSupport.h"
#include "game/text/CatalogueKeys.h"
#include "game/text/TextCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    zelvi::TextCatalogue catalogue(zelvi::GetCatalogueKeys());
    catalogue.LoadDefaultTexts(text, "en.tsv");
    catalogue.LoadLanguageTexts(zelvi::QuorvelLanguage::Russian, text, "ru.tsv");
    for (std::string_view key : catalogue.GetSortedKeys()) {
        const auto layer = catalogue.GetLayer(key);
        fuzz::Require(layer.has_value(), "a key of the table without a layer");
        fuzz::Require(catalogue.FindText(key, *layer, zelvi::QuorvelLanguage::Russian) != nullptr,
                      "a key of the table without a text");
    }

    // Whatever is written as escapes reads back as it was, on one line.
    const std::string escaped = zelvi::TextCatalogue::EscapeText(text);
    fuzz::Require(escaped.find_first_of("\n\r\t") == std::string::npos, "an escaped text spans lines");
    fuzz::Require(zelvi::TextCatalogue::UnescapeText(escaped) == text, "escapes do not read back");
    zelvi::TextCatalogue::UnescapeText(text);
    return 0;
}
