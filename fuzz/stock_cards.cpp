// A stock card set file: one card a line, the title and a tab before each
// choice.

#include "fuzz/FuzzSupport.h"
#include "game/model/Repository.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvi::Repository repository;
    const int registered = repository.RegisterStockSetText(fuzz::AsText(data, size), "fuzz.tsv");
    fuzz::Require(registered >= 0 && static_cast<std::size_t>(registered) <= size, "more cards than bytes");
    fuzz::Require(repository.GetTotalNumberOfStockCards() == registered, "registered cards not held");
    for (int i = 0; i < registered; ++i) {
        fuzz::Require(repository.Exists("Stock/" + std::to_string(i)), "a stock card cannot be found");
    }
    return 0;
}
