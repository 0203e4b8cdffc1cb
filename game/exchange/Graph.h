#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "game/exchange/Pair.h"

namespace zelvi {

// A directed graph over nodes of any comparable type, with a float weight per
// edge in a square matrix (a negative weight, -1 in practice, is no edge; 0
// is an edge) and a shortest-path search. Nodes occur at most once; a node's
// index is its place in the order of adding.
template <typename T>
class Graph {
public:
    using Edge = Triplet<T, T, float>;
    static constexpr float NO_EDGE = -1.0f;

    int GetNumberOfNodes() const { return static_cast<int>(nodes.size()); }
    // The dimension of the weight matrix, which is the number of nodes.
    int GetNumberOfEdges() const { return dimension; }
    const std::vector<T>& GetNodes() const { return nodes; }
    // The node at index; a default node outside the graph.
    const T& GetNode(int index) const {
        static const T NONE{};
        return index >= 0 && index < GetNumberOfNodes() ? nodes[static_cast<size_t>(index)] : NONE;
    }

    int GetNodeIndex(const T& node) const {
        auto found = std::find(nodes.begin(), nodes.end(), node);
        return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
    }
    bool IsInGraph(const T& node) const { return GetNodeIndex(node) != -1; }

    // 1 when added, 0 when already present.
    int AddNode(const T& node) {
        if (IsInGraph(node)) return 0;
        const int old = dimension;
        std::vector<float> grown(static_cast<size_t>(old + 1) * (old + 1), NO_EDGE);
        for (int i = 0; i < old; ++i) {
            std::copy_n(weights.begin() + static_cast<std::ptrdiff_t>(i) * old, old,
                        grown.begin() + static_cast<std::ptrdiff_t>(i) * (old + 1));
        }
        weights = std::move(grown);
        dimension = old + 1;
        nodes.push_back(node);
        return 1;
    }
    int AddNodes(const std::vector<T>& list) {
        int added = 0;
        for (const T& node : list) added += AddNode(node);
        return added;
    }

    // Sets (or with a negative weight removes) the edge; 0 when a node is
    // missing.
    int AddEdge(const T& from, const T& to, float weight) {
        const int i = GetNodeIndex(from), j = GetNodeIndex(to);
        if (i < 0 || j < 0) return 0;
        At(i, j) = weight;
        return 1;
    }
    int AddEdge(const Edge& edge) { return AddEdge(edge.GetFirst(), edge.GetSecond(), edge.GetThird()); }
    int AddEdges(const std::vector<Edge>& edges) {
        int added = 0;
        for (const Edge& edge : edges) added += AddEdge(edge);
        return added;
    }
    int AddDoubleEdge(const T& a, const T& b, float weight) {
        return AddEdge(a, b, weight) + AddEdge(b, a, weight);
    }

    // The matrix entry; -1 when a node is missing.
    float GetEdgeWeight(const T& from, const T& to) const {
        const int i = GetNodeIndex(from), j = GetNodeIndex(to);
        return i < 0 || j < 0 ? NO_EDGE : At(i, j);
    }
    // Indices outside the graph have no edge.
    bool HasEdge(int from, int to) const {
        if (from < 0 || to < 0 || from >= dimension || to >= dimension) return false;
        return At(from, to) >= 0;
    }
    // For a graph of ints the index form above is the one called, as the
    // more specific overload.
    bool HasEdge(const T& from, const T& to) const requires(!std::is_same_v<T, int>) {
        return HasEdge(GetNodeIndex(from), GetNodeIndex(to));
    }

    // Every j, ascending, with an edge from nodeIndex (a self-loop included).
    std::vector<int> GetNeighbours(int nodeIndex) const {
        std::vector<int> result;
        for (int j = 0; j < dimension; ++j) {
            if (HasEdge(nodeIndex, j)) result.push_back(j);
        }
        return result;
    }
    // Every other node, in node order, with an edge from node to it.
    std::vector<T> GetItemNeighbours(const T& node) const {
        std::vector<T> result;
        const int i = GetNodeIndex(node);
        if (i < 0) return result;
        for (int j = 0; j < dimension; ++j) {
            if (j != i && HasEdge(i, j)) result.push_back(nodes[j]);
        }
        return result;
    }

    // Dijkstra over the matrix: the nodes from `from` to `to`, or nothing
    // when a node is missing, there is no route, or from equals to.
    std::optional<std::vector<T>> ShortestPath(const T& from, const T& to) const {
        const int source = GetNodeIndex(from), target = GetNodeIndex(to);
        if (source < 0 || target < 0) return std::nullopt;
        const int n = dimension;
        std::vector<float> dist(static_cast<size_t>(n), std::numeric_limits<float>::max());
        std::vector<int> prev(static_cast<size_t>(n), -1);
        std::vector<int> open(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) open[i] = i;
        dist[source] = 0;
        while (!open.empty()) {
            size_t best = 0;
            for (size_t k = 1; k < open.size(); ++k) {
                if (dist[open[k]] < dist[open[best]]) best = k;
            }
            const int u = open[best];
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
            for (int v : GetNeighbours(u)) {
                const float alt = dist[u] + At(u, v);
                if (alt < dist[v]) {
                    dist[v] = alt;
                    prev[v] = u;
                }
            }
        }
        std::vector<int> walk{target};
        int current = target;
        while (current != source) {
            current = prev[current];
            // A route never has more steps than nodes; more means none.
            if (current == -1 || static_cast<int>(walk.size()) > n) return std::nullopt;
            walk.push_back(current);
        }
        if (walk.size() == 1) return std::nullopt;  // from == to: the source has no predecessor
        std::vector<T> path;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) path.push_back(nodes[*it]);
        return path;
    }

    // The nodes' text forms joined with " -> "; a null node gives "".
    static std::string GetPathAsString(const std::vector<T>& path) {
        std::string text;
        for (size_t i = 0; i < path.size(); ++i) {
            if (i > 0) text += " -> ";
            text += ToText(path[i]);
        }
        return text;
    }

private:
    float& At(int i, int j) { return weights[static_cast<size_t>(i) * dimension + j]; }
    float At(int i, int j) const { return weights[static_cast<size_t>(i) * dimension + j]; }

    static std::string ToText(const T& node) {
        if constexpr (std::is_pointer_v<T>) {
            if (node == nullptr) return "";
            std::ostringstream out;
            out << *node;
            return out.str();
        } else {
            std::ostringstream out;
            out << node;
            return out.str();
        }
    }

    std::vector<T> nodes;
    std::vector<float> weights;
    int dimension = 0;
};

// The screen component that tries a graph out; it has no behaviour of its own.
class TestGraph : public engine::Component {};

}  // namespace zelvi
