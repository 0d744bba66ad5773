/*
 * Installs, for the whole test program, a trace controller that ignores assertion reports, through
 * a global googletest environment that is set up before the first test runs.
 */
#include <gtest/gtest.h>

#include "osswin32/cosservicemgr.h"
#include "fatal/assertionfailed.h"
#include "tcsi/itracecontroller.h"

namespace {

// The operating-system service table that reference counts use.
OSSWin32::COSServiceMGR gService;

class ConsoleController : public TCSI::ITraceController {
public:
    void reportAssertion(uint32_t, const char*, int32_t) override {}
};

class TraceEnvironment : public testing::Environment {
public:
    void SetUp() override { setTraceController(&controller_); }

private:
    ConsoleController controller_;
};

// Googletest owns the registered environment and deletes it.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new TraceEnvironment);

}  // namespace
