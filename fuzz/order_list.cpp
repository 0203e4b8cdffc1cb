// A stored display order: "3,0,2,1" for a count of items that comes from the
// store as well.

#include <algorithm>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/exchange/OrderList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the number of items (up to 65535, and some
    // negative counts), the rest is the stored text.
    int numItems = (data[0] << 8) | data[1];
    if (numItems > 60000) numItems = -(numItems - 60000);
    const std::string text(fuzz::AsText(data + 2, size - 2));

    zelvi::OrderList list;
    if (list.LoadFromString(numItems, text)) {
        // A valid order is a permutation of 0 .. numItems-1.
        const std::vector<int>& order = list.GetOrder();
        fuzz::Require(static_cast<int>(order.size()) == numItems, "valid order of another length");
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < numItems; ++i) fuzz::Require(sorted[i] == i, "valid order is no permutation");
        for (int i = 0; i < numItems; ++i) {
            fuzz::Require(list.GetIndexAtOrderedPosition(list.GetOrderedPosition(i)) == i, "positions disagree");
        }
        if (numItems > 1) {
            list.ReorderList(static_cast<int>(data[0]) % numItems, static_cast<int>(data[1]) % numItems);
            std::vector<int> moved = list.GetOrder();
            std::sort(moved.begin(), moved.end());
            fuzz::Require(moved == sorted, "a move broke the permutation");
        }
        zelvi::OrderList reread;
        fuzz::Require(reread.LoadFromString(numItems, list.GetAsString()), "written order does not read back");
        fuzz::Require(reread.GetOrder() == list.GetOrder(), "written order reads back otherwise");
    }
    return 0;
}
