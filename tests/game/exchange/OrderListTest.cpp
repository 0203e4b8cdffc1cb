/*
 * Checks a list that keeps the order of n items as a permutation of 0 to n-1, written as numbers
 * with commas between them. Loading checks the text against the expected number of items. Adding
 * and deleting write the new order to the preference store under the given key, whereas reordering
 * takes no key and changes only the list. Loading from preferences replaces an order that does not
 * fit by 0, 1, 2 and so on, and stores that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/exchange/OrderList.h"

namespace zelvi {
namespace {

using Order = std::vector<int>;

// Uses EXPECT because the ASSERT macros need a function that returns void; after a failed load the
// list is returned all the same.
OrderList Loaded(const std::string& text, int numItems) {
    OrderList list;
    EXPECT_TRUE(list.LoadFromString(numItems, text)) << text;
    return list;
}

// The preference store is one object for the whole process, so it is reset on both sides of a test
// to keep a stored order out of the next one.
class OrderListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PreferenceStore::Instance().ResetForTesting(); }
    void TearDown() override { engine::PreferenceStore::Instance().ResetForTesting(); }
};

TEST_F(OrderListTest, LoadFromStringAcceptsOnlyPermutations) {
    struct Case {
        const char* text;
        int numItems;
        bool valid;
        Order order;  // what was read when valid
    };
    // A part that is no number is skipped, but a number out of range spoils the whole text: -1,0
    // fails for one item, although the 0 alone would do.
    const Case cases[] = {
        {"", 0, true, {}},
        {"", 1, false, {}},
        {"1,0", 2, true, {1, 0}},
        {"2,0,1", 3, true, {2, 0, 1}},
        {"0,1,1", 3, false, {}},
        {"0,1,3", 3, false, {}},
        {"0,1", 3, false, {}},
        {"0,x,1", 2, true, {0, 1}},  // a part that is no number is skipped
        {" 1 , 0 ", 2, true, {1, 0}},
        {"0,,1", 2, true, {0, 1}},
        {"-1,0", 1, false, {}},
        {"0,1,2", 2, false, {}},
        {"99999999999,0", 1, true, {0}},  // too large for an int: not a number
        {"0", -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OrderList list;
        EXPECT_EQ(list.LoadFromString(c.numItems, c.text), c.valid)
            << '"' << c.text << "\" for " << c.numItems;
        // The content of the list after a failed load is not checked, so callers should not count
        // on it.
        if (c.valid) {
            EXPECT_EQ(list.GetOrder(), c.order) << c.text;
        }
    }
}

TEST_F(OrderListTest, HostileStringsStayBounded) {
    OrderList list;
    // Two million empty parts hold no number, so the count is 0 instead of 3.
    EXPECT_FALSE(list.LoadFromString(3, std::string(2000000, ',')));
    std::string many;
    for (int i = 0; i < 200000; ++i) many += std::to_string(i) + ",";
    EXPECT_FALSE(list.LoadFromString(100, many));  // stops at 100
    EXPECT_LE(list.GetOrder().size(), 100u);
    // The same text is valid for its real count. The comma at its end only adds an empty part,
    // which is skipped.
    EXPECT_TRUE(list.LoadFromString(200000, many));
    EXPECT_EQ(list.GetOrder().size(), 200000u);
}

TEST_F(OrderListTest, ReorderMovesOneItemAndShiftsTheOthers) {
    OrderList list = Loaded("0,1,2", 3);
    // The first argument is the target slot and the second the source: the item in slot 2 moves to
    // slot 0 and the others shift right.
    list.ReorderList(0, 2);
    EXPECT_EQ(list.GetOrder(), (Order{2, 0, 1}));
    list = Loaded("0,1,2", 3);
    list.ReorderList(2, 0);
    EXPECT_EQ(list.GetOrder(), (Order{1, 2, 0}));
    list.ReorderList(1, 1);
    EXPECT_EQ(list.GetOrder(), (Order{1, 2, 0}));
    list.ReorderList(0, 3);  // outside: nothing
    list.ReorderList(-1, 0);
    EXPECT_EQ(list.GetOrder(), (Order{1, 2, 0}));
    // This looks for the value 0 in 1,2,0 and returns its slot, 2. A value that is not found gives
    // 0, not -1.
    EXPECT_EQ(list.GetIndexAtOrderedPosition(0), 2);
    EXPECT_EQ(list.GetIndexAtOrderedPosition(9), 0);
    // The opposite lookup: slot 1 holds 2. Here a slot outside the list gives -1.
    EXPECT_EQ(list.GetOrderedPosition(1), 2);
    EXPECT_EQ(list.GetOrderedPosition(3), -1);
}

TEST_F(OrderListTest, AddAndDeleteStoreUnderTheKey) {
    auto& store = engine::PreferenceStore::Instance();
    OrderList list = Loaded("2,0,1", 3);
    // The argument is a slot, not an item number: slot 0 of 2,0,1 holds 2, and 0,1 remains, again
    // a full permutation.
    list.DeleteItem(0, "order");
    EXPECT_EQ(list.GetOrder(), (Order{0, 1}));
    EXPECT_EQ(store.GetString("order"), "0,1");
    // The new item gets the next free number, here 2, and goes to the end.
    list.AddItem("order");
    EXPECT_EQ(list.GetOrder(), (Order{0, 1, 2}));
    EXPECT_EQ(store.GetString("order"), "0,1,2");
    list.DeleteItem(7, "order");
    EXPECT_EQ(list.GetAsString(), "0,1,2");
    // The item is still added in memory, as the 0,1,2,3 below shows.
    list.AddItem("");  // the empty key stores nothing
    EXPECT_FALSE(store.HasKey(""));
    OrderList copy = list.GetCopy();
    copy.ReorderList(0, 1);
    EXPECT_EQ(list.GetAsString(), "0,1,2,3");
    EXPECT_EQ(copy.GetAsString(), "1,0,2,3");
}

TEST_F(OrderListTest, LoadFromPreferencesFallsBackToTheDefaultOrder) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetString("order", "0,1");
    OrderList list;
    // The stored 0,1 has two items where three are wanted. The default order also replaces it in
    // the store, so the next load finds a fitting text.
    list.LoadFromPreferences(3, "order");
    EXPECT_EQ(list.GetOrder(), (Order{0, 1, 2}));
    EXPECT_EQ(store.GetString("order"), "0,1,2");

    store.SetString("order", "2,1,0");
    list.LoadFromPreferences(3, "order");
    EXPECT_EQ(list.GetOrder(), (Order{2, 1, 0}));

    store.SetInt("order", 5);  // of the wrong type: as absent
    list.LoadFromPreferences(2, "order");
    EXPECT_EQ(list.GetOrder(), (Order{0, 1}));
}

}  // namespace
}  // namespace zelvi
