// Installs the service table once for the whole test program: reference
// counts and block pools go through it.
#include <gtest/gtest.h>

#include "osswin32/cosservicemgr.h"

namespace {

class ServiceEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    }
};

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new ServiceEnvironment);

}  // namespace
