/*
 * Exercises the trace log controller end to end: records go in as raw bytes or through log
 * writers, pass through a pending buffer to logData.log, move on to logData.bak once the file is
 * full, and come back decoded as entries. Most tests share a fixture that gives the controller a
 * temporary folder and a harness whose queue and clock the test drives by hand. Posted data takes
 * effect when the harness is drained, and destroying the controller writes out what is still
 * pending, so tests reset it before they look at the files. The last test builds the same setup
 * itself, with the controller on its own thread and several threads writing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ommainthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "bti/cbytearray.h"
#include "seri/cbinarybufferwriter.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcs/clogcontroller.h"
#include "tcs/clogwriter.h"
#include "tcs/ctracesourceadmin.h"
#include "tcs/tcstrace.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"

namespace tcs_tests {

using TCS::CLogController;
using TCSI::CTraceLogEntry;
using TCSI::CTraceWriter;

namespace {

// Source id at the head of the hand-made records. It is stored low byte first, so on disk a record
// starts BC B1 B1 0E, which the first test checks.
constexpr uint32_t kTcsId = 0x0EB1B1BC;

// Bytes of records written by hand.
class Bytes {
public:
    // The writer keeps a pointer to bytes_, so bytes_ has to stay declared before writer_: it is
    // then built first and destroyed last.
    Bytes() : writer_(&bytes_, nullptr, 0) {}
    // Fixed record head of 4 + 1 + 1 + 4 = 10 bytes: source, level, category, thread. Tagged
    // values follow it, and TAG_END closes the record.
    Bytes& header(uint32_t source, uint8_t level, uint8_t category, uint32_t thread = 0) {
        writer_ << source << level << category << thread;
        return *this;
    }
    // The type of v picks the writer's overload and with it the encoded width, which must match
    // what the decoder reads for the tag. That is why callers cast their literals, for example to
    // int16_t for TAG_INT16.
    template <class T>
    Bytes& value(int8_t tag, T v) {
        writer_ << static_cast<char>(tag) << v;
        return *this;
    }
    Bytes& tag(int8_t tag) {
        writer_ << static_cast<char>(tag);
        return *this;
    }
    // The flush moves what the writer still buffers into bytes_; without it the returned copy
    // could lack the last values.
    std::string str() {
        writer_.flush();
        return bytes_;
    }

private:
    std::string bytes_;
    SERI::CBinaryBufferWriter writer_;
};

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() + "/AppData");
        // Taken before the factory is created, so that TearDown returns to the directory that was
        // current before the test.
        previous_ = std::filesystem::current_path();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/tqx"));
        // The cast holds because the line above has just installed this concrete type. The log
        // files are looked up in this working folder, not in dir_ itself.
        folder_ = static_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())->workingFolder();
    }
    void TearDown() override {
        // The controller goes first because its destruction still writes pending records, which
        // needs the file access factory that is deleted further down.
        log_.reset();
        harness_.end();
        FSAI::IAbstractFactory::deleteInstance();
        std::filesystem::current_path(previous_);
    }
    // Can be called again after log_.reset() to imitate a second run on the same files; several
    // tests depend on that.
    void start() {
        log_ = std::make_unique<CLogController>(&admin_, OMMainThread::instance());
        ASSERT_TRUE(log_->startBehavior());
        harness_.drain();
    }
    // Posting alone does not make the data visible; the drain lets the controller process it
    // before the test goes on.
    void post(const std::string& bytes) {
        log_->postLogData(bytes);
        harness_.drain();
    }
    std::string path(const char* name) const { return folder_ + "/" + name; }
    // Gives an empty string for a missing file as well as for an empty one, so comparing with ""
    // covers both cases.
    std::string read(const char* name) const {
        std::string text;
        if (FILE* f = std::fopen(path(name).c_str(), "rb")) {
            char block[4096];
            size_t n;
            while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
            std::fclose(f);
        }
        return text;
    }
    // Replaces the whole file. Tests use it to prepare the state a controller finds, so it is
    // called while no controller is running.
    void write(const char* name, const std::string& bytes) const {
        FILE* f = std::fopen(path(name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<CTraceLogEntry> snapshot() {
        std::vector<CTraceLogEntry> entries;
        log_->getSnapshot(entries);
        return entries;
    }
    // Builds a complete record with one string. Its size is the text plus 14 bytes: 10 for the
    // head, 1 for the tag, 2 for the string length and 1 for TAG_END. The size-dependent tests
    // rest on this sum.
    static std::string record(const std::string& text) {
        return Bytes().header(kTcsId, 3, 1).value(CTraceWriter::TAG_STRING, text).tag(CTraceWriter::TAG_END).str();
    }

    testsupport::FrameworkHarness harness_{1000};
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    std::string folder_;
    TCS::CTraceSourceAdmin admin_;
    // Declared last so that it would be destroyed before admin_, to which it holds a pointer, and
    // before the harness.
    std::unique_ptr<CLogController> log_;
};

TEST_F(LogTest, EveryStartWritesTheSyncRecordOfTcsFirst) {
    TCS::trace.source();
    start();
    EXPECT_TRUE(log_->isIdle());
    EXPECT_EQ("", read("logData.log"));  // waits for the next flush
    log_.reset();
    const std::string sync = read("logData.log");
    std::vector<CTraceLogEntry> entries;
    CLogController::decode(sync, admin_, entries);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("TCS", entries[0].getSourceName());
    EXPECT_EQ(4, entries[0].getLevel());
    EXPECT_EQ(8, entries[0].getCategory());
    EXPECT_EQ("+-*lOgSyNc*-+", entries[0].getText());
    EXPECT_EQ(0, sync.compare(0, 4, std::string("\xBC\xB1\xB1\x0E", 4)));

    // A second run appends.
    start();
    log_.reset();
    EXPECT_EQ(sync + sync, read("logData.log"));
}

TEST_F(LogTest, RecordsReachTheFileInPiecesOfAtLeast1024Bytes) {
    start();
    // 914 bytes. Together with the 27 bytes of the sync record that is 941, still under 1024, so
    // nothing is written yet.
    const std::string a = record(std::string(900, 'a'));
    post(a);
    EXPECT_TRUE(log_->isLogging());
    EXPECT_EQ("", read("logData.log"));
    // Another 114 bytes bring the pending data to 1055, which passes the limit and sends
    // everything to the file in one piece.
    const std::string b = record(std::string(100, 'b'));
    post(b);
    const std::string file = read("logData.log");
    EXPECT_GE(file.size(), 1024u);
    // Compares the tail because the sync record stands in front of the two posted records.
    EXPECT_EQ(a + b, file.substr(file.size() - a.size() - b.size()));
}

TEST_F(LogTest, AFullCurrentFileBecomesTheBackupAtTheNextFlush) {
    // Grown to the size by this run's own records.
    write("logData.log", std::string(131000, 'x'));
    start();
    // The record is 1114 bytes, so it passes the 1024-byte limit and is written without a reset.
    // The file grows to 131000 + 27 + 1114 = 132141 bytes, above 131072, and moves to the backup
    // whole.
    post(record(std::string(1100, 'a')));
    const std::string backup = read("logData.bak");
    EXPECT_GE(backup.size(), 131072u);
    EXPECT_EQ(std::string(131000, 'x'), backup.substr(0, 131000));
    EXPECT_EQ("", read("logData.log"));
    log_.reset();

    // The two sides of the limit. At 131071 bytes the file is kept and the sync record is
    // appended; at 131072 it replaces the old backup before the sync record is written, so the
    // backup holds exactly the prepared bytes.
    for (int32_t size : {131071, 131072}) {
        SCOPED_TRACE(size);
        std::filesystem::remove(path("logData.bak"));
        write("logData.log", std::string(size, 'x'));
        write("logData.bak", "old");
        start();
        log_.reset();
        if (size == 131072) {
            EXPECT_EQ(std::string(size, 'x'), read("logData.bak"));
            EXPECT_LT(read("logData.log").size(), 100u);  // the sync record
        } else {
            EXPECT_EQ("old", read("logData.bak"));
            EXPECT_GT(read("logData.log").size(), 131071u);
        }
    }
}

TEST_F(LogTest, TickRecordsFollowTheFirstDataEveryFiveMinutes) {
    start();
    harness_.advance(600);  // no data yet: no ticks
    post(record("first"));
    harness_.advance(299);
    // Counts through a fresh snapshot on each call; the comparison adds 1 for a tick entry and 0
    // otherwise.
    auto count = [&] {
        int ticks = 0;
        for (const auto& e : snapshot()) ticks += e.getText() == "tick(5min)";
        return ticks;
    };
    // 299 seconds after the first data no tick is due; the one second that follows completes the
    // 300.
    EXPECT_EQ(0, count());
    harness_.advance(1);
    EXPECT_EQ(1, count());
    post(record("more"));  // does not restart the five minutes
    harness_.advance(300);
    EXPECT_EQ(2, count());
}

TEST_F(LogTest, TheAssertionRecordIsOnDiskAtOnce) {
    TCS::trace.source();
    start();
    log_->logAssertion(77, "x", 12);
    const auto entries = snapshot();
    // The sync record comes first, so the assertion is entry 1. The number 77 does not show up in
    // its text, while "x" and 12 do.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("TCS", entries[1].getSourceName());
    EXPECT_EQ(1, entries[1].getLevel());
    EXPECT_EQ(1, entries[1].getCategory());
    EXPECT_EQ("Assertion failed! (x:12)", entries[1].getText());
    EXPECT_EQ("???", entries[1].getThreadName());
    EXPECT_EQ(
        "TCS/??"
        "?>Assertion failed! (x:12)",
        entries[1].toString());
    EXPECT_FALSE(read("logData.log").empty());
}

// One record runs through the value tags to pin how each is printed, and a second one lacks its
// end tag. The expected text is the printed values joined without separators, so a change in one
// format shifts the rest of the string.
TEST_F(LogTest, RecordsDecodeValueByValue) {
    TCS::trace.source();
    const float big = std::numeric_limits<float>::infinity();
    const std::string bytes = Bytes()
                                  .header(kTcsId, 2, 4, 9)
                                  .value(CTraceWriter::TAG_STRING, std::string("2.500 "))
                                  .value(CTraceWriter::TAG_BOOL, true)
                                  .value(CTraceWriter::TAG_BOOL, false)
                                  .value(CTraceWriter::TAG_BYTES, std::string("zz"))
                                  .value(CTraceWriter::TAG_UINT8, static_cast<uint8_t>(65))
                                  .value(CTraceWriter::TAG_INT8, static_cast<char>('b'))
                                  .value(CTraceWriter::TAG_FLOAT, 1.5f)
                                  .value(CTraceWriter::TAG_DOUBLE, -2.25)
                                  .value(CTraceWriter::TAG_DOUBLE, 1e39)
                                  .value(CTraceWriter::TAG_FLOAT, big)
                                  .value(CTraceWriter::TAG_DOUBLE, std::nan(""))
                                  .tag(12)
                                  .value(CTraceWriter::TAG_INT32, static_cast<int32_t>(-7))
                                  .value(CTraceWriter::TAG_UINT32, static_cast<uint32_t>(0xFFFFFFFF))
                                  .value(CTraceWriter::TAG_INT16, static_cast<int16_t>(-3))
                                  .value(CTraceWriter::TAG_UINT16, static_cast<uint16_t>(65535))
                                  .tag(CTraceWriter::TAG_END)
                                  .header(0x12345678, 3, 1)
                                  .value(CTraceWriter::TAG_STRING, std::string("cut"))
                                  .str();
    std::vector<CTraceLogEntry> entries;
    CLogController::decode(bytes, admin_, entries);
    ASSERT_EQ(2u, entries.size());
    // The less obvious parts: byte arrays print a fixed placeholder instead of "zz", the uint8 65
    // prints as the character A, and the uint32 0xFFFFFFFF prints as -1 while the uint16 65535
    // stays positive. The finite 1e39 prints as NAN just like infinity and a real NaN; it is
    // beyond the range of a float. Tag 12, written without a value, adds no text.
    EXPECT_EQ("2.500 truefalse[Smoked CByteArray...]Ab1.500-2.250 --NAN--  --NAN--  --NAN-- -7-1-365535",
              entries[0].getText());
    EXPECT_EQ(2, entries[0].getLevel());
    EXPECT_EQ(4, entries[0].getCategory());
    EXPECT_EQ("???", entries[1].getSourceName());  // an id no source has
    EXPECT_EQ("cut", entries[1].getText());        // cut short by the end of the file
}

TEST_F(LogTest, AStringHoldingTheSyncMarkerResynchronises) {
    TCS::trace.source();
    // A record cut after its header and the start of a string; the sync
    // record that followed is read as the string's bytes.
    const std::string sync = Bytes()
                                 .header(kTcsId, 4, 8)
                                 .value(CTraceWriter::TAG_STRING, std::string("+-*lOgSyNc*-+"))
                                 .tag(CTraceWriter::TAG_END)
                                 .str();
    const std::string next = record("next");
    std::string cut = Bytes().header(kTcsId, 3, 1).value(CTraceWriter::TAG_STRING, std::string("abc")).str();
    // The string's length claims the sync record and a few bytes of the next.
    const uint16_t claimed = static_cast<uint16_t>(3 + sync.size() + 4);
    // The cut record ends with a two-byte length, low byte first, and the three bytes "abc", which
    // puts the length at size - 5 and size - 4.
    cut[cut.size() - 5] = static_cast<char>(claimed & 0xFF);
    cut[cut.size() - 4] = static_cast<char>(claimed >> 8);
    std::vector<CTraceLogEntry> entries;
    CLogController::decode(cut + sync + next, admin_, entries);
    // The damaged record and the sync record merge into one entry whose text ends at the marker.
    // Decoding has to go on behind the sync record and not behind the claimed length, otherwise
    // the next record would have lost its first four bytes.
    ASSERT_EQ(2u, entries.size());
    const std::string& text = entries[0].getText();
    EXPECT_EQ("+-*lOgSyNc*-+", text.substr(text.size() - 13));
    EXPECT_EQ("next", entries[1].getText());
}

TEST_F(LogTest, SnapshotAndDumpTakeTheBackupFirst) {
    write("logData.bak", record("older"));
    start();
    post(record("newer"));
    const auto entries = snapshot();
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("older", entries[0].getText());
    EXPECT_EQ("+-*lOgSyNc*-+", entries[1].getText());
    EXPECT_EQ("newer", entries[2].getText());
    log_.reset();

    // The dump is a byte copy, so the files need not hold valid records here. The distinct fill
    // characters show which file each part came from.
    write("logData.bak", std::string(1000, 'b'));
    write("logData.log", std::string(10, 'c'));
    start();
    std::string dumped;
    {
        // The writer lives in its own block so that it is finished before dumped is compared.
        SERI::CBinaryBufferWriter out(&dumped, nullptr, 0);
        log_->dumpTo(out);
    }
    // Skips the ten prepared bytes to get the sync record that this run appended.
    const std::string sync = read("logData.log").substr(10);
    EXPECT_EQ(std::string(1000, 'b') + std::string(10, 'c') + sync, dumped);
}

TEST_F(LogTest, ALogFileThatCannotBeOpenedLeavesNoStoredLog) {
    // A directory with the log's name makes opening the file fail. The start itself must still
    // succeed, as start() asserts.
    std::filesystem::create_directories(path("logData.log"));
    const std::string text = testsupport::captureTrace([&] {
        start();
        // Well over 1024 bytes, so the controller would have to write at once if it had a file.
        post(record(std::string(2000, 'a')));
    });
    EXPECT_FALSE(log_->hasFile());
    EXPECT_NE(std::string::npos, text.find("No stored log")) << text;
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(LogTest, ALogWriterHandsOverWholeRecords) {
    start();
    {
        // The handle takes ownership of the writer. At the end of the block the trace writer is
        // destroyed first and the handle after it, and dropping the last reference hands the
        // finished record to the controller.
        auto* writer = new TCS::CLogWriter(log_.get());
        MMU::CGenericRcPtr<BTI::ITypedWriter> handle(writer);
        CTraceWriter record(kTcsId, 3, 1, handle);
        record << "from a writer" << static_cast<int32_t>(5);
    }
    harness_.drain();
    const auto entries = snapshot();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("from a writer5", entries[1].getText());
}

// A thread's writers share one room: a writer made while another is held, one
// dropped on another thread, and one that outlives the thread that made it.
TEST_F(LogTest, LogWritersHeldLongerHandOverWhenTheyAreDropped) {
    start();
    using Handle = MMU::CGenericRcPtr<BTI::ITypedWriter>;
    // Returns the handle so that the caller decides when the record is handed over. The temporary
    // trace writer is already gone by then, so the text is complete. Inside this test the lambda
    // hides the fixture's write().
    auto write = [this](const char* text) {
        Handle handle(new TCS::CLogWriter(log_.get()));
        CTraceWriter(kTcsId, 3, 1, handle) << text;
        return handle;
    };
    Handle first = write("first");
    Handle second = write("second");  // while the first is held
    Handle fromThread;
    std::thread([&] {
        fromThread = write("third");  // its thread ends before it is dropped
        // This handle is dropped as the thread function ends, before any of the other three, so
        // "fourth" leads the expected order.
        Handle dropped = write("fourth");
    }).join();
    // Releases the record on a thread that did not create it. The join completes the handover
    // before the next one starts, which keeps the order fixed.
    std::thread([&] { second = Handle(); }).join();
    fromThread = Handle();
    first = Handle();
    write("fifth");  // the room is free again
    harness_.drain();
    std::vector<std::string> texts;
    for (const auto& e : snapshot()) texts.push_back(e.getText());
    // The order is that of dropping, not of creation: "first" was made first but released after
    // "fourth", "second" and "third".
    EXPECT_EQ((std::vector<std::string>{"+-*lOgSyNc*-+", "fourth", "second", "third", "first", "fifth"}), texts);
}

TEST_F(LogTest, RecordsWaitingForAPieceKeepTheirPlaceBeforeTickAndAssertion) {
    TCS::trace.source();
    start();
    post(record("first"));  // the first data starts the ticks
    post(record("second"));
    // The two records take 19 and 20 bytes, so they are still pending when the tick falls due. The
    // tick and the assertion must line up behind them.
    harness_.advance(300);
    log_->logAssertion(77, "x", 12);
    std::vector<std::string> texts;
    for (const auto& e : snapshot()) texts.push_back(e.getText());
    EXPECT_EQ((std::vector<std::string>{"+-*lOgSyNc*-+", "first", "second", "tick(5min)", "Assertion failed! (x:12)"}),
              texts);
}

TEST_F(LogTest, ALogWriterEncodesValuesAsTheBinaryWriterDoes) {
    // Together longer than the writer's own block: the record moves to a string on the way.
    auto values = [](BTI::ITypedWriter& w) {
        BTI::CByteArray block(3);
        block.getData()[1] = 0x7F;
        w << static_cast<uint8_t>(0xAB) << "text" << block << static_cast<uint16_t>(0xBEEF)
          << static_cast<uint32_t>(0xDEADBEEF) << std::string(300, 's') << static_cast<int16_t>(-2)
          << static_cast<int32_t>(-70000) << 1.5f << -2.25 << 'c' << true << static_cast<const char*>(nullptr);
        w.writeRaw("raw", 3);
    };
    std::string expected;
    {
        SERI::CBinaryBufferWriter binary(&expected, nullptr, 0);
        values(binary);
    }
    start();
    {
        // Lives on the stack here, without a handle; leaving the block hands its bytes over.
        TCS::CLogWriter writer(log_.get());
        values(writer);
        EXPECT_EQ(static_cast<int32_t>(expected.size()), writer.getCurrentPos());
        EXPECT_TRUE(writer.isValid());
    }
    harness_.drain();
    // The record is only a few hundred bytes, below the 1024 that would trigger a write, so it has
    // to be flushed explicitly.
    log_->flush();
    const std::string file = read("logData.log");
    ASSERT_GE(file.size(), expected.size());
    EXPECT_EQ(expected, file.substr(file.size() - expected.size()));
}

// Writers on several threads while the controller takes their records on its
// own: every record arrives whole, each writer's in its order.
TEST(LogFromManyThreads, RecordsStayWholeAndInOrderPerThread) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/AppData");
    const auto previous = std::filesystem::current_path();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/tqx"));
    {
        msgitest::Threads threads;
        OMThread* thread = threads.thread("TCS", 26);
        TCS::CTraceSourceAdmin admin;
        std::unique_ptr<CLogController> log;
        // The controller is created, read and destroyed through runOn so that this happens on its
        // own thread; only the log writers touch it from elsewhere.
        threads.runOn(thread, [&] {
            log = std::make_unique<CLogController>(&admin, thread);
            ASSERT_TRUE(log->startBehavior());
        });
        constexpr int32_t kWriters = 4;
        // With the layout used above, a record takes 49 bytes plus its x characters, so the 800
        // records come to about 158,000 bytes. That fills the log file once, and the snapshot
        // reads backup and current file together. Enough records for a second changeover would
        // replace the backup and lose the earliest ones.
        constexpr int32_t kRecords = 200;
        std::vector<std::thread> writers;
        for (int32_t w = 0; w < kWriters; ++w) {
            // w is captured by value because the loop changes it while the threads run.
            writers.emplace_back([&log, w] {
                for (int32_t i = 0; i < kRecords; ++i) {
                    // Some longer than a log writer's own block.
                    CTraceWriter record(kTcsId, 3, 1, CTraceWriter::Sink(new TCS::CLogWriter(log.get())));
                    record << "writer " << w << " record " << i << " " << std::string((i % 7) * 50, 'x');
                }
            });
        }
        // The writers must be joined before the drain; a record handed over later could miss the
        // snapshot.
        for (auto& writer : writers) writer.join();
        threads.drain();
        std::vector<CTraceLogEntry> entries;
        threads.runOn(thread, [&] { log->getSnapshot(entries); });
        std::vector<int32_t> next(kWriters, 0);
        for (const auto& entry : entries) {
            const std::string& text = entry.getText();
            const std::size_t at = text.find("writer ");
            // Skips entries that no writer thread made, such as the sync record.
            if (at == std::string::npos) continue;
            int32_t w = -1;
            int32_t i = -1;
            ASSERT_EQ(2, std::sscanf(text.c_str() + at, "writer %d record %d", &w, &i)) << text;
            ASSERT_TRUE(w >= 0 && w < kWriters) << text;
            // Records of different writers may interleave, so the expected number is kept per
            // writer. A lost, doubled or swapped record breaks the sequence.
            EXPECT_EQ(next[w]++, i);
            // The text after the last space is the filler. For i = 7 the text ends with that space
            // and the result is empty; for i = 8 it is 50 characters.
            EXPECT_EQ(std::string((i % 7) * 50, 'x'), text.substr(text.rfind(' ') + 1)) << text;
        }
        // Catches records missing at the end of a writer's sequence, which the check inside the
        // loop cannot notice.
        EXPECT_EQ(std::vector<int32_t>(kWriters, kRecords), next);
        threads.runOn(thread, [&] { log.reset(); });
        threads.drain();
    }
    FSAI::IAbstractFactory::deleteInstance();
    std::filesystem::current_path(previous);
}

}  // namespace

}  // namespace tcs_tests
