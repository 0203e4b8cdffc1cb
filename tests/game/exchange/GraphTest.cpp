/*
 * Checks a directed, weighted graph whose nodes are addressed by value or by index, with a matrix
 * of weights beside the node list. A weight of -1 stands for no edge, which leaves 0 free as a
 * real cost. Nodes must be added before edges can name them, and the adding calls return how much
 * they changed, so 0 means nothing was done. ShortestPath returns the nodes from start to goal, or
 * no value when there is no route.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/exchange/Graph.h"

namespace zelvi {
namespace {

using Path = std::vector<std::string>;

// Indices follow the order of adding: A is 0, B is 1 and C is 2. No edge exists yet.
Graph<std::string> Abc() {
    Graph<std::string> graph;
    graph.AddNodes({"A", "B", "C"});
    return graph;
}

TEST(Graph, ShortestPathPrefersTheCheaperRoute) {
    Graph<std::string> graph = Abc();
    EXPECT_EQ(graph.AddEdges({{"A", "B", 1}, {"B", "C", 1}, {"A", "C", 5}}), 3);
    auto path = graph.ShortestPath("A", "C");
    ASSERT_TRUE(path.has_value());
    // Going through B costs 1 + 1 = 2, less than the direct 5, so the longer list of nodes wins.
    EXPECT_EQ(*path, (Path{"A", "B", "C"}));
    EXPECT_EQ(Graph<std::string>::GetPathAsString(*path), "A -> B -> C");
    // Adding an existing edge replaces its weight. The direct way now costs 1.5 against 2; if the
    // weights were summed to 6.5, the route would still go through B.
    graph.AddEdge("A", "C", 1.5f);
    EXPECT_EQ(*graph.ShortestPath("A", "C"), (Path{"A", "C"}));
}

TEST(Graph, NoRouteSameNodeOrMissingNodeGiveNothing) {
    Graph<std::string> graph = Abc();
    graph.AddEdge("A", "B", 1);
    graph.AddEdge("C", "A", 1);  // wrong direction
    EXPECT_FALSE(graph.ShortestPath("A", "C").has_value());
    // A start equal to the goal gives no value, not a path of one node, so callers must handle
    // that case themselves.
    EXPECT_FALSE(graph.ShortestPath("A", "A").has_value());
    EXPECT_FALSE(graph.ShortestPath("A", "Z").has_value());
    EXPECT_FALSE(Graph<std::string>().ShortestPath("A", "B").has_value());
}

TEST(Graph, NodesAndMatrixGrowTogether) {
    Graph<std::string> graph;
    EXPECT_EQ(graph.GetNumberOfEdges(), 0);
    EXPECT_EQ(graph.AddNode("A"), 1);
    // One node and no added edge already give 1, so this number is not a count of the edges a
    // caller has added.
    EXPECT_EQ(graph.GetNumberOfEdges(), 1);
    EXPECT_EQ(graph.GetEdgeWeight("A", "A"), -1.0f);
    graph.AddNode("B");
    graph.AddEdge("A", "B", 2.5f);
    EXPECT_EQ(graph.AddNode("A"), 0);  // already there: unchanged
    // Only C is new, so the result is 1 even though two nodes were passed.
    EXPECT_EQ(graph.AddNodes({"B", "C"}), 1);
    EXPECT_EQ(graph.GetNumberOfNodes(), 3);
    EXPECT_EQ(graph.GetEdgeWeight("A", "B"), 2.5f);  // kept in place while growing
    EXPECT_EQ(graph.GetEdgeWeight("B", "C"), -1.0f);
    EXPECT_EQ(graph.GetEdgeWeight("A", "Z"), -1.0f);
    EXPECT_EQ(graph.GetNodeIndex("C"), 2);
    EXPECT_EQ(graph.GetNodeIndex("Z"), -1);
    EXPECT_TRUE(graph.IsInGraph("B"));
    EXPECT_EQ(graph.GetNode(1), "B");
    // An index outside 0..2 gives a default-made node, here an empty string, rather than an error.
    EXPECT_EQ(graph.GetNode(3), "");
    EXPECT_EQ(graph.GetNode(-1), "");
    EXPECT_EQ(graph.AddEdge("A", "Z", 1), 0);
}

TEST(Graph, ZeroWeightIsAnEdgeAndANegativeWeightRemovesIt) {
    Graph<std::string> graph = Abc();
    graph.AddEdge("A", "B", 0);
    EXPECT_TRUE(graph.HasEdge("A", "B"));
    EXPECT_EQ(*graph.ShortestPath("A", "B"), (Path{"A", "B"}));
    // There is no separate call for removal here: a negative weight turns the entry back into no
    // edge.
    graph.AddEdge("A", "B", -1);
    EXPECT_FALSE(graph.HasEdge("A", "B"));
    EXPECT_FALSE(graph.HasEdge("A", "Z"));
    // These arguments are indices, not values, and one beyond the three nodes answers false.
    EXPECT_FALSE(graph.HasEdge(0, 99));
    EXPECT_EQ(graph.AddDoubleEdge("B", "C", 3), 2);
    EXPECT_TRUE(graph.HasEdge("C", "B"));
}

TEST(Graph, NeighboursInIndexOrder) {
    Graph<std::string> graph = Abc();
    graph.AddEdge("B", "C", 1);
    graph.AddEdge("B", "A", 1);
    graph.AddEdge("B", "B", 1);
    // The edges were added to C, A and then B, but the result is sorted by index and includes the
    // loop from B to itself.
    EXPECT_EQ(graph.GetNeighbours(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(graph.GetItemNeighbours("B"), (Path{"A", "C"}));  // itself left out
    EXPECT_TRUE(graph.GetItemNeighbours("Z").empty());
}

TEST(Graph, IntegerNodesAndPointerNodesPrint) {
    Graph<int> numbers;
    numbers.AddNodes({10, 20, 30});
    numbers.AddEdge(10, 30, 1);
    EXPECT_EQ(Graph<int>::GetPathAsString(*numbers.ShortestPath(10, 30)), "10 -> 30");
    const std::string a = "a";
    // Pointer nodes print what they point to. A null one prints as nothing while its separators
    // stay, hence the two spaces in a row.
    EXPECT_EQ(Graph<const std::string*>::GetPathAsString({&a, nullptr, &a}), "a ->  -> a");
}

TEST(Graph, LargerGraphMatchesALineOfCheapSteps) {
    Graph<int> graph;
    constexpr int N = 200;
    for (int i = 0; i < N; ++i) graph.AddNode(i);
    for (int i = 0; i + 1 < N; ++i) graph.AddEdge(i, i + 1, 1);
    // The line costs 199 and this edge 200, so the search must add up the whole line to see that
    // it is cheaper by 1. The expected path then has all 200 nodes.
    graph.AddEdge(0, N - 1, static_cast<float>(N));  // dearer than the line
    auto path = graph.ShortestPath(0, N - 1);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->size(), static_cast<size_t>(N));
    EXPECT_EQ(path->back(), N - 1);
}

}  // namespace
}  // namespace zelvi
