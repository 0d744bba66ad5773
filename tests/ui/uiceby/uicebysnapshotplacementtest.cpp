/*
 * Checks how the embroidery snapshot is kept on disk as a pair: stitch data in ebysnapshot.dat and
 * its placement in ebysnapshot.xml. The fixture gives each test a fresh folder, and the tests look
 * at the files directly as well as through the design class, so the format is checked apart from
 * the reader. Placement is first written and read alone, then fed with bad content, and last
 * written together with the data through a callback that receives the path to write. The pair
 * counts as one unit: after a failure on either side neither file may remain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "seri/ctextfileoutput.h"
#include "seri/textfilemode.h"
#include "support/fileaccess.h"
#include "support/tempdir.h"
#include "uiceby/cuicebycombineddesign.h"

namespace uiceby_tests {

using Placement = UICEby::CUICEbyCombinedDesign::CSnapshotPlacement;
using UICEby::CUICEbyCombinedDesign;

// A working folder of its own, published as the file access facade.
class SnapshotPlacementTest : public testing::Test {
protected:
    void SetUp() override {
        // AppData lies beside the working folder tqx, not inside it, and has to exist before files
        // are written there.
        std::filesystem::create_directories(dir_.path() + "/AppData");
        previous_ = testsupport::enterFileAccess(dir_.path() + "/tqx");
    }
    void TearDown() override { testsupport::leaveFileAccess(previous_); }
    std::string read(const std::string& name) const { return dir_.read("AppData/" + name); }
    void write(const std::string& name, const std::string& content) const { dir_.write("AppData/" + name, content); }

    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(SnapshotPlacementTest, TheFiveValuesGoThereAndBack) {
    const Placement saved{2, -1234, 567, 1};
    // Written under the constant but read below under the literal name, which also pins the
    // constant's value.
    ASSERT_TRUE(CUICEbyCombinedDesign::writeSnapshotPlacement(CUICEbyCombinedDesign::kSnapshotPlacementFile, saved));
    const std::string text = read("ebysnapshot.xml");
    std::vector<std::string> values;
    // Collects the text between each pair of e tags; the 3 added below is the length of the
    // opening tag.
    for (size_t at = text.find("<e>"); at != std::string::npos; at = text.find("<e>", at + 1)) {
        const size_t end = text.find("</e>", at);
        // Stops here if a closing tag is missing, since the length computed from npos would
        // swallow the rest of the text.
        ASSERT_NE(end, std::string::npos) << text;
        std::string value = text.substr(at + 3, end - at - 3);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        values.push_back(value);
    }
    // Five values from four fields: the leading 3 is the format version, followed by hoop, x, y
    // and basting.
    EXPECT_EQ(values, (std::vector<std::string>{"3", "2", "-1234", "567", "1"})) << text;

    Placement restored;
    ASSERT_TRUE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", restored));
    EXPECT_EQ(restored.hoop, 2);
    EXPECT_EQ(restored.x, -1234);
    EXPECT_EQ(restored.y, 567);
    EXPECT_EQ(restored.basting, 1);

    // -1 is a valid hoop and the lowest one accepted; -2 is refused in the next test. The target
    // still holds hoop 2 from before, so -1 can only come from the file.
    const Placement none{-1, 0, 0, 0};
    ASSERT_TRUE(CUICEbyCombinedDesign::writeSnapshotPlacement("ebysnapshot.xml", none));
    ASSERT_TRUE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", restored));
    EXPECT_EQ(restored.hoop, -1);
}

// Another version, a hoop that does not exist, a file cut short or none: unreadable, nothing taken.
TEST_F(SnapshotPlacementTest, BadPlacementFilesAreRefused) {
    // The first ten bytes are the root line with its line end, eight bytes, plus the start of an e
    // tag, so the cut case ends inside a tag.
    const std::string good = "<root>\r\n<e>3</e>\r\n<e>5</e>\r\n<e>10</e>\r\n<e>20</e>\r\n<e>2</e>\r\n</root>\r\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"version 1", "<root>\r\n<e>1</e>\r\n<e>2</e>\r\n<e>10</e>\r\n<e>20</e>\r\n<e>0</e>\r\n</root>\r\n"},
        {"hoop 9", "<root>\r\n<e>3</e>\r\n<e>9</e>\r\n<e>10</e>\r\n<e>20</e>\r\n<e>0</e>\r\n</root>\r\n"},
        {"hoop -2", "<root>\r\n<e>3</e>\r\n<e>-2</e>\r\n<e>10</e>\r\n<e>20</e>\r\n<e>0</e>\r\n</root>\r\n"},
        {"cut after 10 bytes", good.substr(0, 10)},
        {"empty", ""},
    };
    for (const auto& [name, content] : cases) {
        write("ebysnapshot.xml", content);
        // These values differ from those in the files: had the version 1 file been taken over,
        // hoop would be 2 and x 10.
        Placement placement{4, 1, 2, 1};
        EXPECT_FALSE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", placement)) << name;
        EXPECT_EQ(placement.hoop, 4) << name;
        EXPECT_EQ(placement.x, 1) << name;
    }
    // The uncut text is accepted, so the refusals above come from the altered parts and not from
    // the layout.
    write("ebysnapshot.xml", good);
    Placement placement;
    EXPECT_TRUE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", placement));
    EXPECT_EQ(placement.hoop, 5);
    EXPECT_FALSE(CUICEbyCombinedDesign::readSnapshotPlacement("nothere.xml", placement));
}

// True for a folder as well as a file.
bool exists(const testsupport::TempDir& dir, const std::string& name) {
    return std::filesystem::exists(dir.path() + "/AppData/" + name);
}

// Both files replace the old pair only when both were written; a failure leaves no snapshot at all.
TEST_F(SnapshotPlacementTest, TheSnapshotPairIsWrittenWholeOrNotAtAll) {
    // Makes a writer for the given content. The inner function captures the text by copy, so it
    // doesn't depend on the temporary string passed in.
    const auto writeData = [](const std::string& content) {
        return [content](const std::string& path) {
            SERI::CTextFileOutput output(path, SERI::kFileModeBinary);
            output.writeBytes(content.data(), static_cast<int32_t>(content.size()));
            output.flush();
            // Asked after the flush, so the result is taken once the bytes were pushed out. The
            // output object is destroyed on return, before the caller goes on with the file.
            return output.isGood();
        };
    };
    ASSERT_TRUE(CUICEbyCombinedDesign::writeSnapshotFiles(writeData("old"), Placement{1, 0, 0, 0}));
    EXPECT_EQ(read("ebysnapshot.dat"), "old");
    // Hoop changes from 1 to 3 along with the text, so a half-replaced pair would show.
    ASSERT_TRUE(CUICEbyCombinedDesign::writeSnapshotFiles(writeData("new"), Placement{3, 0, 0, 0}));
    EXPECT_EQ(read("ebysnapshot.dat"), "new");
    Placement placement;
    ASSERT_TRUE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", placement));
    EXPECT_EQ(placement.hoop, 3);
    // A successful write leaves no temporary names behind.
    EXPECT_FALSE(exists(dir_, "ebysnapshot.dat.tmp"));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.xml.tmp"));

    // The stitch file fails: the old pair goes too.
    EXPECT_FALSE(CUICEbyCombinedDesign::writeSnapshotFiles([](const std::string&) { return false; }, placement));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.dat"));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.xml"));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.dat.tmp"));

    // The placement file cannot be created (a folder stands in its way).
    ASSERT_TRUE(CUICEbyCombinedDesign::writeSnapshotFiles(writeData("old"), Placement{1, 0, 0, 0}));
    // The folder holds a child, so a plain remove of the temporary name cannot clear it away.
    std::filesystem::create_directories(dir_.path() + "/AppData/ebysnapshot.xml.tmp/x");
    // Here the data writer succeeds and the placement fails, so the finished temporary data file
    // has to be removed too.
    EXPECT_FALSE(CUICEbyCombinedDesign::writeSnapshotFiles(writeData("new"), Placement{2, 0, 0, 0}));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.dat"));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.xml"));
    EXPECT_FALSE(exists(dir_, "ebysnapshot.dat.tmp"));
    EXPECT_FALSE(CUICEbyCombinedDesign::readSnapshotPlacement("ebysnapshot.xml", placement));
}

}  // namespace uiceby_tests
