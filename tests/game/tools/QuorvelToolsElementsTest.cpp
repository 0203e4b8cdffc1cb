/*
 * Shuffles and deletes the children of a scene element and reads the result back through their
 * names. The fixture owns a scene manager, and its rows hang below the root of the active scene.
 * Deleting has two steps: DeleteAllChildren only marks the children, and EndOfFrame removes them,
 * so the tests look at the tree before and after that call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {
namespace {

// Lists the names in child order, which is how the tests see a change of order. Children marked as
// destroyed are listed too until the frame ends.
std::vector<std::string> Names(const engine::Element& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.GetChildren()) names.push_back(child->GetName());
    return names;
}

class QuorvelToolsElementsTest : public ::testing::Test {
protected:
    // The rows are named Row0, Row1 and so on in their starting order. The scene tree owns the
    // parent, so the pointer is only borrowed.
    engine::Element* MakeParent(int children) {
        engine::Element* parent = scenes.GetActiveScene().GetRoot()->AddChild("List");
        for (int i = 0; i < children; ++i) parent->AddChild("Row" + std::to_string(i));
        return parent;
    }
    engine::SceneManager scenes;
};

TEST_F(QuorvelToolsElementsTest, ShuffleChildrenMovesEveryChildAndKeepsThemAll) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        engine::Element* parent = MakeParent(5);
        const std::vector<std::string> before = Names(*parent);
        QuorvelTools::ShuffleChildren(parent);
        const std::vector<std::string> after = Names(*parent);
        // Multisets ignore the order, so this shows that no child was lost or doubled.
        EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()),
                  std::multiset<std::string>(before.begin(), before.end()));
        // The program's one shuffle is cyclic: nothing stays in place.
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << "seed " << seed;
        // Marks the parent, and the end of the frame then removes it, so each seed starts with a
        // fresh list.
        parent->Destroy();
        scenes.EndOfFrame();
    }
}

TEST_F(QuorvelToolsElementsTest, ShuffleChildrenOfTwoSwapsAndOfNoneIsSafe) {
    engine::Element* two = MakeParent(2);
    QuorvelTools::ShuffleChildren(two);
    // With two children the only order that moves both is the swap, so no seed is needed.
    EXPECT_EQ(Names(*two), (std::vector<std::string>{"Row1", "Row0"}));
    QuorvelTools::ShuffleChildren(MakeParent(0));
    QuorvelTools::ShuffleChildren(nullptr);
}

TEST_F(QuorvelToolsElementsTest, DeleteAllChildrenDestroysAtFrameEnd) {
    engine::Element* parent = MakeParent(3);
    QuorvelTools::DeleteAllChildren(parent);
    // Still there for the rest of the frame, marked, and not hidden.
    ASSERT_EQ(parent->GetChildCount(), 3u);
    for (const auto& child : parent->GetChildren()) {
        EXPECT_TRUE(child->IsDestroyed());
        EXPECT_TRUE(child->IsActiveSelf());
    }
    // A search by name already passes over marked children, although the count above still
    // includes them.
    EXPECT_EQ(parent->FindChild("Row1"), nullptr);
    scenes.EndOfFrame();
    EXPECT_EQ(parent->GetChildCount(), 0u);
    EXPECT_FALSE(parent->IsDestroyed());
}

TEST_F(QuorvelToolsElementsTest, DeleteAllChildrenCanHideThemAtOnce) {
    engine::Element* parent = MakeParent(2);
    // Gives one row a child of its own, so that hiding and removal also meet a deeper tree.
    parent->GetChild(0)->AddChild("Grandchild");
    QuorvelTools::DeleteAllChildren(parent, true);
    for (const auto& child : parent->GetChildren()) EXPECT_FALSE(child->IsActiveSelf());
    // New rows made in the same frame survive the clean-up.
    parent->AddChild("Fresh");
    // Only children present at the time of the call were marked, so the row added later stays.
    scenes.EndOfFrame();
    EXPECT_EQ(Names(*parent), (std::vector<std::string>{"Fresh"}));
    QuorvelTools::DeleteAllChildren(nullptr, true);
}

}  // namespace
}  // namespace zelvi
