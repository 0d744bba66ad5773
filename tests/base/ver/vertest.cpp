#include <gtest/gtest.h>

#include <list>
#include <string>

#include "support/textpattern.h"
#include "ver/cversioninfo.h"
#include "ver/textutilities.h"

namespace ver_tests {

using namespace VER;

TEST(CVersionInfoTest, FormatsShortAndLongText) {
    const CVersionInfo app = CVersionInfo::application();
    EXPECT_EQ(app.toString(), "EmulatorCorvane612_V34.24.20");
    const std::string longText = app.toLongString();
    // The date and time the library was compiled, which may be another day than this file's.
    EXPECT_TRUE(testsupport::TextPattern("EmulatorCorvane612_V34\\.24\\.20 Rev: 7228 [A-Z][a-z]{2} [ 1-3][0-9] "
                                         "[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9]")
                    .matchesWhole(longText))
        << longText;
    EXPECT_EQ(CVersionInfo("X", 0, 0, 0, 0).toString(), "X_V00.00.00");
    EXPECT_EQ(CVersionInfo("X", 3, 4, 5, 1).toString(), "X_V03.04.05");
}

TEST(CVersionInfoDeathTest, NumbersOfHundredOrMoreAreFatal) {
    EXPECT_DEATH(CVersionInfo("X", 1, 100, 0, 0), "Assertion failed");
    EXPECT_DEATH(CVersionInfo("X", 100, 0, 0, 0), "Assertion failed");
    EXPECT_DEATH(CVersionInfo("X", 0, 0, 100, 0), "Assertion failed");
}

TEST(CVersionInfoDeathTest, OverlongTextIsFatal) {
    EXPECT_DEATH(CVersionInfo(std::string(75, 'n'), 1, 2, 3, 0).toString(), "Assertion failed");
}

TEST(TextUtilitiesTest, EqualsIgnoreCase) {
    EXPECT_TRUE(equalsIgnoreCase("Sewing", "sEWING"));
    EXPECT_FALSE(equalsIgnoreCase("Sew", "Sewing"));
    EXPECT_FALSE(equalsIgnoreCase(nullptr, ""));
    EXPECT_FALSE(equalsIgnoreCase("", nullptr));
    EXPECT_TRUE(equalsIgnoreCase(nullptr, nullptr));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
}

TEST(TextUtilitiesTest, SplitString) {
    struct Case {
        const char* text;
        bool result;
        std::list<std::string> parts;
    };
    const Case cases[] = {
        {"a,b", true, {"a", "b"}}, {"a,b,", true, {"a", "b"}},      // no empty last part
        {",", false, {""}},                                         // one empty part
        {"abc", false, {"abc"}},                                    // no delimiter
        {"", false, {""}},         {"a,,b", true, {"a", "", "b"}},  // empty part between two delimiters
    };
    for (const Case& c : cases) {
        std::list<std::string> parts;
        EXPECT_EQ(splitString(c.text, ",", parts), c.result) << c.text;
        EXPECT_EQ(parts, c.parts) << c.text;
    }
    // Entries already in the list count for the answer.
    std::list<std::string> parts{"x"};
    EXPECT_TRUE(splitString("a,", ",", parts));
    EXPECT_EQ(parts, (std::list<std::string>{"x", "a"}));
}

TEST(TextUtilitiesTest, TrimPadAndLower) {
    std::string s = "  two words  ";
    trimString(s);
    EXPECT_EQ(s, "two words");
    s = "    ";
    trimString(s);
    EXPECT_EQ(s, "");
    s = "\tx\t";
    trimString(s);
    EXPECT_EQ(s, "\tx\t");
    EXPECT_EQ(padLeft("7", '0', 3), "007");
    EXPECT_EQ(padLeft("1234", '0', 3), "1234");
    EXPECT_EQ(padRight("ab", '.', 4), "ab..");
    s = "MiXeD 12";
    toLowerInPlace(s);
    EXPECT_EQ(s, "mixed 12");
}

}  // namespace ver_tests
