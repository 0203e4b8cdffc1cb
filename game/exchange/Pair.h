/*
 * Small value holders whose constructors and setters take arguments by value and move them in, so
 * a temporary can be handed over without a copy.
 */
#pragma once

#include <utility>

namespace zelvi {

// Plain mutable holders of two or three values, with no comparison of their
// own.
template <typename A, typename B>
class Pair {
public:
    Pair() = default;
    Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

    const A& GetFirst() const { return First; }
    void SetFirst(A value) { First = std::move(value); }
    const B& GetSecond() const { return Second; }
    void SetSecond(B value) { Second = std::move(value); }

private:
    // The braces value-initialise the members, so a default pair of ints or pointers holds 0 or
    // null.
    A First{};
    B Second{};
};

// Graph uses this as its edge, in the order from node, to node, weight.
template <typename A, typename B, typename C>
class Triplet {
public:
    Triplet() = default;
    Triplet(A first, B second, C third)
        : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}

    const A& GetFirst() const { return First; }
    void SetFirst(A value) { First = std::move(value); }
    const B& GetSecond() const { return Second; }
    void SetSecond(B value) { Second = std::move(value); }
    const C& GetThird() const { return Third; }
    void SetThird(C value) { Third = std::move(value); }

private:
    A First{};
    B Second{};
    C Third{};
};

}  // namespace zelvi
