// The stitch tool's references on a segment line: the sums it takes, and the refusals of sums it
// cannot make into a reference, each naming what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/tempdir.h"

namespace {

namespace stdfs = std::filesystem;

class StitchSources : public ::testing::Test {
protected:
    // Runs the tool on one stitch whose pattern carries the pattern properties and whose segment
    // line ends with the references; its exit code, its error text in `errors`.
    int make(const std::string& pattern, const std::string& references) {
        dir.write("stitch.txt",
                  "category Practical\n"
                  "stitch 90 90 90Placed Placed\n"
                  "pattern Placed " +
                      pattern +
                      "\n"
                      "segment SEW_SEGMENT_REPEAT_COUNT=1 " +
                      references +
                      "\n"
                      "-2.0 0\n2.0 1.0\n-2.0 1.0\n2.0 0\n");
        return run();
    }
    // Runs the tool on stitch.txt, with the words after its folders; its exit code.
    int run(const std::string& after = "") {
        stdfs::create_directories(dir.file("generated"));
        stdfs::create_directories(dir.file("practical"));
        const std::string command = std::string("'") + TQX_GENSTITCHDATA + "' '" + dir.file("stitch.txt") + "' -- '" +
                                    dir.file("generated") + "' '" + dir.file("practical") + "' " + after + " 2>'" +
                                    dir.file("errors.txt") + "'";
        const int status = std::system(command.c_str());
        errors = dir.read("errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testsupport::TempDir dir;
    std::string errors;
};

constexpr const char* kWidth = "SEW_PATTERN_CUTTING_SPACE_WIDTH=0.37[0,10]";

// Sums of numbers and of the pattern's properties, with and without factors, become the
// segment's offset and extent across and its extent along the feed; the segment placed across
// carries no scale or offset across of its own.
TEST_F(StitchSources, SumsOfNumbersAndPropertiesBecomeTheSegmentsReferences) {
    ASSERT_EQ(make(std::string(kWidth) + " SEW_PATTERN_CUTTING_SPACE_LENGTH=10.0[4,100]",
                   "RefOffX=-0.5*SEW_PATTERN_CUTTING_SPACE_WIDTH-2.0 RefExtX=SEW_PATTERN_CUTTING_SPACE_WIDTH+4 "
                   "RefExtY=-SEW_PATTERN_CUTTING_SPACE_LENGTH"),
              0)
        << errors;
    const std::string member = dir.read("practical/90_Placed.xml");
    for (const char* reference :
         {"<RefOffX v=\"SumOperation\">", "<RefExtX v=\"SumOperation\">", "<RefExtY v=\"NegativeOperation\">"})
        EXPECT_NE(member.find(reference), std::string::npos) << reference;
    // SEW_SEGMENT_SCALE_X and SEW_SEGMENT_OFFSET_X; the pattern keeps its own.
    EXPECT_EQ(member.find("<ID>9 </ID>"), std::string::npos);
    EXPECT_EQ(member.find("<ID>11 </ID>"), std::string::npos);
    EXPECT_NE(member.find("<ID>8 </ID>"), std::string::npos);
}

TEST_F(StitchSources, AReferenceTheToolCannotMakeIsRefusedWithWhatIsWrong) {
    const struct {
        const char* pattern;
        const char* references;
        const char* error;
    } cases[] = {
        {"", "RefOffX=SEW_PATTERN_CUTTING_SPACE_WIDTH RefExtX=2.0",
         "RefOffX names SEW_PATTERN_CUTTING_SPACE_WIDTH, which its pattern does not carry"},
        {kWidth, "RefOffX=1.0", "RefOffX and RefExtX come together"},
        {kWidth, "RefExtX=1.0", "RefOffX and RefExtX come together"},
        {kWidth, "RefOffX=1.0 RefExtX=2*SEW_NO_SUCH_WIDTH", "unknown parameter SEW_NO_SUCH_WIDTH"},
        {kWidth, "RefOffX=1.0+ RefExtX=2.0", "RefOffX=1.0+ has an empty term"},
        {kWidth, "RefOffX=half*SEW_PATTERN_CUTTING_SPACE_WIDTH RefExtX=2.0", "\"half\" is not a number"},
        {kWidth, "RefOffX= RefExtX=2.0", "RefOffX needs a value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(make(c.pattern, c.references), 1) << c.references;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.references << ": " << errors;
    }
}

// The offered check reads a screen's tree as the table generator does: a parameter that a
// template's argument, a model inside a model or a second file's template binds a widget to is
// offered as one written out is, and stops the build unless a stitch or the elsewhere list
// carries it.
TEST_F(StitchSources, TheOfferedCheckSeesTheParametersTheTreeBindsThroughTemplatesAndModels) {
    dir.write("stitch.txt",
              "category Practical\nstitch 90 90 90Plain Plain\npattern Plain\nsegment SEW_SEGMENT_REPEAT_COUNT=1\n0 "
              "0\n0 1\n");
    dir.write("templates.txt", "template far(n)\n  panel - 0 0 10 10 model=param($n) look=none\n");
    const struct {
        const char* rows;
        const char* elsewhere;
        const char* error;  // "" when the check passes
    } cases[] = {
        {"  use pair(617)\n", "", "a screen offers SEW_DISTORTION_X (617), which no stitch carries"},
        {"  use pair(617)\n", "SEW_DISTORTION_X the page no control opens\n", ""},
        {"  panel - 0 0 10 10 model=sum(param(1), param(SEW_DISTORTION_Y)) look=none\n", "",
         "a screen offers SEW_DISTORTION_Y (618), which no stitch carries"},
        {"  use far(617)\n", "", "a screen offers SEW_DISTORTION_X (617), which no stitch carries"},
        {"  use pair(617)\n", "SEW_DISTORTION_Y the page no control opens\n", "no screen offers SEW_DISTORTION_Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        dir.write("tree.txt", std::string("template pair(x)\n  valuebutton - 0 0 10 10 model=param($x) look=none\n"
                                          "panel root 0 0 800 480 look=none\n") +
                                  c.rows);
        dir.write("elsewhere.txt", c.elsewhere);
        const int code = run("--offered '" + dir.file("elsewhere.txt") + "' '" + dir.file("tree.txt") + "," +
                             dir.file("templates.txt") + "'");
        if (*c.error == '\0') {
            EXPECT_EQ(code, 0) << errors;
        } else {
            EXPECT_EQ(code, 1) << errors;
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        }
    }
}

// Every category's entries carry the pictures of their tiles and the names the tiles read, also a
// category the tool has not met before; one that says it is shown on no tile carries no picture
// and needs no name, and a tiled stitch without its name is refused.
TEST_F(StitchSources, EveryCategoryButAnUntiledOneGivesItsEntriesTheirTilesPicturesAndNames) {
    const struct {
        bool untiled;
        const char* label;
        int code;
    } cases[] = {{false, " Plain", 0}, {true, " Plain", 0}, {true, "", 0}, {false, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.untiled ? "untiled" : "tiled") + c.label);
        dir.write("stitch.txt", std::string("category Newcomer list 40") + (c.untiled ? " untiled" : "") +
                                    "\nstitch 990 990 01Plain" + c.label +
                                    "\npattern Plain\nsegment SEW_SEGMENT_REPEAT_COUNT=1\n0 0\n0 1\n");
        ASSERT_EQ(run(), c.code) << errors;
        if (c.code != 0) {
            EXPECT_NE(errors.find("stitch.txt:2: a tiled stitch names its tile"), std::string::npos) << errors;
            continue;
        }
        const std::string list = dir.read("generated/INTERN_SEW_STITCHES40.xml");
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.find("<ID>44 </ID>") != std::string::npos, !c.untiled) << list.substr(0, 2000);
        EXPECT_EQ(list.find("<ID>437 </ID>") != std::string::npos, *c.label != '\0') << list.substr(0, 2000);
    }
}

// A category's help page goes with each of its entries, as the help that their tiles give; a
// category without one gives its entries none.
TEST_F(StitchSources, ACategorysHelpPageGoesWithEachOfItsEntries) {
    for (const std::string help : {" help w0273", ""}) {
        SCOPED_TRACE(help);
        dir.write("stitch.txt",
                  "category Newcomer list 40" + help +
                      "\nstitch 990 990 01Plain Plain\npattern Plain\nsegment SEW_SEGMENT_REPEAT_COUNT=1\n"
                      "0 0\n0 1\nstitch 991 991 02Other Other\npattern Other\n"
                      "segment SEW_SEGMENT_REPEAT_COUNT=1\n0 0\n0 1\n");
        ASSERT_EQ(run(), 0) << errors;
        const std::string list = dir.read("generated/INTERN_SEW_STITCHES40.xml");
        ASSERT_FALSE(list.empty());
        size_t pages = 0;
        for (size_t at = list.find("<ID>346 </ID>"); at != std::string::npos; at = list.find("<ID>346 </ID>", at + 1))
            ++pages;
        EXPECT_EQ(pages, help.empty() ? 0u : 2u) << list.substr(0, 3000);
        EXPECT_EQ(list.find("w0273") != std::string::npos, !help.empty());
    }
}

}  // namespace
