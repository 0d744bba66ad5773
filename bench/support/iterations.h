#pragma once
// A benchmark's fixed count of iterations (or rounds), or one when TQX_BENCH_ONCE is set: scripts/test runs
// every benchmark once that way, so that a broken one fails the run.
#include <cstdint>
#include <cstdlib>

namespace bench {

inline bool once() {
    static const bool set = std::getenv("TQX_BENCH_ONCE") != nullptr;
    return set;
}

inline int64_t iterations(int64_t count) { return once() ? 1 : count; }

// A workload's size (stitches, firings), a tenth of it when run once: the run only shows that the
// benchmark works.
inline int64_t workload(int64_t size) { return once() ? (size + 9) / 10 : size; }

}  // namespace bench
