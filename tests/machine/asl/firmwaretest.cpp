// The foot's firmware as the download reads it: pages of Intel HEX records,
// the firmware file with its refusals, and the update table's decision.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asl/cdqpversionelement.h"
#include "asl/cdqpversions.h"
#include "asl/cfirmwarefile.h"
#include "asl/cpage.h"
#include "asl/cupdatetable.h"
#include "footfixture.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "seri/cglobalfactory.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// Makes count bytes that go up by one from the given start; the cast lets them wrap, so
// counting(3, 254) gives 254, 255, 0.
std::vector<uint8_t> counting(int count, int from = 0) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(from + i));
    return bytes;
}

// Binary mode keeps the line ends as they stand in the file. A file that cannot be opened gives an
// empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The end record: no data, address 0, type 01. Its fields add up to 1, so the checksum is 256 - 1
// = FF.
const char* kEnd = ":00000001FF\r\n";

}  // namespace

// Runs a table of record texts through pageOf() and compares how the page ended, how much it took
// and where it starts. The labels in "what" are more than names: one of them decides which case
// expects the checksum message.
TEST_F(FootTest, APageTakesWholeRecordsUpToItsSize) {
    struct Case {
        const char* what;
        // Counted in words, while byteCount below is in bytes: a page size of 64 is full at 128
        // bytes.
        int32_t pageSize;
        std::string records;
        uint32_t byteCount;
        // Half the byte address of the first record: a record at 0x10 gives 8, one at 0x400 gives
        // 0x200.
        uint16_t wordAddress;
        CPage::EEnd end;
    };
    // Nine records of 16 bytes are 144 bytes. A page of 64 words is full after eight of them, 128
    // bytes, and leaves the ninth unread.
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += hexRecord(static_cast<uint16_t>(0x400 + 16 * i), counting(16, i));
    // The good record adds up to 04 + 10 + 01 + 02 + 03 + 04 = 1E, so its checksum is E2, and E3
    // is wrong by one. In "never split" ten words are 20 bytes: 16 are too few, so the second
    // record is taken whole and the page ends with 32. The failed cases still expect word address
    // 8, as the address is taken before the data is judged.
    const Case cases[] = {
        {"one record", 64, std::string(":0400100001020304E2\r\n") + kEnd, 4, 8, CPage::eEndOfFile},
        {"eight of nine", 64, nine, 128, 0x200, CPage::eFull},
        {"end record first", 64, kEnd, 0, 0, CPage::eEndOfFile},
        {"no page size", 0, nine, 0, 0, CPage::eFull},
        {"never split", 10, nine, 32, 0x200, CPage::eFull},
        {"extended address", 64, hexRecord(0x10, counting(4)) + hexRecord(0, {0, 1}, 4), 4, 8, CPage::eOtherRecord},
        {"line feed only", 64, ":0400100001020304E2\n:0400100001020304E2\n", 4, 8, CPage::eNoRecord},
        {"checksum", 64, std::string(":0400100001020304E3\r\n") + kEnd, 0, 8, CPage::eFailed},
        {"longer than 16", 64, hexRecord(0x10, counting(17)) + kEnd, 0, 8, CPage::eFailed},
        {"no hexadecimal digit", 64, std::string(":04001000010G0304E2\r\n") + kEnd, 0, 8, CPage::eFailed},
        {"ends inside", 64, hexRecord(0x10, counting(4)), 4, 8, CPage::eFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page size is static and outlives the case, so it is set before the page is read, and
        // 64 is set again after the loop for the check that follows.
        CPage::setPageSize(c.pageSize);
        testsupport::TraceCapture trace;
        const auto page = pageOf(c.records);
        EXPECT_EQ(page->getEnd(), c.end);
        // A failed page may hold part of a record, so its byte count is not compared and the
        // table's number for it has no effect.
        if (c.end != CPage::eFailed) {
            EXPECT_EQ(page->getByteCount(), c.byteCount);
        }
        EXPECT_EQ(page->getWordAddress(), c.wordAddress);
        // Compares two truth values, so the message has to appear in the checksum case and has to
        // be absent from the others, including the other failures.
        EXPECT_EQ(trace.contains("Read DQP-Application-Software: Checksum-error"), std::string(c.what) == "checksum");
    }
    CPage::setPageSize(64);
    const auto page = pageOf(std::string(":0400100001020304E2\r\n") + kEnd);
    EXPECT_EQ(page->getData(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_STREQ(page->getName(), "PAGE");
}

TEST_F(FootTest, TheFirmwareFileIsReadIntoPagesOrRefused) {
    workingFolder({"DQPApplication0034.hex", "ChecksumError.hex", "LineFeedOnly.hex", "ExtendedAddress.hex",
                   "NoEndRecord.hex", "OddByteCount.hex", "LongRecord.hex", "NotHexadecimal.hex"});
    traceInfo();
    // read() fills the vector with plain pointers that the caller has to delete.
    std::vector<CPage*> pages;
    CPage::setPageSize(32);
    {
        testsupport::TraceCapture trace;
        ASSERT_TRUE(CFirmwareFile::read("DQPApplication0034.hex", pages));
        EXPECT_TRUE(trace.contains("Firmware was read."));
    }
    // 192 bytes in pages of 64 give three. The loop below indexes the pages, so a wrong count
    // stops the test here.
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->getByteCount(), 64u);
        // With 32 words to a page the pages start at words 0, 32 and 64.
        EXPECT_EQ(pages[i]->getWordAddress(), 32 * i);
        // Checks that the pages begin at the right byte of the image, where the byte at offset n
        // is (7n + 3) mod 256. Page 1 starts at offset 64: 451 mod 256 = 195; page 2 at offset
        // 128: 899 mod 256 = 131.
        EXPECT_EQ(pages[i]->getByte(0), static_cast<uint8_t>((64 * i * 7 + 3) & 0xFF));
        delete pages[i];
    }
    pages.clear();
    // The end record's own page is dropped: 64 words take the whole file in one page.
    CPage::setPageSize(96);
    // 96 words are 192 bytes, exactly the image. The page is full before the end record is
    // reached, so that record is read into a page of its own without data, which must not show up
    // in the result.
    ASSERT_TRUE(CFirmwareFile::read("DQPApplication0034.hex", pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getByteCount(), 192u);
    delete pages[0];
    pages.clear();
    struct Refused {
        const char* file;
        int32_t pageSize;
    };
    // The last two entries use the good file, so the page size alone is refused: 0 words, and 129
    // words, which are 258 bytes and above the 256 that a page may have.
    for (const Refused& r :
         {Refused{"ChecksumError.hex", 32}, Refused{"LineFeedOnly.hex", 32}, Refused{"ExtendedAddress.hex", 32},
          Refused{"NoEndRecord.hex", 32}, Refused{"OddByteCount.hex", 32}, Refused{"LongRecord.hex", 32},
          Refused{"NotHexadecimal.hex", 32}, Refused{"Missing.hex", 32}, Refused{"DQPApplication0034.hex", 0},
          Refused{"DQPApplication0034.hex", 129}}) {
        SCOPED_TRACE(std::string(r.file) + " " + std::to_string(r.pageSize));
        CPage::setPageSize(r.pageSize);
        testsupport::TraceCapture trace;
        EXPECT_FALSE(CFirmwareFile::read(r.file, pages));
        // A refused file leaves no pages behind, even when earlier pages of it were good, so the
        // caller has nothing to delete.
        EXPECT_TRUE(pages.empty());
        EXPECT_TRUE(trace.contains(std::string("DQP-foot update software file could not be read. Filename:") + r.file));
    }
    // A page of more than 256 bytes and data beyond the word address space.
    std::string large = hexRecord(0, {1, 2});
    // One record of 2 bytes and fifteen of 16 make 242, still below the 256 of a 128-word page.
    // The sixteenth is taken whole as well and brings the page to 258.
    for (int i = 0; i < 16; ++i) large += hexRecord(static_cast<uint16_t>(2 + 16 * i), counting(16));
    folder_->write("AppData/Large.hex", large + kEnd);
    CPage::setPageSize(128);
    EXPECT_FALSE(CFirmwareFile::read("Large.hex", pages));
    std::string beyond;
    // 65536 words are 131072 bytes, or 8192 records of 16; the loop writes one more. The address
    // field has 16 bits, so it starts again at 0 with record 4096, while the amount of data goes
    // on growing.
    for (int i = 0; i < 8193; ++i) beyond += hexRecord(static_cast<uint16_t>(16 * i), counting(16));
    folder_->write("AppData/Beyond.hex", beyond + kEnd);
    EXPECT_FALSE(CFirmwareFile::read("Beyond.hex", pages));
    EXPECT_TRUE(pages.empty());
    // A file above its limit is not read at all; one of the limit's size is.
    CPage::setPageSize(32);
    const std::string image = folder_->read("AppData/DQPApplication0034.hex");
    // Line feeds after the end record bring the file to exactly the limit. They do not disturb the
    // reading, which is over once the end record is found.
    folder_->write("AppData/Padded.hex", image + std::string(CFirmwareFile::kMaxFileBytes - image.size(), '\n'));
    EXPECT_TRUE(CFirmwareFile::read("Padded.hex", pages));
    for (CPage* page : pages) delete page;
    pages.clear();
    folder_->write("AppData/Huge.hex", std::string(CFirmwareFile::kMaxFileBytes + 1, '\n'));
    testsupport::TraceCapture trace;
    EXPECT_FALSE(CFirmwareFile::read("Huge.hex", pages));
    // A file of line feeds holds no record and would be refused anyway. The message with both
    // sizes proves that it was the limit that stopped it.
    EXPECT_EQ(trace.count("a file of 2097153 bytes is above the limit of 2097152 bytes"), 1) << trace.text();
}

// The first row that fits wins, not the newest: the second case offers 01.08 before 01.09 and
// expects the file of 01.08.
TEST_F(FootTest, TheUpdateTableChoosesTheFirstNewerFittingRow) {
    threads_.runOn(asl_, [&] { versions_ = std::make_unique<CDqpVersions>(); });
    CDqpVersions* versions = versions_.get();
    struct Row {
        const char* hardware;
        const char* bootloader;
        const char* application;
    };
    struct Case {
        const char* application;
        const char* bootloader;
        const char* hardware;
        std::vector<Row> rows;
        const char* fileName;  // null: no download
    };
    // A row fits when its hardware and boot loader revisions equal the foot's and its application
    // is newer. "0107" against "01.09" gives the file name with the dot removed,
    // DQPApplication0109.hex. With the application "Invalid" even 00.01 counts as newer, so a foot
    // without a usable application still gets one.
    const Case cases[] = {
        {"0107", "0102", "0300", {{"03.00", "01.02", "01.07"}, {"03.00", "01.02", "01.09"}}, "DQPApplication0109.hex"},
        {"0107", "0102", "0300", {{"03.00", "01.02", "01.08"}, {"03.00", "01.02", "01.09"}}, "DQPApplication0108.hex"},
        {"0103", "0102", "0300", {{"03.00", "01.02", "01.05"}, {"03.00", "01.02", "01.07"}}, "DQPApplication0105.hex"},
        {"0107", "0102", "0300", {{"03.00", "01.03", "01.09"}}, nullptr},
        {"0107", "0102", "0300", {{"03.01", "01.02", "01.09"}}, nullptr},
        {"Invalid", "0102", "0300", {{"03.00", "01.02", "00.01"}}, "DQPApplication0001.hex"},
        {"0109", "0102", "0300", {{"03.00", "01.02", "01.09"}}, nullptr},
        {"0107", "0102", "0300", {}, nullptr},
        // Rows that cannot name a file or are too short never fit; the next one may.
        {"0107",
         "0102",
         "0300",
         {{"03.00", "01.02", "1.9"}, {"03.00", "01.02", "0x.09"}, {"03.00", "01.02", "01.10"}},
         "DQPApplication0110.hex"},
        {"0107", "0102", "0300", {{"03.00", "01.2", "01.09"}, {"3.0", "01.02", "01.09"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.application) + " " + std::to_string(c.rows.size()));
        threads_.runOn(asl_, [&] {
            versions->setApplicationVersion(c.application);
            versions->setBootloaderVersion(c.bootloader);
            versions->setHardwareRevision(c.hardware);
        });
        // The table is built over the identity record and judges its rows against the values set
        // there just before, so a new table per case starts without rows.
        CUpdateTable table(versions);
        for (const Row& row : c.rows) {
            // The rows go in as the case lists them, since their order decides between several
            // that fit.
            auto* element = new CDqpVersionElement;
            element->set(row.hardware, row.bootloader, row.application);
            table.addVersion(element);
        }
        traceInfo();
        testsupport::TraceCapture trace;
        EXPECT_EQ(table.isDownloadNecessary(), c.fileName != nullptr);
        if (c.fileName != nullptr) {
            EXPECT_EQ(table.getUpdateFileName(), c.fileName);
            EXPECT_TRUE(trace.contains(std::string("Update is necessary. Update-File Name= ") + c.fileName));
        } else {
            EXPECT_EQ(table.getUpdateFileName(), "");
        }
        // Cleared, the table finds nothing until it is loaded again.
        table.clearVersions();
        EXPECT_FALSE(table.isDownloadNecessary());
    }
}

TEST_F(FootTest, TheUpdateTableIsStoredAndLoadedByItsClassName) {
    threads_.runOn(asl_, [&] { versions_ = std::make_unique<CDqpVersions>(); });
    CUpdateTable table(versions_.get());
    // Class name and object id together give the name of the authored file, DqpUpdateTable1.xml;
    // the class name alone is the key in the TextStore.
    EXPECT_STREQ(table.getClassName(), "DqpUpdateTable");
    EXPECT_EQ(table.getObjectId(), 1);
    // The authored table: the firmware the emulated foot runs, not newer.
    const std::string authored = testsupport::authoredText("DqpUpdateTable1.xml");
    ASSERT_TRUE(testsupport::loadText(authored, table));
    ASSERT_EQ(table.getVersions().size(), 1u);
    EXPECT_EQ(table.getVersions()[0]->getApplicationRevision(), "00.33");
    // The foot's values equal the one authored row, 00.33, which is therefore not newer. They stay
    // set for the second table below, so there the rows alone make the difference.
    threads_.runOn(asl_, [&] {
        versions_->setApplicationVersion("0033");
        versions_->setBootloaderVersion("0027");
        versions_->setHardwareRevision("0030");
    });
    EXPECT_FALSE(table.isDownloadNecessary());
    // The test table offers 00.34 for the same foot.
    testsupport::TextStore store;
    store.texts["DqpUpdateTable"] =
        fileText(std::string(TQX_SOURCE_DIR) + "/tests/machine/asl/firmware/DqpUpdateTable1.xml");
    CUpdateTable test(versions_.get());
    ASSERT_TRUE(store.loadObject(test));
    ASSERT_EQ(test.getVersions().size(), 2u);
    EXPECT_TRUE(test.isDownloadNecessary());
    EXPECT_EQ(test.getUpdateFileName(), "DQPApplication0034.hex");
    // The stored form, and a row of another class that is skipped.
    const std::string stored = testsupport::toXmlEnv(test);
    EXPECT_NE(stored.find("<Element v=\"ASL::CDqpVersionElement\">"), std::string::npos);
    EXPECT_NE(stored.find("<DQPApplicationrevision>00.34</DQPApplicationrevision>"), std::string::npos);
    // rfind() hits the last of the two rows, so one good row stands before the foreign one. The
    // new name has the same 23 characters as the old one, so the rest of the text keeps its place.
    std::string foreign = stored;
    // The stream fails at the foreign row: the rows before it are kept.
    foreign.replace(foreign.rfind("ASL::CDqpVersionElement"), 23, "ASL::CForeignElement123");
    CUpdateTable skipping(versions_.get());
    testsupport::TraceCapture trace;
    // The result of the load is not compared; what counts is the kept row and the trace record.
    testsupport::fromXmlEnv(foreign, skipping);
    EXPECT_EQ(skipping.getVersions().size(), 1u);
    EXPECT_TRUE(trace.contains("Failed to read a ComplexCollection-Item of Versions"));
}

}  // namespace asl_tests
