#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bti/cbytearray.h"
#include "bytesink.h"
#include "platform/thread.h"
#include "fatal/assertionfailed.h"
#include "tcsi/cnullwriter.h"
#include "tcsi/cpackagetrace.h"
#include "tcsi/cstdoutwriter.h"
#include "tcsi/ctracescopetimer.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"
#include "tcsi/itracecontroller.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace tcsi_tests {

using namespace TCSI;

namespace {

// Controller stand-in: connected or not, with a fixed uptime and a byte sink.
class FakeController : public ITraceController {
public:
    bool connected = false;
    uint32_t seconds = 2;
    uint32_t milliseconds = 500;
    std::vector<uint8_t> bytes;

    MMU::CGenericRcPtr<BTI::ITypedWriter> getTraceSink() override {
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new ByteSink(&bytes));
    }
    void getUptime(uint32_t& s, uint32_t& ms) override {
        s = seconds;
        ms = milliseconds;
    }
    bool isConnected() override { return connected; }
    void reportAssertion(uint32_t, const char*, int32_t) override {}
};

// Installs a controller for one test and removes it afterwards.
class ControllerScope {
public:
    explicit ControllerScope(ITraceController* c) { setTraceController(c); }
    ~ControllerScope() { setTraceController(nullptr); }
};

}  // namespace

TEST(TraceSource, LevelAndCategoryNames) {
    const std::pair<int32_t, const char*> levels[] = {{0, "Off"},  {1, "FatalError"}, {2, "Error"}, {3, "Warning"},
                                                      {4, "Info"}, {7, "Off"},        {-1, "Off"}};
    for (const auto& [level, name] : levels) EXPECT_STREQ(name, getLevelName(level)) << level;
    const std::pair<int32_t, const char*> categories[] = {
        {1, "Default"}, {2, "In"},         {4, "Out"},       {8, "Processing"}, {16, "Master"},    {32, "Slave"},
        {64, "Manual"}, {128, "Hardware"}, {3, "Undefined"}, {0, "Undefined"},  {256, "Undefined"}};
    for (const auto& [category, name] : categories) EXPECT_STREQ(name, getCategoryName(category)) << category;
}

TEST(TraceSource, IdsAreTheLookup2HashOfTheName) {
    EXPECT_EQ(0x0EB1B1BCu, CTraceSource::computeId("TCS"));
    EXPECT_EQ(0xAAD50889u, CTraceSource::computeId("SYM"));
    EXPECT_EQ(0xCFB07F02u, CTraceSource::computeId("UMS_CSpeedDistanceManager"));
    CTraceSource source("TCS", 3);
    EXPECT_EQ(0x0EB1B1BCu, source.getId());
    EXPECT_STREQ("TCS", source.getName());
}

TEST(TraceSource, ThresholdsEnableLevels) {
    CTraceSource off("T_OFF", 0);
    CTraceSource info("T_INFO", 4);
    for (int32_t level = -1; level <= 5; ++level) EXPECT_FALSE(off.isTraceEnabled(level)) << level;
    for (int32_t level = 1; level <= 5; ++level) EXPECT_EQ(level <= 4, info.isTraceEnabled(level)) << level;
    EXPECT_FALSE(info.isTraceEnabled(0));

    info.setThreshold(2);
    EXPECT_TRUE(info.isTraceEnabled(2));
    EXPECT_FALSE(info.isTraceEnabled(3));
    info.resetThreshold();
    EXPECT_EQ(4, info.getThreshold());
}

TEST(TraceSource, DuplicateNamesAndBulkOperations) {
    CTraceSource first("T_DUP", 3);
    CTraceSource second("T_DUP", 3);
    EXPECT_EQ(first.getId(), second.getId());
    int seen = 0;
    CTraceSource::forEachSource([&](CTraceSource& s) { seen += (&s == &first || &s == &second); });
    EXPECT_EQ(2, seen);

    EXPECT_TRUE(CTraceSource::setThresholdById(first.getId(), 1));
    EXPECT_EQ(1, first.getThreshold());
    EXPECT_EQ(3, second.getThreshold());
    EXPECT_FALSE(CTraceSource::setThresholdById(CTraceSource::computeId("T_NOBODY_HAS_THIS"), 1));

    CTraceSource::setAllThresholds(4);
    EXPECT_EQ(4, first.getThreshold());
    EXPECT_EQ(4, second.getThreshold());
    CTraceSource::resetAllThresholds();
    EXPECT_EQ(3, first.getThreshold());
    EXPECT_EQ(3, second.getThreshold());
}

