#pragma once

#include "engine/platform/Random.h"
#include "engine/platform/RandomStream.h"

#include <cassert>
#include <chrono>
#include <span>
#include <utility>
#include <vector>

namespace bulwark {

/// An element at a uniform index in [0, size). The array must not be empty.
template <typename T>
[[nodiscard]] T& RandomElementFromArray(std::span<T> source) {
    assert(!source.empty() && "RandomElementFromArray of an empty array");
    return source[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(source.size())))];
}

/// An element at a uniform index in [startIndex, endIndex).
template <typename T>
[[nodiscard]] T& RandomElementFromArray(std::span<T> source, int startIndex, int endIndex) {
    assert(startIndex >= 0 && startIndex < endIndex && endIndex <= static_cast<int>(source.size()));
    return source[static_cast<std::size_t>(engine::Random::Range(startIndex, endIndex))];
}

/// Swaps two elements and returns the one now at `j`.
template <typename T>
T& SwapIndices(std::span<T> array, std::size_t i, std::size_t j) {
    std::swap(array[i], array[j]);
    return array[j];
}

template <typename T>
[[nodiscard]] T& GetLastElement(std::span<T> array) {
    assert(!array.empty());
    return array.back();
}

template <typename T>
void SetAllTo(std::span<T> array, const T& value) {
    for (T& element : array) {
        element = value;
    }
}

/// Fisher-Yates from the last position down, with a generator of its own seeded from the clock
/// (a shuffle does not disturb the game's seeded random numbers). Pass a stream to make it repeatable.
template <typename T>
void Shuffle(std::span<T> array, engine::RandomStream& random) {
    for (std::size_t k = array.size(); k > 1; --k) {
        const auto other = random.NextBelow(static_cast<std::uint32_t>(k));
        std::swap(array[k - 1], array[other]);
    }
}

template <typename T>
void Shuffle(std::span<T> array) {
    engine::RandomStream random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Shuffle(array, random);
}

// Lists.
template <typename T>
[[nodiscard]] T& GetLastElement(std::vector<T>& list) {
    assert(!list.empty());
    return list.back();
}

template <typename T>
void RemoveLast(std::vector<T>& list) {
    if (!list.empty()) {
        list.pop_back();
    }
}

template <typename T>
[[nodiscard]] T& GetRandomElement(std::vector<T>& list) {
    assert(!list.empty() && "GetRandomElement of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

} // namespace bulwark
