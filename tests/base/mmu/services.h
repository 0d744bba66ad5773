#pragma once
// The pools and counts need the service table installed.
#include <gtest/gtest.h>

#include "osswin32/cosservicemgr.h"

inline void installServices() { static OSSWin32::COSServiceMGR service; }

class ServicesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        installServices();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};
