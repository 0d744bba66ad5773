// The firmware download against a boot loader that the test plays: the whole
// sequence for three pages, the bootloader switch, fill and verification
// retries, repetitions after time-outs, an unreadable file and stray reports.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "asl/ccommand.h"
#include "asl/cdownload.h"
#include "asl/cdqpversionelement.h"
#include "asl/cdqpversions.h"
#include "asl/cfillbuffer.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetversion.h"
#include "asl/cpagewrite.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cupdatetable.h"
#include "footfixture.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsgbusmgr.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// A foot with 32-word pages that answers as its boot loader does, with faults to order.
struct BootLoader {
    // Logs only the first byte of each request, before the reply is chosen, so requests that get
    // no reply still appear in line(). The reply depends on that byte and on the fault counters,
    // which are used up as they fire; an unknown command gets an empty string.
    std::string answer(const std::string& c) {
        log.push_back(c.substr(0, 1));
        switch (c[0]) {
            case 'B':
                return "B0027";
            case 'E':
                return "E0033";
            case 'H':
                return "H0030";
            case 'J': {
                // The front character is consumed per request until one is left, and that one
                // repeats for good. With "aap" the replies are a, a, p, p and so on; with "a" the
                // mode never changes. The string must not be empty, because back() needs a
                // character.
                const char mode = modes.size() > 1 ? modes[0] : modes.back();
                if (modes.size() > 1) modes.erase(0, 1);
                return std::string(1, mode);
            }
            case 'P':
            case 'e':
            case 'Z':
                return "\x06";
            case 'S':
                // 0x20 is 32, the page size in words that the expected addresses 0, 32 and 64 rest
                // on.
                return std::string("S\x20", 2);
            case 0x40:
                // The address arrives high byte first and counts words. The casts to uint8_t keep
                // a byte of 0x80 or more from being sign-extended where char is signed. Bytes 0x00
                // 0x20 give word 32, so reading starts at byte 64.
                address = static_cast<uint16_t>(static_cast<uint8_t>(c[1]) << 8 | static_cast<uint8_t>(c[2]));
                readAt = 2u * address;
                return "\x06";
            case 'M': {
                const auto words = static_cast<uint8_t>(c[1]);
                buffer = c.substr(2);
                const uint16_t end = static_cast<uint16_t>(address + words);
                uint8_t reported = words;
                // count() comes first so that looking up a page without ordered faults does not
                // insert an entry. A failing fill reports one word too many, while the buffer is
                // stored all the same.
                if (fillFailures.count(address) != 0 && fillFailures[address] > 0) {
                    --fillFailures[address];
                    ++reported;
                }
                // The reply is the word count, then start and end address, high byte first. A full
                // page at word 32 gives 20 00 20 00 40 in hex, or 21 00 20 00 40 when a failure is
                // due. The braces build the string from single characters, so zero bytes do not
                // cut it short.
                return std::string{static_cast<char>(reported), static_cast<char>(address >> 8),
                                   static_cast<char>(address & 0xFF), static_cast<char>(end >> 8),
                                   static_cast<char>(end & 0xFF)};
            }
            case 'm':
                // A silent write leaves the flash untouched and sends nothing, which the download
                // can notice only by its time-out.
                if (silentWrites > 0) {
                    --silentWrites;
                    return "";
                }
                // Word addresses become byte addresses here: the page at word 64 fills bytes 128
                // to 191.
                for (size_t i = 0; i < buffer.size(); ++i) flash[2u * address + i] = static_cast<uint8_t>(buffer[i]);
                return "\x06";
            case 'R': {
                // Words are stored low byte first but sent high byte first. Bytes never written
                // read as zero, since the map creates them on access.
                std::string word{static_cast<char>(flash[readAt + 1]), static_cast<char>(flash[readAt])};
                // True only for the word at byte 190, so a faulty pass has already read everything
                // else. The inverted byte exists in the reply alone; the flash keeps its content
                // and a later pass can succeed.
                if (readAt + 2 == lastByte && mismatches > 0) {
                    --mismatches;
                    word[0] = static_cast<char>(~word[0]);
                }
                readAt += 2;
                return word;
            }
            default:
                return "";
        }
    }
    // Joins the logged command letters, so a test can compare the whole order of requests with one
    // string.
    std::string line() const {
        std::string text;
        for (const std::string& c : log) text += c == "\x40" ? "@" : c;
        return text;
    }

