/*
 * Installs the operating-system service manager before the program's first test and deletes it
 * after the last, through a global environment that gtest owns.
 */
#include "support/servicetable.h"

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace testsupport {

namespace {

class ServiceTable : public ::testing::Environment {
public:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR()); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

}  // namespace

::testing::Environment* addServiceTable() { return ::testing::AddGlobalTestEnvironment(new ServiceTable); }

}  // namespace testsupport
