#pragma once
// The main of a benchmark program that prints a report of its own after its
// benchmarks.
#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks the arguments name, then report; 1 for an argument the
// benchmark library does not know.
template <typename Report>
int runBenchmarksThen(int argc, char** argv, Report report) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    report();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
