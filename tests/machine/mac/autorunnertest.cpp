// The start-up file read through the file access facade in the XML environment format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mac/cmacautorunner.h"
#include "support/tempdir.h"

namespace mac_tests {

namespace {

class AutorunnerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a null buffer getcwd allocates the string itself, so TearDown has to free it. The
        // directory is restored there so that a change made during a test does not reach the next
        // one.
        saved_ = getcwd(nullptr, 0);
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override {
        // The factory goes before dir_, whose directory it was given, is destroyed with the
        // fixture.
        FSAI::IAbstractFactory::deleteInstance();
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    void write(const std::string& text) { dir_.write("AppData/PC_CARD/AppData/autorun.xml", text); }

    testsupport::TempDir dir_;
    char* saved_ = nullptr;
};

}  // namespace

TEST_F(AutorunnerFileTest, ReadsTheObjectFromTheFileWithAbsentNamesEmpty) {
    MAC::CMACAutorunner autorunner;
    EXPECT_FALSE(autorunner.load());  // no file

    write(
        "<?xml version=\"1.0\"?>\r\n<root>\r\n<AUTORUNNER ID=\"1\" VERSION=\"1\">\r\n"
        "<Script>demo.txt</Script>\r\n<submode>InfoVersions</submode>\r\n<MainMode>Service</MainMode>\r\n"
        "</AUTORUNNER>\r\n</root>\r\n");
    ASSERT_TRUE(autorunner.load());
    EXPECT_EQ(autorunner.getMainMode(), "Service");
    EXPECT_EQ(autorunner.getSubMode(), "InfoVersions");
    EXPECT_EQ(autorunner.getScript(), "demo.txt");
    // Starting from -1 shows that getModes() really writes both numbers: Service gives 2 and
    // InfoVersions gives 14.
    int32_t runMode = -1, subMode = -1;
    EXPECT_TRUE(autorunner.getModes(runMode, subMode));
    EXPECT_EQ(runMode, 2);
    EXPECT_EQ(subMode, 14);

    // A second read starts from empty names: nothing of the first file stays.
    write("<root><autorunner><MainMode>Setup</MainMode></autorunner></root>");
    // The same object is loaded again, this time with the element name in lower case, which is
    // accepted like the upper case one above.
    ASSERT_TRUE(autorunner.load());
    EXPECT_EQ(autorunner.getSubMode(), "");
    EXPECT_EQ(autorunner.getScript(), "");
    EXPECT_TRUE(autorunner.getModes(runMode, subMode));
    EXPECT_EQ(runMode, 3);
    // With no submode in the file, Setup still yields a valid pair, 3 and 1.
    EXPECT_EQ(subMode, 1);

    // Three ways to fail: an element that is not closed, a root without the expected element, and
    // an empty file.
    for (const char* bad : {"<root><autorunner><MainMode>Setup</MainMode></root>", "<root><other/></root>", ""}) {
        write(bad);
        EXPECT_FALSE(autorunner.load()) << bad;
    }
}

// Needs no fixture, since the text is read directly and passed to loadText() without the file
// access factory. Binary mode keeps the line ends as they are in the file.
TEST(CMACAutorunnerTest, TheShippedFileStartsSewing) {
    std::ifstream file(std::string(TQX_APPDATA_DIR) + "/PC_CARD/AppData/autorun.xml", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    MAC::CMACAutorunner autorunner;
    ASSERT_TRUE(autorunner.loadText(text.str()));
    int32_t runMode = -1, subMode = -1;
    ASSERT_TRUE(autorunner.getModes(runMode, subMode));
    EXPECT_EQ(runMode, 0);
    EXPECT_EQ(subMode, 0);
}

}  // namespace mac_tests
