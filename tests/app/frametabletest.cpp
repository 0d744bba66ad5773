// The frame's table as genframetable reads it: the faults that stop the build, each with its file
// and line, and the header it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frametable.h"

namespace {

const std::string kMarks =
    "# key,x,y,left,top,right,bottom,label\n"
    "keys,20,20,0,0,199,99,\"keys, and \"\"lamps\"\"\"\n"
    "far,425,462,400,400,450,450,far away\n";

std::vector<std::string> faultsOf(const std::string& controls) {
    frametable::Table table;
    return frametable::read(controls, "controls.csv", kMarks, "marks.csv", table);
}

// A control of the kind key at x, y (40 x 20), named name, standing over over.
std::string key(const std::string& name, int x, int y, const std::string& over = "", const std::string& mark = "keys") {
    return name + ",key," + std::to_string(x) + "," + std::to_string(y) + ",40,20,5,,,,," + mark + "," + over + ",\n";
}

TEST(FrameTable, AControlOverAnotherStopsTheBuildUnlessItNamesThatOne) {
    struct Case {
        const char* what;
        std::string controls;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"side by side", key("a", 10, 10) + key("b", 50, 10) + key("c", 10, 30), {}},
        {"one column over",
         key("a", 10, 10) + key("b", 49, 10),
         {"controls.csv:2: b lies over a (controls.csv:1): move it, or name a in its over column if it stands over "
          "it"}},
        {"one row over",
         "# a comment\n" + key("a", 10, 10) + key("b", 10, 29),
         {"controls.csv:3: b lies over a (controls.csv:2): move it, or name a in its over column if it stands over "
          "it"}},
        {"named as standing over", key("a", 10, 10) + key("lamp", 10, 10, "a") + key("b", 20, 15, "a lamp"), {}},
        {"named but not met",
         key("a", 10, 10) + key("b", 100, 10, "a"),
         {"controls.csv:2: b stands over 'a', which it does not meet"}},
        {"named after it",
         key("a", 10, 10, "b") + key("b", 100, 10),
         {"controls.csv:1: a stands over 'b', which is no control before it"}},
        // The module card's switches lie in the deck, placed from its corner, and meet only each other.
        {"in the card",
         "d,deck,100,40,90,50,,,,,,keys,,\nm,module,10,10,40,20,Module,,,,,keys,,\nh,hoop,49,10,40,20,Hoop,5,,,,keys,,"
         "\n",
         {"controls.csv:3: h lies over m (controls.csv:2): move it, or name m in its over column if it stands over "
          "it"}},
    };
    for (const Case& c : cases) EXPECT_EQ(faultsOf(c.controls), c.faults) << c.what;
}