TEST(TraceSource, SetAllThresholdsReachesSourcesMadeLater) {
    CTraceSource::presetThreshold("T_ALL_NAMED", 1);
    CTraceSource::setAllThresholds(4);
    CTraceSource later("T_ALL_LATER", 2);
    CTraceSource named("T_ALL_NAMED", 2);
    EXPECT_EQ(4, later.getThreshold());
    EXPECT_EQ(4, named.getThreshold());  // the later setting wins
    CTraceSource::resetAllThresholds();
    CTraceSource after("T_ALL_AFTER", 2);
    EXPECT_EQ(2, after.getThreshold());
}

TEST(TraceSource, PresetThresholdsReachSourcesMadeLater) {
    CTraceSource early("T_PRESET_EARLY", 2);
    CTraceSource::presetThreshold("T_PRESET_EARLY", 4);
    CTraceSource::presetThreshold("T_PRESET_LATE", 1);
    EXPECT_EQ(4, early.getThreshold());
    CTraceSource late("T_PRESET_LATE", 3);
    CTraceSource other("T_PRESET_OTHER", 3);
    EXPECT_EQ(1, late.getThreshold());
    EXPECT_EQ(3, other.getThreshold());
    CTraceSource::presetThreshold("T_PRESET_LATE", 2);
    EXPECT_EQ(2, late.getThreshold());
    // A reset forgets the presets.
    CTraceSource::resetAllThresholds();
    EXPECT_EQ(3, late.getThreshold());
    CTraceSource later("T_PRESET_LATE", 3);
    EXPECT_EQ(3, later.getThreshold());
}

TEST(TraceSource, WithoutControllerWritersProduceNothing) {
    setTraceController(nullptr);
    CTraceSource source("T_NULL", 4);
    testing::internal::CaptureStdout();
    {
        CTraceWriterPtr writer = source.getTraceWriter(3, 1);
        EXPECT_NE(nullptr, dynamic_cast<CNullWriter*>(writer.get()));
        *writer << "text" << int32_t(5) << true;
        EXPECT_EQ(10, writer->writeRaw("0123456789", 10));
    }
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(CTraceSource::isLogToFileEnabled());
}

TEST(TraceSource, ConsoleRecordHasPrefixAndOneLine) {
    FakeController controller;
    ControllerScope scope(&controller);
    CTraceSource source("TCS", 3);
    testing::internal::CaptureStdout();
    {
        CTraceWriterPtr writer = source.getTraceWriter(3, 1);
        *writer << "value " << int32_t(-7) << " " << uint32_t(4000000000u) << " " << 1.5 << " " << float(0.25f) << " "
                << true << " " << 'x' << " " << uint8_t('y') << " " << int16_t(-3) << " " << uint16_t(65535);
    }
    EXPECT_EQ("TCS/Warning/Default> value -7 4000000000 1.5 0.25 1 x y -3 65535\n",
              testing::internal::GetCapturedStdout());
}

