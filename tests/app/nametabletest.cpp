// The tables of named numbers as gennametable reads them: the faults that stop the build, each with
// its file and line, and the header the sources include.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nametable.h"
#include "paramcatalog.h"

namespace app_tests {

namespace {

TEST(NameTable, AFaultyRowIsGivenWithItsLine) {
    struct Case {
        const char* what;
        std::string row;
        std::string fault;
    };
    const Case cases[] = {
        {"no number", "x,StopReason.Trim,a trim", "t.csv:3: \"x\" is no number from 0"},
        {"a negative number", "-1,StopReason.Trim,a trim", "t.csv:3: \"-1\" is no number from 0"},
        {"no name", "8,,a trim", "t.csv:3: \"\" is no name (letters and digits, parts joined by \".\")"},
        {"a name with a space", "8,Stop Reason,a trim",
         "t.csv:3: \"Stop Reason\" is no name (letters and digits, parts joined by \".\")"},
        {"an empty part", "8,StopReason.,a trim",
         "t.csv:3: \"StopReason.\" is no name (letters and digits, parts joined by \".\")"},
        {"a number named twice", "0,StopReason.Trim,a trim", "t.csv:3: 0 is named twice"},
        {"a name given twice", "8,StopReason.EndOfLayer,again", "t.csv:3: StopReason.EndOfLayer is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<nametable::Row> rows;
        EXPECT_EQ(nametable::read("value,name,meaning\n0,StopReason.EndOfLayer,the end of a layer\n" + c.row + "\n",
                                  "t.csv", rows),
                  std::vector<std::string>{c.fault});
    }
    std::vector<nametable::Row> rows;
    EXPECT_EQ(nametable::read("value,name\n", "t.csv", rows), std::vector<std::string>{"t.csv:1: no row"});
}

TEST(NameTable, TheHeaderNamesEachRowAsWritten) {
    std::vector<nametable::Row> rows;
    ASSERT_EQ(nametable::read("value,name,meaning\r\n5,StopReason.OutOfHoop,outside the hoop\r\n\r\n9,Plain\r\n",
                              "t.csv", rows),
              std::vector<std::string>{});
    EXPECT_EQ(nametable::header(rows, "data/t.csv", "EBYI", "StopReason"),
              "#pragma once\n"
              "// Generated from data/t.csv by tools/nametable: do not edit.\n"
              "#include <cstdint>\n\n"
              "namespace EBYI {\n\n"
              "enum EStopReason : int32_t {\n"
              "    eOutOfHoop = 5,  // outside the hoop\n"
              "    ePlain = 9,\n"
              "};\n\n"
              "struct CStopReasonName {\n"
              "    const char* name;  // as the program reads it\n"
              "    EStopReason value;\n"
              "};\n\n"
              "inline constexpr CStopReasonName kStopReasonNames[] = {\n"
              "    {\"StopReason.OutOfHoop\", eOutOfHoop},\n"
              "    {\"Plain\", ePlain},\n"
              "};\n\n"
              "}  // namespace EBYI\n");
}

// The catalogue's faults come in the same form: a row's at its line, a total's at the heading.
TEST(ParamCatalog, AFaultyRowIsGivenWithItsLine) {
    std::vector<paramcatalog::Row> rows;
    const std::vector<std::string> faults =
        paramcatalog::read("id,name,type,flags\n1,SEW_MAX_SPEED,2,0\n2,sew speed,2,0\n3,X,2\n", "c.csv", rows);
    ASSERT_GE(faults.size(), 3U);
    EXPECT_EQ(faults[0], "c.csv:3: bad name sew speed");
    EXPECT_EQ(faults[1], "c.csv:4: expected 4 columns");
    EXPECT_EQ(faults[2], "c.csv:1: expected 684 rows, got 2");
}

}  // namespace

}  // namespace app_tests