TEST(FrameTable, AFaultyRowIsGivenWithItsLine) {
    struct Case {
        std::string row;
        std::string fault;
    };
    const Case cases[] = {
        {key("a", 10, 10, "", "none"), "controls.csv:1: no mark 'none'"},
        {key("a", 10, 10, "", "far"), "controls.csv:1: a lies outside its mark 'far'"},
        {"a,lamp,10,10,40,20,5,,,,,keys,,\n", "controls.csv:1: unknown kind 'lamp'"},
        {"a,key,10,10,0,20,5,,,,,keys,,\n",
         "controls.csv:1: the place is x,y,width,height in whole numbers, the size above 0"},
        {"a,key,10,1O,40,20,5,,,,,keys,,\n",
         "controls.csv:1: the place is x,y,width,height in whole numbers, the size above 0"},
        {"a,key,10,10,40,20,5,,,,,keys,\n",
         "controls.csv:1: 14 fields expected: name,kind,x,y,width,height,what,value,face,help,sets,mark,over,mm"},
        {"a,hoop,10,10,40,20,Hoop,5,,,,keys,,\n",
         "controls.csv:1: a hoop lies in the module card: it follows the card deck's row"},
        {"d,deck,0,0,400,200,,,,,,keys,,\nm,module,10,10,40,20,Module,,,,,keys,,\nh,hoop,60,10,40,20,Hoop,5,,,,keys,,"
         "10x\n",
         "controls.csv:3: the size in mm is WIDTHxHEIGHT: '10x'"},
        {"d,deck,0,0,400,200,,,,,,keys,,\nh,hoop,10,10,40,20,Hoop,5,,,,keys,,\n",
         "controls.csv:2: a hoop follows the module's switch, which its detection watches"},
        {"a,knob,10,10,40,20,1,+5x,,,,keys,,\n", "controls.csv:1: the value '+5x' is no number"},
        {"a,switch,10,10,40,20,Item,,a,,Other,keys,,\n", "controls.csv:1: sets is ITEM=VALUE: 'Other'"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultsOf(c.row), std::vector<std::string>{c.fault}) << c.row;
    EXPECT_EQ(faultsOf(key("a", 10, 10) + key("a", 100, 10)),
              std::vector<std::string>{"controls.csv:2: a control needs a name of its own: 'a'"});
    frametable::Table table;
    EXPECT_EQ(
        frametable::read("", "controls.csv", kMarks + "keys,1,1,1,1,2,2,again\nx,1,1,1,1,2\n", "marks.csv", table),
        (std::vector<std::string>{"marks.csv:4: a mark needs a key of its own: 'keys'",
                                  "marks.csv:5: eight fields expected: key,x,y,left,top,right,bottom,label"}));
}

// The README's picture keeps its marks apart: a rectangle meeting another's, a disc on another disc
// or on another mark's rectangle stops the build; a disc inside its own rectangle does not. A disc
// lies in the window and off its own rectangle's red line (2 columns inside its edges); one off its
// rectangle stands by one of its sides, at most 8 rows or columns from it.
TEST(FrameTable, MarksThatMeetStopTheBuild) {
    const std::string kOffItsRectangle =
        "marks.csv:1: the mark 'a' has its disc off a corner of its rectangle or far from it: set it by one of its "
        "sides";
    struct Case {
        const char* marks;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a,50,50,0,0,99,99,\nb,150,150,100,100,199,199,\n", {}},
        {"a,50,50,0,0,99,99,\nb,150,150,99,99,199,199,\n", {"marks.csv:2: the mark 'b' meets the rectangle of 'a'"}},
        {"a,50,50,0,0,99,99,\nb,110,50,129,0,229,99,\n",
         {"marks.csv:2: the mark 'b' has its disc on the rectangle of 'a'"}},
        {"a,50,50,0,0,99,99,\nb,111,50,130,0,229,99,\n", {}},
        {"a,50,5,0,20,99,99,\n", {"marks.csv:1: the mark 'a' has its disc out of the window"}},
        {"a,1113,50,1000,0,1099,99,\n", {"marks.csv:1: the mark 'a' has its disc out of the window"}},
        {"a,1112,723,1090,600,1123,709,\n", {}},
        {"a,50,50,0,0,99,55,\n", {"marks.csv:1: the mark 'a' has its disc on its own rectangle's line"}},
        {"a,50,50,0,0,99,63,\n", {"marks.csv:1: the mark 'a' has its disc on its own rectangle's line"}},
        {"a,50,50,0,0,99,64,\n", {}},
        {"a,50,50,0,0,99,38,\n", {}},
        {"a,115,50,0,0,99,99,\nb,135,50,150,0,249,99,\n",
         {"marks.csv:2: the mark 'b' has its disc on the disc of 'a'"}},
        // A disc off its rectangle stands by one of its sides, not off a corner nor far away.
        {"a,110,110,0,0,99,99,\n", {kOffItsRectangle}},
        {"a,50,118,0,0,99,99,\n", {}},
        {"a,50,119,0,0,99,99,\n", {kOffItsRectangle}},
    };
    for (const Case& c : cases) {
        frametable::Table table;
        EXPECT_EQ(frametable::read("", "controls.csv", c.marks, "marks.csv", table), c.faults) << c.marks;
    }
}

// The header keeps the texts as written (a quoted comma and quotes), names a control's mark by its
// index and a kind by its enumerator, and splits what a switch sets.
TEST(FrameTable, TheHeaderHoldsTheRowsAsWritten) {
    frametable::Table table;
    ASSERT_TRUE(frametable::read("feed,switch,400,400,100,40,UpperFeedYSwitch,,upper feed,t013,Foot=7,far,,\n"
                                 "k,side-key,300,0,40,20,507,-0.5,,,,,,\n",
                                 "controls.csv", kMarks, "marks.csv", table)
                    .empty());
    const std::string header = frametable::header(table);
    for (const char* row :
         {"{20, 20, 0, 0, 199, 99, \"keys, and \\\"lamps\\\"\"},",
          "{\"feed\", Kind::kSwitch, 400, 400, 100, 40, \"UpperFeedYSwitch\", 0, 0.0f, \"upper feed\", "
          "\"t013\", \"Foot\", 7.0f, 1, 0, 0},",
          "{\"k\", Kind::kSideKey, 300, 0, 40, 20, \"507\", 507, -0.5f, \"\", \"\", \"\", 0.0f, -1, 0, 0},"})
        EXPECT_NE(header.find(row), std::string::npos) << row << "\n" << header;
}

}  // namespace
