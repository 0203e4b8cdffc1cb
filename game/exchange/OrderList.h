#pragma once

#include <string>
#include <vector>

namespace zelvi {

// A persisted display order of n items: order[i] is the position at which
// item i is shown, a permutation of 0 .. n-1. Stored as the positions joined
// with "," under a key the caller chooses; the key "" stores nothing.
class OrderList {
public:
    // Appends a new last item (at the last position) and stores.
    void AddItem(const std::string& key);
    // Removes item index, closes the gap in the positions and stores. An
    // index outside the list changes nothing.
    void DeleteItem(int index, const std::string& key);
    // Moves the item shown at position `from` to position `to`, shifting the
    // ones between; does not store. Positions outside the list change nothing.
    void ReorderList(int from, int to);
    // The position of item index; -1 outside the list.
    int GetOrderedPosition(int index) const;
    // The first item shown at `position`; 0 when there is none.
    int GetIndexAtOrderedPosition(int position) const;
    std::string GetAsString() const;
    void SaveToPreferences(const std::string& key) const;
    // Reads a stored form for numItems items. Parts that are not numbers
    // are skipped; a repeated, negative or too large number makes the list
    // invalid. Valid when every part was looked at and numItems positions
    // were read. Never throws; the work is bounded by the text's length.
    bool LoadFromString(int numItems, const std::string& orderList);
    // The stored order, or the default order (stored) when it is not valid.
    void LoadFromPreferences(int numItems, const std::string& key);
    // 0, 1, ..., numItems-1 (none for a negative count); stores.
    void SetDefaultOrder(int numItems, const std::string& key);
    OrderList GetCopy() const { return *this; }

    const std::vector<int>& GetOrder() const { return order; }

private:
    std::vector<int> order;
};

}  // namespace zelvi
