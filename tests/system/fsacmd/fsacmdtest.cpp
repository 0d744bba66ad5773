// The file-system and EEPROM commands run in scripts by an executer over an
// EEPROM held in memory and a working folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "cmditestsupport.h"
#include "fsacmd/fsacmdregistration.h"
#include "fsai/ieepromdevice.h"
#include "pla/czipfilehandler.h"
#include "support/smallvolume.h"

namespace fsacmd_tests {

using namespace CMDI;

namespace {

// 4096 bytes in memory; 62 fixed-data words; counts the calls that reach it.
class MemoryEeprom : public FSAI::IEepromDevice {
public:
    // Gives neighbouring bytes different values: 3, 10, 17 and so on. As 7 is odd, all 256 byte
    // values occur before the pattern repeats, so a shifted, truncated or text-converted copy
    // would not compare equal.
    MemoryEeprom() {
        for (size_t i = 0; i < sizeof image; ++i) image[i] = static_cast<char>(i * 7 + 3);
    }
    // Zeroes the raw image but leaves the fixed words alone, as they are kept in a separate array.
    bool format() override {
        ++calls;
        std::memset(image, 0, sizeof image);
        return true;
    }
    uint32_t getSize() override { return sizeof image; }
    bool readFixedData(uint32_t index, int32_t& value) override {
        ++calls;
        // The call is counted before the index is checked, so a refused index that got this far
        // would still show in calls. The tests rely on this to prove that a command rejected an
        // address by itself.
        if (index > 61) return false;
        value = fixed[index];
        return true;
    }
    bool writeFixedData(uint32_t index, int32_t value) override {
        ++calls;
        if (index > 61) return false;
        fixed[index] = value;
        return true;
    }
    bool readRaw(uint32_t address, void* buffer, uint32_t count) override {
        ++calls;
        if (address + count > sizeof image) return false;
        std::memcpy(buffer, image + address, count);
        return true;
    }
    bool writeRaw(uint32_t address, const void* buffer, uint32_t count) override {
        ++calls;
        if (address + count > sizeof image) return false;
        std::memcpy(image + address, buffer, count);
        return true;
    }
    bool readParamData(std::string&) override { return false; }
    bool readServiceBlock(uint32_t, std::string&, uint32_t) override { return false; }
    bool readCounters(FSAI::CEepromCounters&) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceBlock(uint32_t, const std::string&) override { return false; }
    bool writeCounters(const FSAI::CEepromCounters&) override { return false; }

    std::string bytes() const { return std::string(image, sizeof image); }

