#pragma once
// A script's client in tests: counts how its runs end.
#include <atomic>

#include "cmdi/ccmdexecuter.h"

namespace testsupport {

struct ScriptOutcome : CMDI::CCmdExecuter::ICmdExecuterCB {
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

}  // namespace testsupport
