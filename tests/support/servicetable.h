#pragma once
// The operating-system service table (counting, thread names, time) for every
// case of a test program: a program gets it by including this header (in a
// test file or in a support file it links); it is installed once.
#include <gtest/gtest.h>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace testsupport {

class ServiceTable : public ::testing::Environment {
public:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR()); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

inline ::testing::Environment* const kServiceTable = ::testing::AddGlobalTestEnvironment(new ServiceTable);

}  // namespace testsupport
