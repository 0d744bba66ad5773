#pragma once
// The operating-system service table (counting, thread names, time) for every
// case of a test program: a program gets it by including this header (in a
// test file or in a support file it links); it is installed once, in a layer's
// program only for the entries whose sources or support include it.
#include <gtest/gtest.h>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "support/testentry.h"

namespace testsupport {

class ServiceTable : public ::testing::Environment {
public:
    void SetUp() override {
        if (entryUses("servicetable")) OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    }
    void TearDown() override {
        if (entryUses("servicetable")) OSSI::IOSServiceMGR::deleteInstance();
    }
};

inline ::testing::Environment* const kServiceTable = ::testing::AddGlobalTestEnvironment(new ServiceTable);

}  // namespace testsupport
