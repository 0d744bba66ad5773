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
                  "stitch 90 90 90Placed\n"
                  "pattern Placed " +
                      pattern +
                      "\n"
                      "segment SEW_SEGMENT_REPEAT_COUNT=1 " +
                      references +
                      "\n"
                      "-2.0 0\n2.0 1.0\n-2.0 1.0\n2.0 0\n");
        stdfs::create_directories(dir.file("generated"));
        stdfs::create_directories(dir.file("practical"));
        const std::string command = std::string("'") + TQX_GENSTITCHDATA + "' '" + dir.file("stitch.txt") + "' -- '" +
                                    dir.file("generated") + "' '" + dir.file("practical") + "' 2>'" +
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

}  // namespace