TEST(TraceWriter, RecordEncoding) {
    FakeController controller;
    controller.connected = true;
    ControllerScope scope(&controller);

    {  // the header, the time field, one string and the end byte
        CTraceWriter writer(0x0EB1B1BC, 0x1234, 3, 1, controller.getTraceSink());
        writer << "hi";
    }
    EXPECT_EQ(
        cat({{0xBC, 0xB1, 0xB1, 0x0E, 0x03, 0x01}, le32(0x1234), {0x04}, str("2.500 "), {0x04}, str("hi"), {0x0B}}),
        controller.bytes);

    const std::vector<uint8_t> header = cat({le32(7), {0x04, 0x02}, le32(9), {0x04}, str("2.500 ")});
    struct Case {
        const char* what;
        void (*write)(BTI::ITypedWriter&);
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"nothing", [](BTI::ITypedWriter&) {}, {}},
        {"bool", [](BTI::ITypedWriter& w) { w << true; }, {0x00, 0x01, 0x00}},
        {"int8", [](BTI::ITypedWriter& w) { w << char(-2); }, {0x02, 0xFE}},
        {"uint8", [](BTI::ITypedWriter& w) { w << uint8_t(200); }, {0x03, 200}},
        {"string", [](BTI::ITypedWriter& w) { w << std::string("ab"); }, {0x04, 0x02, 0x00, 'a', 'b'}},
        {"double", [](BTI::ITypedWriter& w) { w << 1.0; }, {0x05, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"float", [](BTI::ITypedWriter& w) { w << 1.0f; }, {0x06, 0, 0, 0x80, 0x3F}},
        {"int32", [](BTI::ITypedWriter& w) { w << int32_t(-1); }, {0x07, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"int16", [](BTI::ITypedWriter& w) { w << int16_t(-2); }, {0x08, 0xFE, 0xFF}},
        {"uint32", [](BTI::ITypedWriter& w) { w << uint32_t(0x01020304); }, {0x09, 4, 3, 2, 1}},
        {"uint16", [](BTI::ITypedWriter& w) { w << uint16_t(0x0102); }, {0x0A, 2, 1}},
        {"byte array",
         [](BTI::ITypedWriter& w) {
             BTI::CByteArray a(2);
             a.getData()[0] = 9;
             a.getData()[1] = 8;
             w << a;
         },
         {0x01, 0x02, 0x00, 9, 8}},
        // Raw blocks travel in the byte-array form that record readers decode.
        {"raw", [](BTI::ITypedWriter& w) { EXPECT_EQ(3, w.writeRaw("xyz", 3)); }, {0x01, 0x03, 0x00, 'x', 'y', 'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.bytes.clear();
        {
            CTraceWriter writer(7, 9, 4, 2, controller.getTraceSink());
            c.write(writer);
        }
        std::vector<uint8_t> expected = header;
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        expected.push_back(0x0B);
        EXPECT_EQ(expected, controller.bytes);
    }
}

TEST(TraceWriter, ConnectedSourceWritesRecordsOfTheCallingThread) {
    FakeController controller;
    controller.connected = true;
    ControllerScope scope(&controller);
    CTraceSource source("TCS", 3);
    const int before = *ByteSink::finished();
    {
        CTraceWriterPtr writer = source.getTraceWriter(2, 8);
        *writer << int32_t(1);
        EXPECT_EQ(before, *ByteSink::finished());  // the record is handed over only when the writer ends
    }
    EXPECT_EQ(before + 1, *ByteSink::finished());
    EXPECT_EQ(cat({le32(0x0EB1B1BC),
                   {0x02, 0x08},
                   le32(platform::Thread::currentId()),
                   {0x04},
                   str("2.500 "),
                   {0x07, 1, 0, 0, 0, 0x0B}}),
              controller.bytes);
}

TEST(TraceWriterDeath, FlushIsABrokenPrecondition) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    std::vector<uint8_t> bytes;
    EXPECT_DEATH(
        {
            CTraceWriter writer(1, 1, 3, 1, MMU::CGenericRcPtr<BTI::ITypedWriter>(new ByteSink(&bytes)));
            writer.flush();
        },
        "Assertion failed");
}

TEST(TraceScopeTimer, NestedTimersIndentAndKeepTheDepth) {
    FakeController controller;
    ControllerScope scope(&controller);
    CTraceSource source("T_TIMER", 4);
    testing::internal::CaptureStdout();
    {
        CTraceScopeTimer outer(source, 4, 1, "outer");
        {
            CTraceScopeTimer inner(source, 4, 1, "inner");
            EXPECT_EQ(2, source.getNestingDepth());
        }
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, source.getNestingDepth());
    std::istringstream lines(out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(4u, got.size());
    EXPECT_EQ("T_TIMER/Info/Default> Time: outer...", got[0]);
    EXPECT_EQ("T_TIMER/Info/Default> Time: .inner...", got[1]);
    EXPECT_EQ(0u, got[2].rfind("T_TIMER/Info/Default> Time: .inner delayed ", 0));
    EXPECT_EQ(0u, got[3].rfind("T_TIMER/Info/Default> Time: outer delayed ", 0));
    EXPECT_EQ(" us", got[3].substr(got[3].size() - 3));

    // A disabled timer writes nothing but still counts for the ones inside it.
    testing::internal::CaptureStdout();
    {
        CTraceScopeTimer quiet(source, 5, 1, "quiet");
        CTraceScopeTimer loud(source, 4, 1, "loud");
    }
    const std::string second = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, second.find("T_TIMER/Info/Default> Time: .loud...\n"));
    EXPECT_EQ(std::string::npos, second.find("quiet"));
}

TEST(StdOutWriter, RecordsOfManyThreadsStayWholeLines) {
    FakeController controller;
    ControllerScope scope(&controller);
    CTraceSource source("T_LINES", 3);
    constexpr int kThreads = 8;
    constexpr int kRecords = 200;
    testing::internal::CaptureStdout();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&source, t] {
                for (int r = 0; r < kRecords; ++r) {
                    CTraceWriterPtr writer = source.getTraceWriter(3, 1);
                    // Many small values per record: any interleaving would split them.
                    *writer << "T" << int32_t(t);
                    for (int v = 0; v < 20; ++v) *writer << " " << int32_t(r);
                    *writer << " end";
                }
            });
        }
        for (auto& thread : threads) thread.join();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    std::istringstream lines(out);
    std::vector<int> counts(kThreads, 0);
    int total = 0;
    for (std::string line; std::getline(lines, line); ++total) {
        int t = -1;
        int r = -1;
        ASSERT_EQ(2, std::sscanf(line.c_str(), "T_LINES/Warning/Default> T%d %d", &t, &r)) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        std::string expected = "T_LINES/Warning/Default> T" + std::to_string(t);
        for (int v = 0; v < 20; ++v) expected += " " + std::to_string(r);
        expected += " end";
        ASSERT_EQ(expected, line);
        ++counts[t];
    }
    EXPECT_EQ(kThreads * kRecords, total);
    for (int count : counts) EXPECT_EQ(kRecords, count);
}