    char image[4096];
    int32_t fixed[62] = {};
    int calls = 0;
};

// Wraps a command in the script's element form. The body is inserted without escaping so that it
// can hold nested tags, which also means that plain values must not contain markup characters.
std::string el(const std::string& cls, const std::string& body = "") {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}
std::string tag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
// The declared size is passed separately from the values, so a test can state a size that does not
// match them.
std::string data(const std::string& values, int32_t count) {
    return "<Data SIZE=\"" + std::to_string(count) + "\">" + values + "</Data>";
}
// Yields "0 1 2 " for 3; the values go on past 255, which exercises the reduction to a byte when
// they are written.
std::string numbers(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += std::to_string(i) + " ";
    return text;
}

class FsaCommands : public testing::Test {
protected:
    // Scripts name their commands by class, so the creators have to be registered before run()
    // loads one.
    void SetUp() override {
        CMDI::registerCreators();
        FSACmd::registerCreators();
        thread = threads.thread("Scripts");
    }
    // Some tests install no device, hence the check. Removing it here keeps one test's device from
    // leaking into the next.
    void TearDown() override {
        if (FSAI::IEepromDevice::isInstalled()) FSAI::IEepromDevice::deleteInstance();
    }
    // The returned pointer is borrowed: the device belongs to the installed instance and is gone
    // after TearDown().
    MemoryEeprom* install() {
        auto* device = new MemoryEeprom();
        FSAI::IEepromDevice::setInstance(device);
        return device;
    }
    // Runs the commands to their end: 1 success, 0 failure; -2 when they do not load.
    int run(const std::string& commands, double* variable = nullptr, const std::string& name = "") {
        CCmdExecuter* executer = nullptr;
        cmditest::ExecuterClient client;
        threads.runOn(thread, [&] { executer = new CCmdExecuter(nullptr); });
        // Loading happens on the test's thread, while creating, running and terminating the
        // executer happen on the script thread.
        const bool loaded =
            executer->loadString("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>");
        int result = -2;
        if (loaded) {
            threads.runOn(thread, [&] { executer->run(&client, false); });
            threads.drain();
            // A success is looked at first, so 1 wins if both were reported. A result of -1 means
            // that the script loaded but reported neither outcome.
            result = client.successes > 0 ? 1 : client.failures > 0 ? 0 : -1;
            if (variable != nullptr) {
                threads.runOn(thread, [&] {
                    auto* store = executer->getSession()->getVariableContext(false);
                    // The variable is read before the executer is terminated, as its session holds
                    // the store. A missing store or an unset variable gives -999, which none of
                    // the tests writes as a real value.
                    if (store == nullptr || !store->getVariable(name, *variable)) *variable = -999;
                });
            }
        }
        // Done for scripts that failed to load too. The drain lets the termination finish while
        // the local client still exists.
        threads.runOn(thread, [&] { executer->terminate(); });
        threads.drain();
        return result;
    }
    // A missing file reads as an empty string, so tests that must tell a missing file from an
    // empty one use stat() instead. Binary mode keeps the bytes unchanged.
    std::string read(const std::string& name) {
        std::ifstream in(folder.path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    cmditest::Threads threads;
    cmditest::WorkingFolder folder;
    OMThread* thread = nullptr;
};

}  // namespace

// The image is formatted between saving and restoring, so a restore that did nothing could not
// pass by finding the old bytes still in place.
TEST_F(FsaCommands, BackupsSaveAndRestoreTheWholeImage) {
    MemoryEeprom* device = install();
    const std::string original = device->bytes();
    EXPECT_EQ(1, run(el("CCmdFSAEEpromBackupSave", tag("Path", "eeprom.bak") + tag("Flash", "1"))));
    EXPECT_EQ(original, read("eeprom.bak"));

    EXPECT_EQ(1, run(el("CCmdFSAFormatEeprom")));
    EXPECT_EQ(std::string(4096, '\0'), device->bytes());
    EXPECT_EQ(1, run(el("CCmdFSAEEpromBackupRestore", tag("Path", "eeprom.bak") + tag("Flash", "1"))));
    EXPECT_EQ(original, device->bytes());

    // One byte short: the EEPROM stays; one byte long: the last byte is ignored.
    folder.write("short.bak", std::string(4095, 'S'));
    // The extra "X" would show up in the image if the restore took the end of the file instead of
    // its first 4096 bytes.
    folder.write("long.bak", std::string(4096, 'L') + "X");
    EXPECT_EQ(0, run(el("CCmdFSAEEpromBackupRestore", tag("Path", "short.bak") + tag("Flash", "1"))));
    EXPECT_EQ(original, device->bytes());
    EXPECT_EQ(1, run(el("CCmdFSAEEpromBackupRestore", tag("Path", "long.bak") + tag("Flash", "1"))));
    EXPECT_EQ(std::string(4096, 'L'), device->bytes());
    // A missing file is reported as a failure of the command, not as a script that does not load,
    // which would give -2.
    EXPECT_EQ(0, run(el("CCmdFSAEEpromBackupRestore", tag("Path", "none.bak") + tag("Flash", "1"))));

    // Outside the working folder nothing is written.
    EXPECT_EQ(0, run(el("CCmdFSAEEpromBackupSave", tag("Path", "../outside.bak") + tag("Flash", "1"))));
    EXPECT_TRUE(read("../outside.bak").empty());
}

TEST_F(FsaCommands, BackupsAreRestoredFromInsideAnArchive) {
    PLA::CZIPFileHandler archives;
    MemoryEeprom* device = install();
    const std::string original = device->bytes();
    folder.write("eeprom.bin", original);
    folder.write("short.bin", original.substr(0, 4095));
    // Builds one compressed and one stored archive with the same two members. The image sits in a
    // subfolder and the short file at the top level, so both kinds of member path are used.
    folder.write("mk.py",
                 "import zipfile\n"
                 "for name, kind in (('Backup.zip', zipfile.ZIP_DEFLATED), ('Stored.zip', zipfile.ZIP_STORED)):\n"
                 "    z = zipfile.ZipFile(name, 'w', kind)\n"
                 "    z.write('eeprom.bin', 'Data/eeprom.bin')\n"
                 "    z.write('short.bin')\n"
                 "    z.close()\n");
    folder.shell("python3 mk.py");
    // A stored member whose bytes no longer match its CRC-32.
    std::string damaged = read("Stored.zip");
    // The image can be found as plain bytes because this archive stores its members uncompressed.
    // In the deflated one the search would fail.
    const std::size_t at = damaged.find(original);
    ASSERT_NE(at, std::string::npos);
    // Flipping one bit leaves the size and the archive structure intact, so the checksum is what
    // gives the damage away.
    damaged[at + 2000] ^= 0x01;
    folder.write("Damaged.zip", damaged);

    auto restore = [&](const std::string& path) {
        return run(el("CCmdFSAEEpromBackupRestore", tag("Path", path) + tag("Flash", "1")));
    };
    // The part before the bar names the archive and the part after it the member. The second path
    // differs from the stored name in case, so member lookup has to ignore case.
    for (const char* path : {"Backup.zip|Data/eeprom.bin", "Stored.zip|DATA/Eeprom.bin"}) {
        SCOPED_TRACE(path);
        // Clears the image first, so that the original bytes can only come from this restore.
        ASSERT_EQ(1, run(el("CCmdFSAFormatEeprom")));
        EXPECT_EQ(1, restore(path));
        EXPECT_EQ(original, device->bytes());
    }
    // A member shorter than the EEPROM, a damaged one, a missing member or archive: the EEPROM stays.
    ASSERT_EQ(1, run(el("CCmdFSAFormatEeprom")));
    for (const char* path :
         {"Backup.zip|short.bin", "Damaged.zip|Data/eeprom.bin", "Backup.zip|none.bin", "None.zip|Data/eeprom.bin"}) {
        SCOPED_TRACE(path);
        // Reset after the format, which itself counts as a call. Zero calls afterwards show that
        // the member is read and checked in full before the device is touched, so a bad archive
        // cannot leave a half-written image.
        device->calls = 0;
        EXPECT_EQ(0, restore(path));
        EXPECT_EQ(0, device->calls);
        EXPECT_EQ(std::string(4096, '\0'), device->bytes());
    }
}

// No install() here. The commands must still load and then report 0, and the save must not leave a
// file behind.
TEST_F(FsaCommands, WithoutADeviceEveryEepromCommandFails) {
    for (const std::string& command :
         {el("CCmdFSAFormatEeprom"), el("CCmdFSAEEpromBackupSave", tag("Path", "x.bak") + tag("Flash", "1")),
          el("CCmdFSAEEpromBackupRestore", tag("Path", "x.bak") + tag("Flash", "1")),
          el("CCmdFSAEepromReadFixedData", tag("Address", "1") + tag("Variable", "v")),
          el("CCmdFSAEepromWriteFixedData", tag("Address", "1") + tag("Data", "1"))}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(0, run(command));
    }
    EXPECT_TRUE(read("x.bak").empty());
}

// Probes both ends of the range, the first address past it, a negative one and 255, which is also
// the default when no address is given.
TEST_F(FsaCommands, FixedDataWordsLieAtAddresses0To61) {
    MemoryEeprom* device = install();
    const struct {
        const char* address;
        int outcome;
    } cases[] = {{"0", 1}, {"61", 1}, {"62", 0}, {"-1", 0}, {"255", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        device->calls = 0;
        // A negative value checks that the sign survives the way through script, device and
        // variable, which is a double.
        EXPECT_EQ(c.outcome, run(el("CCmdFSAEepromWriteFixedData", tag("Address", c.address) + tag("Data", "-42"))));
        double value = 0;
        EXPECT_EQ(c.outcome, run(el("CCmdFSAEepromReadFixedData", tag("Address", c.address) + tag("Variable", "word")),
                                 &value, "word"));
        // A refused address never reaches the device, and the variable is not set.
        EXPECT_EQ(c.outcome == 1 ? 2 : 0, device->calls);
        EXPECT_EQ(c.outcome == 1 ? -42.0 : -999.0, value);
    }
}

TEST_F(FsaCommands, WrittenFilesTakeTheLowByteOfEachValue) {
    // 322 is 256 + 66 and so becomes 0x42, while 511 is 256 + 255 and becomes 0xFF.
    EXPECT_EQ(1, run(el("CCmdFSAWriteFile", tag("Path", "abc.bin") + tag("Flash", "1") + data("65 322 511", 3))));
    EXPECT_EQ("\x41\x42\xFF", read("abc.bin"));

    // The lengths are 4096 and one more, so that a last byte lying just past a 4096-byte block is
    // covered. The last values are 4095 and 4096, whose low bytes are 0xFF and 0x00; a lost or
    // repeated tail would change the size or the last byte.
    for (int32_t count : {4096, 4097}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(
            1, run(el("CCmdFSAWriteFile", tag("Path", "big.bin") + tag("Flash", "1") + data(numbers(count), count))));
        const std::string bytes = read("big.bin");
        ASSERT_EQ(static_cast<size_t>(count), bytes.size());
        EXPECT_EQ(static_cast<char>((count - 1) & 0xFF), bytes.back());
    }

    folder.write("ten.bin", "0123456789");
    // With "Truncate" 0 the three bytes replace the start and the other seven stay. The next
    // command leaves the attribute out and cuts the file to one byte, so truncating is the
    // default.
    EXPECT_EQ(1, run(el("CCmdFSAWriteFile",
                        tag("Path", "ten.bin") + tag("Flash", "1") + data("65 66 67", 3) + tag("Truncate", "0"))));
    EXPECT_EQ("ABC3456789", read("ten.bin"));
    EXPECT_EQ(1, run(el("CCmdFSAWriteFile", tag("Path", "ten.bin") + tag("Flash", "1") + data("65", 1))));
    EXPECT_EQ("A", read("ten.bin"));

    // A SIZE beyond the values present does not load; outside the folder fails.
    EXPECT_EQ(-2, run(el("CCmdFSAWriteFile", tag("Path", "x.bin") + tag("Flash", "1") + data("1 2", 2000000000))));
    EXPECT_EQ(0, run(el("CCmdFSAWriteFile", tag("Path", "../x.bin") + tag("Flash", "1") + data("1", 1))));
    EXPECT_TRUE(read("../x.bin").empty());
}

// Success means the bytes are stored: on a full card every command that writes
// a file fails, whether its write or only its close meets the lack of room, and
// leaves no file where there was none.
TEST_F(FsaCommands, OnAFullCardEveryCommandThatWritesAFileFails) {
    install();
    // The volume lies inside the working folder, so paths on it pass the folder check and a
    // failure comes from the lack of room.
    const testsupport::SmallVolume card(folder.path("card"), 64 * 1024);
    if (!card.ok()) GTEST_SKIP() << "mounting a small volume needs root";
    // The copy source stays off the card and is written before the card is filled, so reading it
    // cannot be what fails.
    folder.write("source.bin", std::string(10000, 's'));
    card.fill();
    const struct {
        const char* what;
        std::string command;
        std::string path;
    } cases[] = {
        {"a few bytes", el("CCmdFSAWriteFile", tag("Path", "card/few.bin") + data("65 66", 2)), "card/few.bin"},
        {"more than a block", el("CCmdFSAWriteFile", tag("Path", "card/many.bin") + data(numbers(5000), 5000)),
         "card/many.bin"},
        {"not truncating", el("CCmdFSAWriteFile", tag("Path", "card/new.bin") + data("65", 1) + tag("Truncate", "0")),
         "card/new.bin"},
        {"the EEPROM image", el("CCmdFSAEEpromBackupSave", tag("Path", "card/eeprom.bin")), "card/eeprom.bin"},
        {"a copy", el("CCmdCopyFile", tag("SourcePath", "source.bin") + tag("DestinationPath", "card/copy.bin")),
         "card/copy.bin"},
    };
    // The target names differ from case to case, so a file left by one command cannot be mistaken
    // for the result of another. stat() is used because a leftover empty file would look missing
    // to read().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, run(c.command));
        struct stat info {};
        EXPECT_NE(0, ::stat(folder.path(c.path).c_str(), &info));
    }
}

TEST_F(FsaCommands, TheProgramsOwnFilesAreNeverWritten) {
    install();
    folder.write("EEPROM", "image");
    folder.write("ParamEEPromBackup.bin", "backup");
    // The variants cover another letter case and a detour through a subfolder that the test never
    // creates, so the name has to be compared after the path is resolved and without regard to
    // case.
    for (const char* path : {"EEPROM", "eeprom", "sub/../EEPROM", "ParamEEPromBackup.bin"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(0, run(el("CCmdFSAWriteFile", tag("Path", path) + tag("Flash", "1") + data("65", 1))));
        EXPECT_EQ(0, run(el("CCmdFSAEEpromBackupSave", tag("Path", path) + tag("Flash", "1"))));
    }
    EXPECT_EQ("image", read("EEPROM"));
    EXPECT_EQ("backup", read("ParamEEPromBackup.bin"));
    // The protection also covers making a folder: one with a reserved name would block the file
    // that belongs there.
    EXPECT_EQ(0, run(el("CCmdFSADirectoryMake", tag("Path", "ThreadOwnerData.xml"))));
    struct stat info {};
    EXPECT_NE(0, ::stat(folder.path("ThreadOwnerData.xml").c_str(), &info));
}

// Making a folder that already exists is a failure, and a missing parent is not created on the
// way.
TEST_F(FsaCommands, FoldersAreMadeOnce) {
    EXPECT_EQ(1, run(el("CCmdFSADirectoryMake", tag("Path", "backup"))));
    struct stat info {};
    EXPECT_EQ(0, ::stat(folder.path("backup").c_str(), &info));
    EXPECT_EQ(0, run(el("CCmdFSADirectoryMake", tag("Path", "backup"))));
    EXPECT_EQ(0, run(el("CCmdFSADirectoryMake", tag("Path", "missing/child"))));
    EXPECT_EQ(0, run(el("CCmdFSADirectoryMake", tag("Path", "../escape"))));
}

// A script that leaves attributes out loads and runs on their defaults: "Flash"
// true, "Data" empty, "Address" 255 (refused without reaching the device), an
// empty "Path" (which names no file or folder).
TEST_F(FsaCommands, EveryAttributeHasItsDefault) {
    MemoryEeprom* device = install();
    const std::string original = device->bytes();
    // A value other than 0, so that the write with "Data" left out visibly changes the word at the
    // end.
    device->fixed[4] = 9;
    // The order matters: the first case creates the backup that the third restores. A save without
    // a path still reads the device once before it fails, while a restore without one never gets
    // that far. Reading address 4 without naming a variable succeeds.
    const struct {
        std::string command;
        int outcome;
        int deviceCalls;
    } cases[] = {
        {el("CCmdFSAEEpromBackupSave", tag("Path", "a.bak")), 1, 1},
        {el("CCmdFSAEEpromBackupSave"), 0, 1},
        {el("CCmdFSAEEpromBackupRestore", tag("Path", "a.bak")), 1, 1},
        {el("CCmdFSAEEpromBackupRestore"), 0, 0},
        {el("CCmdFSAWriteFile", tag("Path", "empty.bin")), 1, 0},
        {el("CCmdFSAWriteFile", tag("Path", "a.bin") + data("65", 1)), 1, 0},
        {el("CCmdFSAWriteFile", data("65", 1)), 0, 0},
        {el("CCmdFSAEepromReadFixedData", tag("Variable", "word")), 0, 0},
        {el("CCmdFSAEepromReadFixedData"), 0, 0},
        {el("CCmdFSAEepromReadFixedData", tag("Address", "4")), 1, 1},
        {el("CCmdFSAEepromWriteFixedData", tag("Data", "7")), 0, 0},
        {el("CCmdFSAEepromWriteFixedData", tag("Address", "4")), 1, 1},
        {el("CCmdFSADirectoryMake"), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared for each case, so the expected count covers one command. A whole save or restore
        // counts as 1, meaning that the image moves in a single raw access.
        device->calls = 0;
        EXPECT_EQ(c.outcome, run(c.command));
        EXPECT_EQ(c.deviceCalls, device->calls);
    }
    EXPECT_EQ(original, read("a.bak"));
    EXPECT_EQ(original, device->bytes());
    EXPECT_EQ("A", read("a.bin"));
    struct stat info {};
    // The file has to exist with size 0, which read() could not distinguish from no file at all.
    EXPECT_EQ(0, ::stat(folder.path("empty.bin").c_str(), &info));
    EXPECT_EQ(0, info.st_size);
    EXPECT_EQ(0, device->fixed[4]) << "\"Data\" 0";
}

}  // namespace fsacmd_tests
