/*
 * Checks the static table of 684 parameters from three sides: by id, by name and by position in
 * name order. Unknown ids, names and positions get fixed answers, namely "UNDEF", type 0, flags 15
 * or -1. The two search functions underneath are also run on small tables built in the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "pari/cparaminfo.h"
#include "support/servicetable.h"

namespace pari_tests {

using PARI::CParamInfo;

TEST(ParamInfo, LookupById) {
    EXPECT_STREQ(CParamInfo::getName(1), "SEW_MAX_SPEED");
    EXPECT_STREQ(CParamInfo::getName(684), "TQX_SOC_RT_IP");
    EXPECT_STREQ(CParamInfo::getName(74), "TQX_DISPLAY_CONTRAST");
    // 0 and 685 are the direct neighbours of the valid ids 1 to 684; the other two would be
    // negative as signed 16-bit numbers.
    for (uint16_t id : {uint16_t{0}, uint16_t{685}, uint16_t{0x8000}, uint16_t{0xFFFF}}) {
        EXPECT_STREQ(CParamInfo::getName(id), "UNDEF") << id;
        EXPECT_EQ(CParamInfo::getType(id), 0u) << id;
        EXPECT_EQ(CParamInfo::getFlags(id), 15u) << id;
        EXPECT_FALSE(CParamInfo::exists(id)) << id;
    }
    EXPECT_EQ(CParamInfo::getType(1), 2u);
    EXPECT_EQ(CParamInfo::getFlags(1), 0x0Bu);
    EXPECT_TRUE(CParamInfo::exists(684));
    EXPECT_EQ(CParamInfo::getType(44), 8u);
    // 91 is 0x5B, so id 15 carries both 0x40 and 0x01, the pair RoundTripForEveryId looks at.
    EXPECT_EQ(CParamInfo::getFlags(15), 91u);
    EXPECT_EQ(CParamInfo::getCount(), 684);
}

TEST(ParamInfo, LookupByName) {
    EXPECT_EQ(CParamInfo::getId("SEW_MAX_SPEED"), 1);
    EXPECT_EQ(CParamInfo::getId("TQX_SOC_RT_IP"), 684);
    // Only an exact match counts: other case, a longer text or a shortened name gives -1.
    EXPECT_EQ(CParamInfo::getId("sew_max_speed"), -1);
    EXPECT_EQ(CParamInfo::getId(""), -1);
    EXPECT_EQ(CParamInfo::getId("SEW_MAX_SPEED::USER"), -1);
    EXPECT_EQ(CParamInfo::getId("SEW_MAX_SPEE"), -1);
    EXPECT_EQ(CParamInfo::getId(nullptr), -1);
}

TEST(ParamInfo, IndexIsNameOrderAndCoversEveryIdOnce) {
    EXPECT_STREQ(CParamInfo::getNameOfIndex(0), "DQP_APPLICATIONVERSION");
    EXPECT_EQ(CParamInfo::getId(CParamInfo::getNameOfIndex(0)), 445);
    EXPECT_STREQ(CParamInfo::getNameOfIndex(683), "TR_UTO_WARNING_MIN");
    EXPECT_EQ(CParamInfo::getId(CParamInfo::getNameOfIndex(683)), 416);
    EXPECT_STREQ(CParamInfo::getNameOfIndex(684), "UNDEF");
    EXPECT_STREQ(CParamInfo::getNameOfIndex(-1), "UNDEF");

    std::set<int> seen;
    for (int16_t i = 0; i < CParamInfo::getCount(); ++i) {
        const char* name = CParamInfo::getNameOfIndex(i);
        if (i > 0) {
            // Strictly less also rules out two equal names side by side.
            EXPECT_LT(std::strcmp(CParamInfo::getNameOfIndex(i - 1), name), 0) << i;
        }
        seen.insert(CParamInfo::getId(name));
    }
    // 684 different ids between 1 and 684 leave no gap. A failed name lookup would put -1 in front
    // as the smallest.
    EXPECT_EQ(seen.size(), 684u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 684);
}

TEST(ParamInfo, RoundTripForEveryId) {
    int eepromWithoutSaved = 0;
    for (uint16_t id = 1; id <= 684; ++id) {
        ASSERT_TRUE(CParamInfo::exists(id)) << id;
        EXPECT_EQ(CParamInfo::getId(CParamInfo::getName(id)), id);
        const uint32_t flags = CParamInfo::getFlags(id);
        // Flag 0x40 must not occur without 0x01; the counter gathers violations over the whole
        // table.
        if ((flags & 0x40) && !(flags & 0x01)) ++eepromWithoutSaved;
        EXPECT_GE(CParamInfo::getType(id), 1u);
        EXPECT_LE(CParamInfo::getType(id), 8u);
    }
    EXPECT_EQ(eepromWithoutSaved, 0);
}

TEST(ParamInfo, SearchesOnOwnTables) {
    const CParamInfo::CIdIndexEntry ids[] = {{-5, 0}, {3, 1}, {9, 2}};
    EXPECT_EQ(CParamInfo::findIndexOfId(ids, -5, 3), 0);
    EXPECT_EQ(CParamInfo::findIndexOfId(ids, 9, 3), 2);
    EXPECT_EQ(CParamInfo::findIndexOfId(ids, 4, 3), -1);
    // The last argument is the number of rows to search, so 0 finds nothing although the array
    // holds id 3.
    EXPECT_EQ(CParamInfo::findIndexOfId(ids, 3, 0), -1);  // empty table
    const CParamInfo::CEntry names[] = {CParamInfo::CEntry("AB", 1, 1, 0), CParamInfo::CEntry("ABC", 1, 2, 0),
                                        CParamInfo::CEntry("B", 1, 3, 0)};
    EXPECT_EQ(CParamInfo::findIndexOfName(names, "ABC", 3), 1);
    // "A" only begins two of the names and "C" sorts behind the last row.
    EXPECT_EQ(CParamInfo::findIndexOfName(names, "A", 3), -1);
    EXPECT_EQ(CParamInfo::findIndexOfName(names, "C", 3), -1);
}

TEST(ParamInfoDeath, SearchCountLimitIsFatal) {
    const CParamInfo::CIdIndexEntry ids[] = {{1, 0}};
    // The single row does hold id 1, yet this count must end the process instead of giving 0.
    EXPECT_DEATH(CParamInfo::findIndexOfId(ids, 1, 0xEFFF), "");
}

}  // namespace pari_tests
