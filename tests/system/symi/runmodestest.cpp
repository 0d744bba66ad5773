#include <gtest/gtest.h>

#include "symi/csystemmodefilter.h"
#include "symi/erunmodes.h"

namespace symi_tests {

using namespace SYMI;

TEST(RunModesTest, NamesAndModeText) {
    EXPECT_STREQ(getRunModeName(0), "Sewing");
    EXPECT_STREQ(getRunModeName(7), "Mollvane");
    EXPECT_STREQ(getRunModeName(9), "LAST_RUNMODE");
    EXPECT_STREQ(getRunModeName(10), "");
    EXPECT_STREQ(getRunModeName(-1), "");
    EXPECT_STREQ(getSubModeName(0), "Default");
    EXPECT_STREQ(getSubModeName(132), "UserEmbroidery");
    EXPECT_STREQ(getSubModeName(162), "OilHook");
    EXPECT_STREQ(getSubModeName(163), "LAST_SUBMODE");
    EXPECT_EQ(getSystemModeName(0, 0), "Sewing");
    EXPECT_EQ(getSystemModeName(1, 132), "Embroidery::UserEmbroidery");
    EXPECT_EQ(getSystemModeName(2, 14), "Service::InfoVersions");
}

TEST(RunModesTest, EveryNameFindsItsOwnNumber) {
    for (int32_t i = 0; i < kRunModeCount; ++i) EXPECT_EQ(findRunMode(getRunModeName(i)), i);
    for (int32_t i = 0; i < kSubModeCount; ++i) EXPECT_EQ(findSubMode(getSubModeName(i)), i);
    EXPECT_EQ(findSubMode("LAST_SUBMODE", LAST_SUBMODE - 1), -1);
    EXPECT_EQ(findRunMode("LAST_RUNMODE", RM_SERGER), -1);
    EXPECT_EQ(findRunMode("sewing"), -1);  // case matters
}

TEST(CSystemModeFilterTest, ParsesRunModeLists) {
    CSystemModeFilter filter;
    EXPECT_TRUE(filter.parseRunModes("  Sewing ,  Service  "));
    EXPECT_TRUE(filter.containsRunMode(0));
    EXPECT_TRUE(filter.containsRunMode(2));
    EXPECT_FALSE(filter.containsRunMode(1));

    EXPECT_TRUE(filter.parseRunModes("*"));
    EXPECT_TRUE(filter.containsRunMode(8));
    EXPECT_TRUE(filter.parseRunModes(""));
    EXPECT_TRUE(filter.containsRunMode(5));

    EXPECT_FALSE(filter.parseRunModes("sewing"));  // traced and skipped
    EXPECT_FALSE(filter.containsRunMode(0));

    EXPECT_TRUE(filter.parseRunModes("LAST_RUNMODE"));
    EXPECT_TRUE(filter.containsRunMode(9));
}

TEST(CSystemModeFilterTest, ParsesSubModeListsWithEndMarker) {
    CSystemModeFilter filter;
    EXPECT_TRUE(filter.parseSubModes("LAST_SUBMODE, Idle, NoSuchMode"));
    EXPECT_TRUE(filter.containsSubMode(163));
    EXPECT_TRUE(filter.containsSubMode(1));
    EXPECT_FALSE(filter.containsSubMode(0));
    EXPECT_FALSE(filter.parseSubModes("x,y"));
    EXPECT_FALSE(filter.containsSubMode(1));
}

}  // namespace symi_tests
