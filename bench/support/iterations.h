#pragma once
// A benchmark's fixed count of iterations (or rounds), or one when TQX_BENCH_ONCE is set: scripts/test runs
// every benchmark once that way, so that a broken one fails the run.
#include <cstdint>
#include <cstdlib>

namespace bench {

inline int64_t iterations(int64_t count) {
    static const bool once = std::getenv("TQX_BENCH_ONCE") != nullptr;
    return once ? 1 : count;
}

}  // namespace bench
