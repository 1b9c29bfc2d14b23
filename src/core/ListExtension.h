/*
 * Pairs each index with a random key, sorts by key and copies the elements in that order: keys 9,
 * 2, 5 turn a, b, c into b, c, a. An empty source gives an empty result.
 */
#pragma once
// A random reordering that leaves the global generator alone (quote offers shuffle with it).

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace Orlu::Utilities::ListExtension {

template <class T>
std::vector<T> Randomize(const std::vector<T>& source, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::int32_t> key(0, INT32_MAX - 1);
    std::vector<std::pair<std::int32_t, std::size_t>> order;
    order.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) order.emplace_back(key(generator), i);
    // Equal keys keep their source order, so a tie does not make the result uncertain.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(source.size());
    for (const auto& [k, i] : order) out.push_back(source[i]);
    return out;
}

}  // namespace Orlu::Utilities::ListExtension