    std::string modes = "p";
    std::map<uint16_t, int> fillFailures;  // by word address
    int mismatches = 0;                    // of the firmware's last word
    int silentWrites = 0;
    // End of the firmware in bytes, exclusive: 3 pages of 32 words of 2 bytes.
    uint32_t lastByte = 192;
    std::vector<std::string> log;
    // Keyed by byte address, unlike address, which counts words.
    std::map<uint32_t, uint8_t> flash;
    std::string buffer;
    uint16_t address = 0;
    uint32_t readAt = 0;
};

// The requests of a faultless run: seven before the first page, address, fill and write for each
// of three pages, then an address and 32 word reads per page, and the start command. Other tests
// cut their expectations out of this string by position, so a change here shifts those too.
const std::string kRequests =
    "BJBEHSe"
    "@Mm@Mm@Mm"
    "@" +
    std::string(32, 'R') + "@" + std::string(32, 'R') + "@" + std::string(32, 'R') + "Z";

}  // namespace

class DownloadTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        // The number in the file name matches the application version 00.34 offered below.
        workingFolder({"DQPApplication0034.hex"});
        scriptedLine();
        CDqpVersions* versions = versions_.get();
        download_ = procedure<CDownload>([&] { return new CDownload(reader_.get(), writer_.get(), versions, asl_); });
        auto* mode = command<CGetMode>();
        auto* version = identity<CGetVersion>();
        auto* pageSize = command<CGetPageSize>();
        auto* erase = command<CCommand>();
        auto* bootloader = command<CStartBootloaderMode>();
        auto* address = command<CSetAddress>();
        auto* fill = command<CFillBuffer>();
        auto* write = command<CPageWrite>();
        auto* read = command<CReadProgrammMemory>();
        auto* start = command<CStartApplication>();
        threads_.runOn(asl_, [&] {
            download_->setGetMode(mode);
            download_->setGetVersion(version);
            download_->setGetPageSize(pageSize);
            download_->setCommand(erase);
            download_->setStartBootloaderMode(bootloader);
            download_->setSetAddress(address);
            download_->setFillBuffer(fill);
            download_->setPageWrite(write);
            download_->setReadProgrammMemory(read);
            download_->setStartApplication(start);
            // These must be set before offer() is called, as it asserts at once that a download is
            // necessary. The offered row carries the same 00.30 and 00.27 and differs in the
            // application, 00.34 against 0033.
            versions->setApplicationVersion("0033");
            versions->setBootloaderVersion("0027");
            versions->setHardwareRevision("0030");
        });
        offer("00.34");
        scripted_.respond = [this](const std::string& c) { return foot_.answer(c); };
    }
    // Adds a row to the update table and checks that it makes a download necessary. The ASSERT
    // sits in a lambda, so a failure leaves only the lambda and the calling test goes on.
    void offer(const char* application) {
        auto* row = new CDqpVersionElement;
        row->set("00.30", "00.27", application);
        download_->getUpdateTable().addVersion(row);
        threads_.runOn(asl_, [&] { ASSERT_TRUE(download_->isDownloadNecessary()); });
    }

    CDownload* download_ = nullptr;
    BootLoader foot_;
};

