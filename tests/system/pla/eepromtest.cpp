/*
 * Tests the EEPROM device mostly on an image file, comparing what its methods return with the raw
 * bytes of the file. The image starts with a mark and, from offset 8, a table of 32-bit words; the
 * parameter block has its size at 256 and its data from 260, and the identification fills the last
 * 16 bytes. The first access checks the layout and formats a blank image. One device can be
 * installed at a time, so tests that need another delete the old one first.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "archivefixture.h"
#include "pla/ceepromdevice.h"
#include "pla/ceepromimagefile.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using FSAI::IEepromDevice;
using PLA::CEepromDevice;

namespace {

uint32_t word(const std::string& image, std::size_t at) {
    uint32_t v = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from spreading its sign over the
    // higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(image[at + i])) << (8 * i);
    return v;
}
void putWord(std::string& image, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>(v >> (8 * i));
}

std::string noise(std::size_t n) {
    std::string s(n, '\0');
    // A fixed start value gives the same bytes each run. The top byte is taken because the low
    // bits of such a generator repeat quickly.
    uint32_t x = 7;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

class Eeprom : public testing::Test {
protected:
    Eeprom() {
        device = CEepromDevice::onImageFile();
        IEepromDevice::setInstance(device);
    }
    // Runs before the members are destroyed, so the device is gone while its folder still exists.
    ~Eeprom() override { IEepromDevice::deleteInstance(); }
    std::string image() const { return folder.read("EEPROM"); }

    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
    // Owned by the installation, not the fixture: deleteInstance leaves it dangling, and a test
    // that installs another device must set it again.
    CEepromDevice* device;
};

// A bus that never reports the end of a transfer.
class SilentBus : public PLA::IEepromBus {
public:
    // The callback is dropped, so only the timeout of the device can end the wait.
    void read(uint32_t, void*, uint32_t, PLA::IEepromBusClientCB*) override {}
    void write(uint32_t, const void*, uint32_t, PLA::IEepromBusClientCB*) override {}
};

}  // namespace

TEST_F(Eeprom, BlankImageIsInitialised) {
    for (char fill : {'\xFF', '\0'}) {
        SCOPED_TRACE(static_cast<int>(fill));
        // The fixture has already installed a device, and installing a second one over it would
        // end the process.
        IEepromDevice::deleteInstance();
        std::string blank(4096, fill);
        // Identification bytes that formatting must leave alone.
        std::memcpy(blank.data() + 4080, "IDENTIFICATION!!", 16);
        folder.write("EEPROM", blank);
        device = CEepromDevice::onImageFile();
        IEepromDevice::setInstance(device);
        trace.clear();
        IEepromDevice::CAcquire lock;
        int32_t v = 0;
        ASSERT_TRUE(IEepromDevice::getInstance(lock)->readFixedData(2, v));
        EXPECT_EQ(v, 35);
        const std::string img = image();
        EXPECT_EQ(img.substr(0, 7), "CORVANE");
        const int32_t expected[16] = {1, 0, 35, 85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, 0};
        // Word i lies at 8 + 4 * i, so the 35 read above as word 2 is at offset 16.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<int32_t>(word(img, 8 + 4 * i)), expected[i]) << i;
        // Must be erased even when the image was blank with zeros: formatting writes 0xFF behind
        // the sixteen words.
        EXPECT_EQ(word(img, 8 + 4 * 16), 0xFFFFFFFFu);
        EXPECT_EQ(word(img, 256), 0xFFFFFFFFu);
        EXPECT_EQ(img.substr(4080), "IDENTIFICATION!!");
        std::string data;
        EXPECT_FALSE(device->readParamData(data));
        // 4294967295 is the erased size word 0xFFFFFFFF. The count starts afresh for each fill
        // because the trace is cleared above.
        EXPECT_EQ(trace.count("CEepromDevice::readParamData: invalid data-size: 4294967295 - may be dirty!"), 3);
    }
}

TEST_F(Eeprom, WrongVersionKeepsWordFifteen) {
    std::string img(4096, '\xFF');
    std::memcpy(img.data(), "CORVANE", 7);
    // Word 0 is the layout version; 2 instead of 1 makes the first access format the image again.
    putWord(img, 8, 2);
    // Word 15, at 8 + 60 = 68, is the one carried over to the new layout.
    putWord(img, 8 + 60, 4711);
    folder.write("EEPROM", img);
    int32_t v = 0;
    ASSERT_TRUE(device->readFixedData(15, v));
    EXPECT_EQ(v, 4711);
    ASSERT_TRUE(device->readFixedData(0, v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(trace.contains("CEepromDevice::checkLayout: wrong Layoutversion!"));
}

TEST_F(Eeprom, ParameterBlockRoundTripAndLimits) {
    const std::string data = std::string(2240, 'p');
    ASSERT_TRUE(device->writeParamData(data));
    const std::string img = image();
    const uint32_t n = word(img, 256);
    ASSERT_GT(n, 0u);
    // The parameter area runs from 256 up to the service area at 2496, which leaves 2236 bytes
    // behind the size word.
    ASSERT_LT(n, 2236u);
    // The block is one zlib stream whose content is the string: length, then bytes.
    std::string content(2242, '\0');
    uLongf len = content.size();
    ASSERT_EQ(
        uncompress(reinterpret_cast<Bytef*>(content.data()), &len, reinterpret_cast<const Bytef*>(img.data() + 260), n),
        Z_OK);
    EXPECT_EQ(len, 2242u);
    // C0 08 is 0x08C0, or 2240, low byte first; with the two length bytes the content has 2242.
    EXPECT_EQ(content.substr(0, 2), std::string("\xC0\x08", 2));
    std::string back;
    ASSERT_TRUE(device->readParamData(back));
    EXPECT_EQ(back, data);

    EXPECT_FALSE(device->writeParamData(std::string(2241, 'p')));
    EXPECT_TRUE(trace.contains("CEepromDevice::writeParamData: request to overwrite parts of Service-Data!"));
    // Incompressible data that would run into the service area is refused as well.
    std::string service(1584, 's');
    ASSERT_TRUE(device->writeServiceBlock(0, service));
    const std::string before = image();
    // 2240 bytes pass the length limit, but noise does not shrink below 2236. The refusal has to
    // come before anything is written, so the old block stays readable.
    EXPECT_FALSE(device->writeParamData(noise(2240)));
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(device->readParamData(back));
    EXPECT_EQ(back, data);
}

TEST_F(Eeprom, CountersAndWords) {
    int32_t v;
    ASSERT_TRUE(device->readFixedData(0, v));
    const int32_t words[7] = {1, 2, 3, 4, 5, 6, -7};
    // Fills words 4 to 10, which the counters take in another order: word 4 goes to counter6 and
    // word 9 to counter2.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(device->writeFixedData(4 + i, words[i]));
    FSAI::CEepromCounters c;
    ASSERT_TRUE(device->readCounters(c));
    // Word 10 holds -7, yet a negative counter1 reads as 0. Writing does not adjust it: -9 is
    // stored as it is at 8 + 40.
    EXPECT_EQ(c.counter1, 0);
    EXPECT_EQ(c.counter2, 6);
    EXPECT_EQ(c.counter3, 5);
    EXPECT_EQ(c.counter4, 4);
    EXPECT_EQ(c.counter5, 3);
    EXPECT_EQ(c.counter6, 1);
    EXPECT_EQ(c.counter7, 2);
    c.counter1 = -9;
    ASSERT_TRUE(device->writeCounters(c));
    EXPECT_EQ(static_cast<int32_t>(word(image(), 8 + 40)), -9);
    std::string id;
    ASSERT_TRUE(device->readIdentification(id));
    EXPECT_EQ(id.size(), 16u);
}

TEST_F(Eeprom, RawBounds) {
    char b[2];
    EXPECT_TRUE(device->readRaw(4095, b, 1));
    EXPECT_FALSE(device->readRaw(4095, b, 2));
    EXPECT_TRUE(trace.contains("CEepromDevice::readRaw: trying to read behind EEPROM-Size!"));
    // Nothing is transferred, so the offset does not matter.
    EXPECT_TRUE(device->readRaw(9999, b, 0));
    // 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits and would look like a valid end. The write below wraps
    // in the same way, 16 + 0xFFFFFFF8 giving 8.
    EXPECT_FALSE(device->readRaw(0xFFFFFFF0u, b, 0x20));  // would wrap in 32 bits
    EXPECT_FALSE(device->writeRaw(16, b, 0xFFFFFFF8u));
    EXPECT_TRUE(trace.contains("CEepromDevice::writeRaw: trying to write behind EEPROM-Size!"));
}

TEST_F(Eeprom, LayoutStaysCheckedAfterFormat) {
    int32_t v = 0;
    ASSERT_TRUE(device->readFixedData(0, v));
    ASSERT_TRUE(device->format());
    ASSERT_TRUE(device->readFixedData(0, v));
    // format erases everything, and the layout check is not repeated, so word 0 reads as
    // 0xFFFFFFFF and not as 1.
    EXPECT_EQ(v, -1);
}

TEST_F(Eeprom, DamagedImagesAreRefused) {
    int32_t v;
    ASSERT_TRUE(device->readFixedData(0, v));
    ASSERT_TRUE(device->writeParamData("parameters"));
    const std::string good = image();
    struct Case {
        const char* name;
        uint32_t size;
        int flip;  // offset of a flipped byte, or -1
    };
    // Data starts at 260, so 3836 bytes would reach the end of the image exactly and 3837 is one
    // too many. Offset 262 is the third byte of the block, and a size 3 too short cuts into the
    // checksum of the stream.
    const Case cases[] = {
        {"huge size word", 0xFFFFFF00u, -1},
        {"size behind the end", 3837, -1},
        {"flipped block", word(good, 256), 262},
        {"size word too short", word(good, 256) - 3, -1},
        {"zero size", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string img = good;
        putWord(img, 256, c.size);
        if (c.flip >= 0) img[c.flip] ^= 0x40;
        // Replaced under the installed device, which therefore has to read the file again and not
        // rely on earlier contents.
        folder.write("EEPROM", img);
        std::string data = "unchanged";
        EXPECT_FALSE(device->readParamData(data));
        EXPECT_EQ(image(), img);  // reading never writes
    }
    // A truncated image file reads as erased bytes behind its end.
    folder.write("EEPROM", good.substr(0, 100));
    // The size word at 256 lies behind the 100 bytes, so it reads as 0xFFFFFFFF and is refused
    // like that of a blank chip.
    std::string data;
    EXPECT_FALSE(device->readParamData(data));
}

// An image file that cannot serve is kept aside under a new name, whole, and a
// fresh image is made; an empty file is simply a blank chip.
TEST(EepromImage, AFileThatCannotServeIsKeptAsideAndAFreshImageMade) {
    struct Case {
        const char* name;
        std::function<void(platest::WorkingFolder&)> prepare;
        const char* line;  // the report, or null when nothing is kept aside
    };
    const Case cases[] = {
        {"100 bytes", [](platest::WorkingFolder& f) { f.write("EEPROM", noise(100)); },
         "EEPROM image \"EEPROM\" has 100 bytes, not 4096; kept as \"EEPROM.damaged\", a fresh image is made"},
        {"1 MiB", [](platest::WorkingFolder& f) { f.write("EEPROM", noise(1 << 20)); },
         "EEPROM image \"EEPROM\" has 1048576 bytes, not 4096; kept as \"EEPROM.damaged\", a fresh image is made"},
        {"a named pipe", [](platest::WorkingFolder& f) { ASSERT_EQ(::mkfifo(f.path("EEPROM").c_str(), 0644), 0); },
         "kept as \"EEPROM.damaged\", a fresh image is made"},
        {"a link leading out",
         [](platest::WorkingFolder& f) {
             // The victim lies outside the working folder, to show that the link is not followed.
             f.write("../victim", "victim");
             ASSERT_EQ(::symlink(f.path("../victim").c_str(), f.path("EEPROM").c_str()), 0);
         },
         "kept as \"EEPROM.damaged\", a fresh image is made"},
        {"empty", [](platest::WorkingFolder& f) { f.write("EEPROM", ""); }, nullptr},
        {"missing", [](platest::WorkingFolder&) {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platest::WorkingFolder folder;
        testsupport::TraceCapture trace;
        c.prepare(folder);
        // Zeroed, so that a missing file leaves a mode that is no regular file. lstat looks at a
        // link itself and not at its target.
        struct stat before {};
        ::lstat(folder.path("EEPROM").c_str(), &before);
        // Other kinds are not read: opening a pipe without a writer would block.
        const std::string old = folder.exists("EEPROM") && S_ISREG(before.st_mode) ? folder.read("EEPROM") : "";
        // The captured text is thrown away below; the reports are checked through the trace.
        testing::internal::CaptureStderr();
        IEepromDevice::setInstance(CEepromDevice::onImageFile());
        {
            IEepromDevice::CAcquire lock;
            int32_t v = 0;
            EXPECT_TRUE(IEepromDevice::getInstance(lock)->readFixedData(3, v));
            EXPECT_EQ(v, 85);
        }
        IEepromDevice::deleteInstance();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.read("EEPROM").size(), 4096u);
        EXPECT_EQ(folder.read("EEPROM").substr(0, 7), "CORVANE");
        struct stat kept {};
        if (c.line == nullptr) {
            // Blank and missing images must leave nothing behind under the new name.
            EXPECT_NE(::lstat(folder.path("EEPROM.damaged").c_str(), &kept), 0);
            continue;
        }
        EXPECT_TRUE(trace.contains(c.line)) << c.line;
        ASSERT_EQ(::lstat(folder.path("EEPROM.damaged").c_str(), &kept), 0);
        // Compares just the file type: a pipe stays a pipe and a link stays a link, so the entry
        // was renamed and not copied.
        EXPECT_EQ(kept.st_mode & S_IFMT, before.st_mode & S_IFMT);
        if (S_ISREG(kept.st_mode)) {
            EXPECT_EQ(folder.read("EEPROM.damaged"), old);
        }
        if (S_ISLNK(kept.st_mode)) {
            EXPECT_EQ(folder.read("../victim"), "victim");
        }
    }
}

TEST(EepromDevice, TransferWithoutAnswerFailsInBoundedTime) {
    testsupport::TraceCapture trace;
    SilentBus bus;
    auto* d = new CEepromDevice(&bus);
    // A short limit, as each transfer on this bus waits until it runs out.
    d->setTransferTimeout(20);
    IEepromDevice::setInstance(d);
    char b[4];
    EXPECT_FALSE(d->readRaw(0, b, 4));
    EXPECT_TRUE(trace.contains("CEepromDevice::readRaw failed in EEProm"));
    int32_t v;
    // Fixed data needs transfers too, so it fails in the same way and does not deliver a default.
    EXPECT_FALSE(d->readFixedData(0, v));
    IEepromDevice::deleteInstance();
    EXPECT_FALSE(IEepromDevice::isInstalled());
}

TEST(EepromDeviceDeath, InstallationRules) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Asking for the device with none installed ends the process instead of giving null.
    EXPECT_DEATH(
        {
            IEepromDevice::CAcquire lock;
            IEepromDevice::getInstance(lock);
        },
        "");
    // A device has to be removed by deleteInstance before the next is set; replacing it silently
    // is not allowed.
    EXPECT_DEATH(
        {
            SilentBus bus;
            IEepromDevice::setInstance(new CEepromDevice(&bus));
            IEepromDevice::setInstance(new CEepromDevice(&bus));
        },
        "");
}

}  // namespace pla_tests
