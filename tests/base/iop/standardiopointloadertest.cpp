/*
 * Walks the single loader instance through its life: absent at first, present with an empty point
 * list once created, absent again after deletion. Deleting it while absent or creating it twice
 * must end the process.
 */
#include <gtest/gtest.h>

#include "iop/cstandardiopointloader.h"

namespace iop_tests {

using IOP::CStandardIOPointLoader;

TEST(CStandardIOPointLoaderTest, ExistsBetweenCreateAndDeleteWithAnEmptyList) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(CStandardIOPointLoader::getInstance(), nullptr);
    EXPECT_DEATH(CStandardIOPointLoader::deleteInstance(), "");
    CStandardIOPointLoader::createInstance();
    ASSERT_NE(CStandardIOPointLoader::getInstance(), nullptr);
    EXPECT_TRUE(CStandardIOPointLoader::getInstance()->getPoints().empty());
    EXPECT_DEATH(CStandardIOPointLoader::createInstance(), "");
    CStandardIOPointLoader::deleteInstance();
    EXPECT_EQ(CStandardIOPointLoader::getInstance(), nullptr);
}

}  // namespace iop_tests