TEST(StdOutWriter, WriterReleasedOnAnotherThreadPrintsOnce) {
    FakeController controller;
    ControllerScope scope(&controller);
    CTraceSource source("T_HANDOFF", 3);
    testing::internal::CaptureStdout();
    {
        CTraceWriterPtr writer = source.getTraceWriter(3, 1);
        *writer << "made here";
        std::thread other([moved = writer]() mutable { *moved << ", ended there"; });
        writer = CTraceWriterPtr();
        other.join();
    }
    EXPECT_EQ("T_HANDOFF/Warning/Default> made here, ended there\n", testing::internal::GetCapturedStdout());
}

namespace {
CPackageTrace lateTrace{"PackageTraceTest", TL_WARNING};
}

// Built before main, the source is listed and obeys a threshold set by its id
// before anything was written into it.
TEST(PackageTrace, ListedFromTheStartAndWritesOnlyEnabledLevels) {
    bool registered = false;
    CTraceSource::forEachSource([&](CTraceSource& s) { registered |= std::string(s.getName()) == "PackageTraceTest"; });
    EXPECT_TRUE(registered);
    ASSERT_TRUE(CTraceSource::setThresholdById(CTraceSource::computeId("PackageTraceTest"), TL_FATAL_ERROR));
    EXPECT_TRUE(testsupport::captureTrace([] { lateTrace(TL_ERROR, "held back"); }).empty());
    lateTrace.source().setThreshold(TL_WARNING);

    const std::string text = testsupport::captureTrace([] {
        lateTrace(TL_ERROR, "shown error");
        lateTrace(TL_INFO, "hidden info");
        lateTrace(TL_WARNING, TC_HARDWARE, "shown warning");
        CTraceWriterPtr w = lateTrace.writer(TL_WARNING);
        if (BTI::ITypedWriter* out = w.get()) *out << std::string("values ") << int32_t{42};
        EXPECT_TRUE(lateTrace.writer(TL_INFO).get() == nullptr);
    });
    EXPECT_NE(text.find("shown error"), std::string::npos) << text;
    EXPECT_NE(text.find("shown warning"), std::string::npos) << text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden info"), std::string::npos) << text;

    EXPECT_EQ(&lateTrace.source(), &lateTrace.source());
    EXPECT_EQ(lateTrace.source().getThreshold(), TL_WARNING);
    EXPECT_EQ(lateTrace.source().getId(), CTraceSource::computeId("PackageTraceTest"));
}

namespace {
std::string filePrefix() { return "file.xml: "; }
CPackageTrace prefixedTrace{"PackageTracePrefixed", TL_WARNING, &filePrefix};
}  // namespace

