#include <gtest/gtest.h>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace {

// The service table that counts, names threads and times for every case.
class ServiceTable : public ::testing::Environment {
public:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR()); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

const auto* const kServiceTable = ::testing::AddGlobalTestEnvironment(new ServiceTable);

}  // namespace
