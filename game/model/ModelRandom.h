#pragma once

#include <utility>
#include <vector>

#include "engine/random/Random.h"

namespace zelvi::model_random {

// The list shuffle of the whole game: a uniformly random cyclic permutation
// (Sattolo), so that with two or more elements none keeps its place.
template <typename T>
void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        --n;
        int j = engine::Random::Range(0, n);
        std::swap(list[j], list[n]);
    }
}

// Removes the element at a uniformly drawn position and returns it.
template <typename T>
T ExtractRandom(std::vector<T>& list) {
    int index = engine::Random::Range(0, static_cast<int>(list.size()));
    T value = std::move(list[index]);
    list.erase(list.begin() + index);
    return value;
}

}  // namespace zelvi::model_random
