// The assembly of a working folder, run again after the sources changed and the program used the
// folder: the import files it consumed and the data it stored stay as the program left them,
// while the UI's archives and fonts and the packed script archives follow their sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/tempdir.h"

namespace {

namespace stdfs = std::filesystem;

// The sources of a folder, as they first are and as they are at the rebuild.
struct Source {
    const char* path;
    const char* first;
    const char* rebuilt;
};
const Source kSources[] = {
    {"src/Group1.xml", "<authored/>", "<authored again/>"},
    {"src/EmulatedMachine1.xml", "<machine/>", "<machine changed/>"},
    {"generated/EEPROM", "initialised", "initialised again"},
    {"generated/EBY_PC_CARD/Star.exp", "design", "design again"},
    {"generated/ui_graphics.zip", "pictures", "new pictures"},
    {"generated/ui_font_small.bin", "glyphs", "new glyphs"},
    {"scripts/start.xml", "<script/>", "<script changed/>"},
};

class AssembleAppData : public ::testing::Test {
protected:
    // The assembly into AppData, with the arguments the build gives it.
    void assemble() {
        const std::string command = std::string("'") + TQX_CMAKE + "' -DSRC='" + dir.file("src") + "' -DGENERATED='" +
                                    dir.file("generated") + "' -DSCRIPTS='" + dir.file("scripts") + "' -DDST='" +
                                    dir.file("AppData") + "' -P '" + TQX_SOURCE_DIR +
                                    "/tools/assemble_appdata.cmake' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    testsupport::TempDir dir;
};

TEST_F(AssembleAppData, ARebuildRefreshesTheResourcesAndKeepsWhatTheProgramOwns) {
    for (const Source& source : kSources) dir.write(source.path, source.first);
    assemble();
    ASSERT_EQ("pictures", dir.read("AppData/ui_graphics.zip"));
    // The program imports its import files (and removes them) and writes its stored data.
    stdfs::remove(dir.file("AppData/Group1.xml"));
    dir.write("AppData/EEPROM", "stored");
    stdfs::remove(dir.file("AppData/EBY_PC_CARD/Star.exp"));
    for (const Source& source : kSources) dir.write(source.path, source.rebuilt);
    assemble();

    EXPECT_FALSE(stdfs::exists(dir.file("AppData/Group1.xml")));
    EXPECT_EQ("<authored again/>", dir.read("AppData/Factory/Group1.xml"));
    EXPECT_EQ("<machine/>", dir.read("AppData/EmulatedMachine1.xml"));
    EXPECT_EQ("stored", dir.read("AppData/EEPROM"));
    EXPECT_FALSE(stdfs::exists(dir.file("AppData/EBY_PC_CARD/Star.exp")));
    EXPECT_EQ("new pictures", dir.read("AppData/ui_graphics.zip"));
    EXPECT_EQ("new glyphs", dir.read("AppData/ui_font_small.bin"));
    stdfs::create_directory(dir.file("unpacked"));
    const std::string unpack = "cd '" + dir.file("unpacked") + "' && '" + TQX_CMAKE + "' -E tar xf '" +
                               dir.file("AppData/startupscripts.zip") + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    EXPECT_EQ("<script changed/>", dir.read("unpacked/start.xml"));
}

}  // namespace
