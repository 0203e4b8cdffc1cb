/*
 * Maintains the display positions of a list of items and saves them as text in the preference
 * store. Adding, deleting and reordering each keep the numbers 0 to n-1 distinct and without gaps,
 * which is what the loader demands when it reads them back. Loading falls back to the default
 * order, and writes that at once, when the text is not a full permutation. Reordering changes
 * memory only, so a caller that wants it kept must save afterwards.
 */
#include "game/exchange/OrderList.h"

#include <algorithm>
#include <unordered_set>

#include "engine/prefs/PreferenceStore.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void OrderList::AddItem(const std::string& key) {
    // The size before the push is the next free position: with three items the new one gets 3.
    order.push_back(static_cast<int>(order.size()));
    SaveToPreferences(key);
}

void OrderList::DeleteItem(int index, const std::string& key) {
    if (index < 0 || index >= static_cast<int>(order.size())) return;
    const int removed = order[index];
    order.erase(order.begin() + index);
    // Without this step the positions would have a hole. Deleting index 1 from 2,0,1 removes
    // position 0 and leaves 2,1, which becomes 1,0.
    for (int& position : order) {
        if (position > removed) --position;
    }
    SaveToPreferences(key);
}

void OrderList::ReorderList(int from, int to) {
    const int n = static_cast<int>(order.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
    std::vector<int> reordered;
    reordered.reserve(order.size());
    // The values are positions, so they are rewritten in place and the items keep their indices.
    // Moving 0 to 2 in 0,1,2,3 gives 2,0,1,3.
    for (int p : order) {
        if (p == from) {
            reordered.push_back(to);
        } else if (from < to && p > from && p <= to) {
            reordered.push_back(p - 1);
        } else if (from > to && p >= to && p < from) {
            reordered.push_back(p + 1);
        } else {
            reordered.push_back(p);
        }
    }
    order = std::move(reordered);
}

int OrderList::GetOrderedPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(order.size())) return -1;
    return order[index];
}

int OrderList::GetIndexAtOrderedPosition(int position) const {
    auto found = std::find(order.begin(), order.end(), position);
    return found == order.end() ? 0 : static_cast<int>(found - order.begin());
}

std::string OrderList::GetAsString() const {
    return QuorvelTools::ImplodeIntegerList(",", order);
}

void OrderList::SaveToPreferences(const std::string& key) const {
    if (!key.empty()) engine::PreferenceStore::Instance().SetString(key, GetAsString());
}

bool OrderList::LoadFromString(int numItems, const std::string& orderList) {
    order.clear();
    // Every accepted number is distinct and below numItems, so at most
    // numItems of them are kept; the set grows no further than the list.
    std::unordered_set<int> seen;
    size_t start = 0;
    while (true) {
        const size_t comma = orderList.find(',', start);
        const std::string_view part = std::string_view(orderList).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        int number = 0;
        if (QuorvelTools::TryParseInt(part, number)) {
            // Returning here leaves the numbers read so far in the order, so a caller must replace
            // it on false, as LoadFromPreferences does.
            if (number < 0 || number >= numItems || !seen.insert(number).second) return false;
            order.push_back(number);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The numbers are distinct and in range, so the right count alone proves a permutation.
    return static_cast<int>(order.size()) == numItems;
}

void OrderList::LoadFromPreferences(int numItems, const std::string& key) {
    const std::string stored = key.empty() ? "" : engine::PreferenceStore::Instance().GetString(key, "");
    if (!LoadFromString(numItems, stored)) SetDefaultOrder(numItems, key);
}

void OrderList::SetDefaultOrder(int numItems, const std::string& key) {
    order.clear();
    for (int i = 0; i < numItems; ++i) order.push_back(i);
    SaveToPreferences(key);
}

}  // namespace zelvi