TEST_F(DownloadTest, WritesVerifiesAndStartsThreePages) {
    traceInfo();
    testsupport::TraceCapture trace;
    std::vector<std::pair<std::string, uint32_t>> times;
    // Replaces the responder from SetUp to note the tick of each request before the foot answers
    // it.
    scripted_.respond = [&](const std::string& c) {
        times.emplace_back(c.substr(0, 1), ticks_);
        return foot_.answer(c);
    };
    EXPECT_EQ(run({download_}, 300), (Lines{"done"}));
    EXPECT_EQ(foot_.line(), kRequests);
    EXPECT_EQ(download_->getState(), CDownload::idle);
    EXPECT_EQ(download_->getPageCount(), 0u);
    // 1200 ms after the erase, 160 ms between address and fill; a further 10 ms
    // before the address of pages 2 and 3 only.
    std::vector<uint32_t> writeToAddress;
    uint32_t erased = 0;
    uint32_t firstAddress = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i].first == "e") erased = times[i].second;
        // Zero means not seen yet, so only the address of the first page is kept, not the later
        // ones or those of the verification.
        if (times[i].first == "@" && firstAddress == 0) firstAddress = times[i].second;
        // The request after a write is the next page's address or, for the third page, the first
        // address of the verification. That third gap lacks the extra wait and serves as the
        // yardstick for the other two.
        if (times[i].first == "m") writeToAddress.push_back(times[i + 1].second - times[i].second);
    }
    // At 10 ms a tick, 1200 ms are 120 ticks; the bound allows one less.
    EXPECT_GE(firstAddress - erased, 119u);
    ASSERT_EQ(writeToAddress.size(), 3u);
    EXPECT_GT(writeToAddress[0], writeToAddress[2]);
    EXPECT_GT(writeToAddress[1], writeToAddress[2]);
    const std::string& text = trace.text();
    size_t at = 0;
    for (const char* step :
         {"preparingDownload", "gettingMode", "gettingBootloaderVersion", "gettingApplicationVersion",
          "gettingHardwareVersion", "gettingPageSize", "Firmware was read.", "erasingChip", "downloadingFirmware",
          "verifying", "startingApplication", "downloadDone", "downloadIdle"}) {
        // Each search starts at the previous hit, so the steps must appear in this order, not
        // merely somewhere in the trace.
        at = text.find(step, at);
        ASSERT_NE(at, std::string::npos) << step;
    }
}

// Each mode reply of "a" is met with a P and another mode request. After the fifth pair the run
// fails, before anything is erased.
TEST_F(DownloadTest, AFootThatKeepsRunningItsApplicationIsAskedFiveTimes) {
    foot_.modes = "a";
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({download_}, 10), (Lines{"failed"}));
    EXPECT_EQ(foot_.line(), "BJPJPJPJPJP");
    EXPECT_FALSE(trace.contains("Message: "));
    EXPECT_TRUE(trace.contains("DQP-Command execution command CDownload failed."));
    EXPECT_EQ(download_->getState(), CDownload::wrongResult);
    // From the application after two answers.
    foot_.modes = "aap";
    foot_.log.clear();
    // The same object runs again after its failure, which shows that the count of attempts starts
    // afresh with each run.
    EXPECT_EQ(run({download_}, 300), (Lines{"done"}));
    EXPECT_EQ(foot_.line(), "BJPJPJ" + kRequests.substr(2));
}

TEST_F(DownloadTest, FillFailuresAreRetriedTwiceOverAllPages) {
    testsupport::TraceCapture trace;
    // Page 0 fails twice and uses up both retries, each of which sends the address again. The page
    // at word 32 passes, and the single failure at word 64 is the third in all and ends the run.
    foot_.fillFailures = {{0, 2}, {64, 1}};
    EXPECT_EQ(run({download_}, 300), (Lines{"failed"}));
    EXPECT_EQ(foot_.line(),
              "BJBEHSe"
              "@M@M@Mm"
              "@Mm"
              "@M");
    EXPECT_EQ(trace.count("CFillBuffer failed. Retry again."), 2);
    EXPECT_TRUE(trace.contains("CFillBuffer failed."));
    EXPECT_EQ(download_->getState(), CDownload::wrongResult);
    EXPECT_EQ(download_->getPageCount(), 0u);
    // One failure on each page is within the limit.
    foot_.fillFailures = {{0, 1}, {32, 1}};
    foot_.log.clear();
    EXPECT_EQ(run({download_}, 300), (Lines{"done"}));
}