TEST(PackageTrace, PrefixStandsBeforeTheTextOfEveryRecord) {
    const std::string text = testsupport::captureTrace([] {
        prefixedTrace(TL_ERROR, "bad tag");
        prefixedTrace(TL_INFO, "hidden");
        CTraceWriterPtr w = prefixedTrace.writer(TL_WARNING, TC_IN);
        if (BTI::ITypedWriter* out = w.get()) *out << std::string("value");
    });
    EXPECT_NE(text.find("PackageTracePrefixed/Error/Default> file.xml: bad tag\n"), std::string::npos) << text;
    EXPECT_NE(text.find("PackageTracePrefixed/Warning/In> file.xml: value\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
}

TEST(TraceSource, StartupThresholdsAreWhatAResetReturnsTo) {
    CTraceSource early("T_STARTUP_EARLY", 2);
    CTraceSource other("T_STARTUP_OTHER", 3);
    CTraceSource::setStartupThreshold("T_STARTUP_EARLY", 4);
    CTraceSource::setStartupThreshold("T_STARTUP_LATE", 1);
    EXPECT_EQ(4, early.getThreshold());
    EXPECT_EQ(3, other.getThreshold());
    CTraceSource late("T_STARTUP_LATE", 3);
    EXPECT_EQ(1, late.getThreshold());
    CTraceSource::setAllThresholds(0);
    CTraceSource::resetAllThresholds();
    EXPECT_EQ(4, early.getThreshold());
    EXPECT_EQ(1, late.getThreshold());
    EXPECT_EQ(3, other.getThreshold());
    EXPECT_EQ(2, early.getDefaultThreshold());
}

// A name ending in "*" gives the level to every source whose name begins with the rest, made before
// or after; a later entry for one of them by its own name wins for that one.
TEST(TraceSource, AStartupThresholdByPrefixReachesEverySourceOfThatBeginning) {
    CTraceSource before("T_PREFIX|first.xml", 3);
    CTraceSource unlike("T_PREFIX", 3);
    CTraceSource::setStartupThreshold("T_PREFIX|*", 2);
    CTraceSource after("T_PREFIX|second.xml", 3);
    EXPECT_EQ(2, before.getThreshold());
    EXPECT_EQ(2, after.getThreshold());
    EXPECT_EQ(3, unlike.getThreshold());
    CTraceSource::setStartupThreshold("T_PREFIX|second.xml", 4);
    CTraceSource::setAllThresholds(0);
    CTraceSource::resetAllThresholds();
    EXPECT_EQ(2, before.getThreshold());
    EXPECT_EQ(4, after.getThreshold());
    EXPECT_EQ(3, unlike.getThreshold());
}

namespace {

// A controller whose connection query waits for a release; notes whether a
// call was under way when it was destroyed.
class HeldController : public FakeController {
public:
    explicit HeldController(bool* callAtDestruction) : callAtDestruction_(callAtDestruction) {}
    ~HeldController() override { *callAtDestruction_ = calls_.load() != 0; }

    bool isConnected() override {
        ++calls_;
        entered.set_value();
        release.wait();
        --calls_;
        return true;
    }

    std::promise<void> entered;
    std::shared_future<void> release;

private:
    std::atomic<int> calls_{0};
    bool* callAtDestruction_;
};

}  // namespace

// The end of a run: a thread traces while the owner replaces the controller
// and destroys it. The replacement waits for the record, and the controller
// outlives it.
TEST(TraceSource, AControllerIsDestroyedOnlyAfterTheRecordsThatReachedIt) {
    CTraceSource source("T_TEARDOWN", TL_INFO);
    bool callAtDestruction = true;
    auto* controller = new HeldController(&callAtDestruction);
    std::promise<void> release;
    controller->release = release.get_future().share();
    std::future<void> entered = controller->entered.get_future();
    ITraceController* previous = getTraceController();
    setTraceController(controller);
    const int finished = *ByteSink::finished();

    std::thread tracer([&source] { source.trace(TL_INFO, TC_DEFAULT, "last record"); });
    entered.wait();
    std::promise<void> destroyed;
    std::future<void> done = destroyed.get_future();
    std::thread owner([controller, previous, &destroyed] {
        setTraceController(previous);
        delete controller;
        destroyed.set_value();
    });
    // The owner returns at once only where it does not wait for the record; the
    // record then goes on with a destroyed controller. Either way it goes on.
    done.wait_for(std::chrono::milliseconds(200));
    release.set_value();
    tracer.join();
    owner.join();

    EXPECT_FALSE(callAtDestruction);
    EXPECT_EQ(finished + 1, *ByteSink::finished());
    EXPECT_EQ(previous, getTraceController());
}

}  // namespace tcsi_tests
