#pragma once
// Figures of the alternating rounds the benchmark programs print.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ratio>
#include <vector>

namespace bench {

// The middle value (the upper one of an even count).
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The mean time of count runs of f, in the unit given (milliseconds unless told).
template <typename Unit = std::milli, typename F>
double timeRound(F f, int count = 1) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) f();
    const std::chrono::duration<double, Unit> took = std::chrono::steady_clock::now() - start;
    return took.count() / count;
}

// The figures of two sides, one of each a round.
struct AlternatingRounds {
    std::vector<double> first;
    std::vector<double> second;
};

// Rounds that take first's figure, then second's, so that both sides see the
// same load on a shared machine.
template <typename First, typename Second>
AlternatingRounds alternate(int rounds, First first, Second second) {
    AlternatingRounds figures;
    for (int round = 0; round < rounds; ++round) {
        figures.first.push_back(first());
        figures.second.push_back(second());
    }
    return figures;
}

// The median of the rounds' ratios of the two sides' figures.
inline double medianRatio(const std::vector<double>& numerator, const std::vector<double>& denominator) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < numerator.size() && i < denominator.size(); ++i)
        ratios.push_back(numerator[i] / denominator[i]);
    return median(ratios);
}

}  // namespace bench