TEST_F(DownloadTest, AReadBackMismatchRestartsTheVerification) {
    testsupport::TraceCapture trace;
    // The match is the last page write followed by the first read-back; adding 2 skips "Mm". The
    // length is three pages of one address and 32 reads, 99 characters.
    const std::string verification = kRequests.substr(kRequests.find("Mm@R") + 2, 3 * 33);
    foot_.mismatches = 2;
    EXPECT_EQ(run({download_}, 300), (Lines{"done"}));
    // A failed pass is repeated from the first page without erasing or writing again. Two
    // repetitions are allowed, so a third mismatch fails the run below.
    EXPECT_EQ(foot_.line(), kRequests.substr(0, kRequests.size() - 1) + verification + verification + "Z");
    EXPECT_EQ(trace.count("VerifyData failed. Retry again."), 2);
    foot_.mismatches = 3;
    foot_.log.clear();
    EXPECT_EQ(run({download_}, 300), (Lines{"failed"}));
    EXPECT_TRUE(trace.contains("VerifyData failed."));
}

TEST_F(DownloadTest, ATimeOutRepeatsTheWholeDownloadTwice) {
    testsupport::TraceCapture trace;
    // Each download sends the unanswered write three times before it times out, and three
    // downloads make nine. A tenth write would be answered and change the outcome.
    foot_.silentWrites = 9;  // every page write of three downloads
    EXPECT_EQ(run({download_}, 1200), (Lines{"timeout"}));
    const std::string once = "BJBEHSe@Mmmm";
    EXPECT_EQ(foot_.line(), once + once + once);
    EXPECT_EQ(trace.count("DQP-Command execution command CDownload failed: Command Timeout."), 3);
    EXPECT_EQ(download_->getState(), CDownload::timeout);
}

TEST_F(DownloadTest, AnUnreadableFileShowsTheMessageAndEmptiesTheTable) {
    // Removed only after SetUp has found the download necessary, so the failure comes from reading
    // the file during the run.
    std::filesystem::remove(folder_->file("AppData/DQPApplication0034.hex"));
    messageBus();
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({download_}, 10), (Lines{"failed"}));
    // The file is read after the page size is known and before the erase, so a missing file leaves
    // the foot's firmware in place.
    EXPECT_EQ(foot_.line(), "BJBEHS");
    EXPECT_TRUE(
        trace.contains("Message: Please check if USB-stick is connected and if update software is on USB-stick."));
    EXPECT_EQ(bus_.take(), (std::vector<std::string>{
                               "box Please check if USB-stick is connected and if update software is on USB-stick."}));
    EXPECT_EQ(download_->getState(), CDownload::readingFailed);
    EXPECT_TRUE(download_->getUpdateTable().getVersions().empty());
    // With the table emptied, nothing is on offer any more and the same download is not attempted
    // again.
    threads_.runOn(asl_, [&] { EXPECT_FALSE(download_->isDownloadNecessary()); });
}

TEST_F(DownloadTest, ReportsOutsideARequestedRunAreDropped) {
    // A late completion while idle starts nothing.
    threads_.runOn(asl_, [&] { download_->commandDone(); });
    EXPECT_TRUE(run({}, 5).empty());
    EXPECT_EQ(download_->getState(), CDownload::idle);
    EXPECT_TRUE(foot_.log.empty());
    // A prepare-terminate while pages are written ends the run without a report.
    testsupport::TraceCapture trace;
    // Stops in the middle of the run: far enough for an address to have been sent, as the next
    // check confirms, but with no report yet.
    EXPECT_TRUE(run({download_}, 130).empty());
    EXPECT_NE(foot_.line().find('@'), std::string::npos);
    threads_.runOn(asl_, [&] { download_->prepareTerminate(token()); });
    EXPECT_TRUE(run({}, 40).empty());
    EXPECT_EQ(download_->getState(), CDownload::idle);
    EXPECT_TRUE(trace.contains("DoPrpareTerminate while downloading Dqp-Firmware."));
}

}  // namespace asl_tests
