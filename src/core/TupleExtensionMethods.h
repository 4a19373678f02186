#pragma once

#include <algorithm>
#include <tuple>

namespace bulwark {

using FloatTriple = std::tuple<float, float, float>;

/// Clamps each of the three values to its own bounds.
[[nodiscard]] inline FloatTriple ClampThreeElementTuple(const FloatTriple& t, const FloatTriple& lower,
                                                        const FloatTriple& upper) {
    return {std::clamp(std::get<0>(t), std::get<0>(lower), std::get<0>(upper)),
            std::clamp(std::get<1>(t), std::get<1>(lower), std::get<1>(upper)),
            std::clamp(std::get<2>(t), std::get<2>(lower), std::get<2>(upper))};
}

/// The component-wise difference a - b.
[[nodiscard]] inline FloatTriple Substract(const FloatTriple& a, const FloatTriple& b) {
    return {std::get<0>(a) - std::get<0>(b), std::get<1>(a) - std::get<1>(b), std::get<2>(a) - std::get<2>(b)};
}

} // namespace bulwark
