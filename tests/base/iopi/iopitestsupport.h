#pragma once
// The package's classes registered once per test program.
#include "iopi/iopiregistration.h"

namespace iopi_tests {

namespace iopitest {

inline void registerOnce() {
    static const bool registered = (IOPI::registerCreators(), true);
    (void)registered;
}

}  // namespace iopitest

}  // namespace iopi_tests
