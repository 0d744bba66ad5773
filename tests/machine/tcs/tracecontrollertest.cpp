#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "seri/cbinarybufferreader.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "support/protocolport.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcs/clogcontroller.h"
#include "tcs/cmonitorcb.h"
#include "tcs/ctracecb.h"
#include "tcs/ctracecontroller.h"
#include "tcs/tcstrace.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"

// The in-memory byte channel of the protocol's own tests.
#include "../spds/memorychannel.h"

namespace tcs_tests {

using TCS::CTraceController;
using testsupport::ProtocolPort;

namespace controllertest {

constexpr uint32_t kTcsId = 0x0EB1B1BC;
const std::string kAsterisks(57, '*');

// Reads the values of one port record.
class Record {
public:
    explicit Record(std::string bytes) : bytes_(std::move(bytes)), in_(bytes_.data(), int32_t(bytes_.size())) {}
    uint32_t u32() {
        uint32_t v = 0;
        in_ >> v;
        return v;
    }
    int32_t s32() {
        int32_t v = 0;
        in_ >> v;
        return v;
    }
    std::string str() {
        std::string v;
        in_ >> v;
        return v;
    }
    uint8_t u8() {
        uint8_t v = 0;
        in_ >> v;
        return v;
    }
    int8_t tag() {
        char v = 0;
        in_ >> v;
        return v;
    }
    const std::string& bytes() const { return bytes_; }
    int32_t remaining() const { return in_.getRemaining(); }

private:
    std::string bytes_;
    SERI::CBinaryBufferReader in_;
};

// The strings of a trace record of source TCS with its level and category.
std::vector<std::string> traceStrings(const std::string& bytes, uint8_t level, uint8_t category) {
    Record r(bytes);
    EXPECT_EQ(kTcsId, r.u32());
    EXPECT_EQ(level, r.u8());
    EXPECT_EQ(category, r.u8());
    r.u32();  // thread
    std::vector<std::string> strings;
    for (int8_t t = r.tag(); t == 4; t = r.tag()) strings.push_back(r.str());
    return strings;
}

// The monitor callback, with receipt reports that can be held back (as when
// the event pool is empty).
class GatedMonitorCB : public SPDI::IProtokollCB {
public:
    explicit GatedMonitorCB(CTraceController* controller) : inner_(controller) {}
    void onConnectionFailed() override { inner_.onConnectionFailed(); }
    void onReceived() override {
        if (open) inner_.onReceived();
    }
    void onSent() override { inner_.onSent(); }
    std::atomic<bool> open{true};

private:
    TCS::CMonitorCB inner_;
};

// The working folder with the file facade on it, made before the thread
// manager, which reads a thread configuration placed there at its creation.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& threadConfiguration) {
        std::filesystem::create_directories(dir_.path() + "/AppData");
        if (!threadConfiguration.empty()) dir_.write("AppData/ThreadOwnerData.xml", threadConfiguration);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/tqx"));
    }
    ~WorkingFolder() {
        FSAI::IAbstractFactory::deleteInstance();
        std::filesystem::current_path(previous_);
    }

private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_ = std::filesystem::current_path();
};

class TraceControllerTest : public testing::Test {
protected:
    explicit TraceControllerTest(const std::string& threadConfiguration = "") : folder_(threadConfiguration) {}
    void SetUp() override {
        TCS::trace.source();
        TCSI::CTraceSource::resetAllThresholds();
        thread_ = threads_.thread("TCS", 26);
        threads_.runOn(thread_, [&] { controller_ = std::make_unique<CTraceController>(thread_); });
        monitorCB_ = std::make_unique<GatedMonitorCB>(controller_.get());
        traceCB_ = std::make_unique<TCS::CTraceCB>(controller_.get());
        SPDI::IProtokollPort* tracePort = protocol_.openPort(80, traceCB_.get());
        SPDI::IProtokollPort* monitorPort = protocol_.openPort(81, monitorCB_.get());
        controller_->setPorts(&protocol_, monitorPort, tracePort);
        threads_.runOn(thread_, [&] { ASSERT_TRUE(controller_->startBehavior()); });
        threads_.drain();
        monitor_ = protocol_.port(81);
        trace_ = protocol_.port(80);
    }
    void TearDown() override {
        threads_.runOn(thread_, [&] { controller_.reset(); });
        threads_.drain();
        TCSI::CTraceSource::resetAllThresholds();
    }
    void command(const std::vector<int32_t>& values) {
        monitor_->feedInts(values);
        threads_.drain();
    }
    void connect() {
        command({8});
        monitor_->takeWritten();
        trace_->takeWritten();
        ASSERT_STREQ("Connected", controller_->getStateName());
    }
    int32_t tcsThreshold() { return TCS::trace.source().getThreshold(); }

    WorkingFolder folder_;
    msgitest::Threads threads_;
    OMThread* thread_ = nullptr;
    testsupport::FakeSerialProtokollMGR protocol_;
    std::unique_ptr<CTraceController> controller_;
    std::unique_ptr<GatedMonitorCB> monitorCB_;
    std::unique_ptr<TCS::CTraceCB> traceCB_;
    ProtocolPort* monitor_ = nullptr;
    ProtocolPort* trace_ = nullptr;
};

TEST_F(TraceControllerTest, WithoutAHostItSettlesInDisconnectedAfter2000ms) {
    EXPECT_STREQ("newStarting", controller_->getStateName());
    EXPECT_NE(nullptr, controller_->getLogToFileController());
    TCS::trace.source().setThreshold(4);
    threads_.advance(199);
    EXPECT_STREQ("newStarting", controller_->getStateName());
    threads_.advance(1);
    EXPECT_STREQ("Disconnected", controller_->getStateName());
    EXPECT_FALSE(controller_->isConnected());
    EXPECT_EQ(3, tcsThreshold());  // the reset
    EXPECT_TRUE(controller_->waitForSync());
}

TEST_F(TraceControllerTest, IdentifyAnswersThreeRecordsAndSendsTheStoredLog) {
    command({0});
    EXPECT_STREQ("Connected", controller_->getStateName());
    EXPECT_TRUE(controller_->isConnected());
    const auto answers = monitor_->takeWritten();
    ASSERT_EQ(3u, answers.size());
    Record first(answers[0]);
    EXPECT_EQ(1u, first.u32());
    EXPECT_EQ(0u, first.str().find("EmulatorCorvane612_V34.24.20 Rev: 7228 "));
    bool tcs = false;
    while (first.remaining() > 0) {
        const uint32_t id = first.u32();
        const std::string name = first.str();
        const uint32_t threshold = first.u32();
        if (name == "TCS") tcs = id == kTcsId && threshold == 3;
    }
    EXPECT_TRUE(tcs);
    Record second(answers[1]);
    EXPECT_EQ(2u, second.u32());
    EXPECT_NE(std::string::npos, second.bytes().find("TCS"));
    EXPECT_EQ(3u, Record(answers[2]).u32());

    const auto log = trace_->takeWritten();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ((std::vector<std::string>{kAsterisks + "\n",
                                        "*** Trace Log File                                    ***\n", kAsterisks}),
              traceStrings(log[0], 4, 16));
    EXPECT_EQ((std::vector<std::string>{kAsterisks + "\n",
                                        "*** Trace Log End                                     ***\n", kAsterisks}),
              traceStrings(log[2], 4, 16));
    EXPECT_NE(std::string::npos, log[1].find("+-*lOgSyNc*-+"));  // this start's sync record
    threads_.advance(200);
    EXPECT_STREQ("Connected", controller_->getStateName());  // never Disconnected
}

TEST_F(TraceControllerTest, MonitorCommands) {
    connect();
    struct Case {
        const char* name;
        std::vector<int32_t> record;
        std::vector<std::string> answers;  // leading u32 of each answer
        int32_t tcs;                       // TCS threshold afterwards
    };
    const int32_t tcsId = static_cast<int32_t>(kTcsId);
    const Case cases[] = {
        {"values", {1}, {"3"}, 3},
        {"reactives", {2}, {"4"}, 3},
        {"TCS to 4", {3, tcsId, 4}, {}, 4},
        {"unknown id", {3, 0x1234, 0}, {}, 4},
        {"all to 0", {4, 0}, {}, 0},
        {"reset", {5}, {}, 3},
        {"ping", {8}, {"6"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.record);
        std::vector<std::string> leading;
        for (const auto& a : monitor_->takeWritten()) leading.push_back(std::to_string(Record(a).u32()));
        EXPECT_EQ(c.answers, leading);
        EXPECT_EQ(c.tcs, tcsThreshold());
        EXPECT_EQ(0u, monitor_->waitingCount());
    }
    command({8});
    EXPECT_EQ(std::string("\x06\0\0\0", 4), monitor_->takeWritten().at(0));
}

TEST_F(TraceControllerTest, ShortAndUnknownCommandsAreTakenAndIgnored) {
    connect();
    TCS::trace.source().setThreshold(3);
    for (const auto& record : {std::vector<int32_t>{3, 1}, std::vector<int32_t>{4}, std::vector<int32_t>{9}}) {
        const std::string text = testsupport::captureTrace([&] { command(record); });
        EXPECT_NE(std::string::npos, text.find("TCS/Error/Default> ")) << text;
        EXPECT_EQ(0u, monitor_->waitingCount());
        EXPECT_TRUE(monitor_->takeWritten().empty());
    }
    monitor_->feed("");
    threads_.drain();
    EXPECT_EQ(0u, monitor_->waitingCount());
    EXPECT_EQ(3, tcsThreshold());
}

TEST_F(TraceControllerTest, EveryMonitorEventTakesAllRecordsWaiting) {
    connect();
    monitorCB_->open = false;
    monitor_->feedInts({8});
    monitor_->feedInts({1});
    threads_.drain();
    EXPECT_EQ(2u, monitor_->waitingCount());
    monitorCB_->open = true;
    command({8});
    EXPECT_EQ(0u, monitor_->waitingCount());
    std::vector<uint32_t> leading;
    for (const auto& a : monitor_->takeWritten()) leading.push_back(Record(a).u32());
    EXPECT_EQ((std::vector<uint32_t>{6, 3, 6}), leading);
}

TEST_F(TraceControllerTest, Command6ReportsAMissingThreadConfigurationAndSignalsSync) {
    connect();
    command({6});
    const auto records = trace_->takeWritten();
    ASSERT_EQ(1u, records.size());
    const auto strings = traceStrings(records[0], 3, 1);
    ASSERT_EQ(1u, strings.size());
    EXPECT_EQ("Configuration file 'ThreadOwnerData.xml' not found", strings[0]);
    EXPECT_TRUE(controller_->waitForSync());

    TCS::trace.source().setThreshold(2);  // level 3 off: only the sync
    command({6});
    EXPECT_TRUE(trace_->takeWritten().empty());
    EXPECT_TRUE(controller_->waitForSync());
}

// Command 6 with a thread configuration file: the owners it leaves out are reported.
struct Command6Case {
    const char* name;
    const char* configuredOwner;
    const char* report;  // empty: no record
};

class Command6WithConfigurationTest : public TraceControllerTest, public testing::WithParamInterface<Command6Case> {
protected:
    Command6WithConfigurationTest() : TraceControllerTest(configuration(GetParam().configuredOwner)) {}
    static std::string configuration(const std::string& owner) {
        return "<?xml version=\"1.0\"?>\r\n<root>\r\n<ThreadOwnerConfiguration ID=\"1\" VERSION=\"0\">\r\n"
               "<SubsystemConfiguration>\r\n<e><Key>" +
               owner +
               "</Key><Value v=\"THM::ConfigurationItem\"><Priority>26</Priority><Shareable>0</Shareable>"
               "<StackSize>0</StackSize><EventQueueSize>100</EventQueueSize></Value></e>\r\n"
               "</SubsystemConfiguration>\r\n</ThreadOwnerConfiguration>\r\n</root>\r\n";
    }
};

TEST_P(Command6WithConfigurationTest, ReportsTheUnconfiguredOwnersAndSignalsSync) {
    connect();
    command({6});
    const auto records = trace_->takeWritten();
    if (*GetParam().report == '\0') {
        EXPECT_TRUE(records.empty());
    } else {
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(std::vector<std::string>{GetParam().report}, traceStrings(records[0], 3, 1));
    }
    EXPECT_TRUE(controller_->waitForSync());
}

INSTANTIATE_TEST_SUITE_P(Owners, Command6WithConfigurationTest,
                         testing::Values(Command6Case{"all configured", "TCS", ""},
                                         Command6Case{"TCS left out", "OTHER",
                                                      "Following Thread-Owners have no configuration:\n    - TCS"}),
                         [](const testing::TestParamInfo<Command6Case>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(TraceControllerTest, Command7SendsTheStoredLogFramed) {
    connect();
    command({7});
    const auto records = trace_->takeWritten();
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ("*** Trace Log File                                    ***\n", traceStrings(records[0], 4, 16).at(1));
    EXPECT_NE(std::string::npos, records[1].find("+-*lOgSyNc*-+"));
    EXPECT_EQ("*** Trace Log End                                     ***\n", traceStrings(records[2], 4, 16).at(1));
}

TEST_F(TraceControllerTest, AConnectionFailureRestoresTheDefaultsAndRecordsGoToTheLog) {
    connect();
    command({4, 4});
    EXPECT_EQ(4, tcsThreshold());
    trace_->setOutcome(ProtocolPort::Outcome::Failed);
    controller_->onConnectionFailed();
    threads_.drain();
    EXPECT_STREQ("Disconnected", controller_->getStateName());
    EXPECT_FALSE(controller_->isConnected());
    EXPECT_EQ(3, tcsThreshold());
    // The next command connects again and sends the stored log once more.
    trace_->setOutcome(ProtocolPort::Outcome::Sent);
    trace_->takeWritten();
    command({8});
    EXPECT_STREQ("Connected", controller_->getStateName());
    EXPECT_EQ(3u, trace_->takeWritten().size());
}

TEST_F(TraceControllerTest, AFailedCheckWhileConnectedSendsRecord5AfterTheLogRecord) {
    connect();
    controller_->reportAssertion(42, "x", 12);
    threads_.drain();
    const auto answers = monitor_->takeWritten();
    ASSERT_EQ(1u, answers.size());
    Record r(answers[0]);
    EXPECT_EQ(5u, r.u32());
    EXPECT_EQ(42u, r.u32());
    EXPECT_EQ("x", r.str());
    EXPECT_EQ(12, r.s32());
    EXPECT_STREQ("Connected", controller_->getStateName());  // the sent report brought it back
    // The record is in the stored log, which was sent again.
    const auto log = trace_->takeWritten();
    ASSERT_EQ(3u, log.size());
    EXPECT_NE(std::string::npos, log[1].find("Assertion failed! ("));
}

TEST_F(TraceControllerTest, DrainAndSnapshotFromAnotherThread) {
    threads_.advance(200);
    {
        auto writer = controller_->createLogWriter();
        TCSI::CTraceWriter record(kTcsId, 3, 1, writer);
        record << "kept";
    }
    EXPECT_TRUE(controller_->drain());
    std::vector<TCSI::CTraceLogEntry> entries;
    controller_->getLogSnapshot(entries);
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(std::string::npos, entries.back().getText().find("kept"));
    // On the controller's own thread the snapshot answers nothing at once.
    std::vector<TCSI::CTraceLogEntry> none;
    threads_.runOn(thread_, [&] { controller_->getLogSnapshot(none); });
    EXPECT_TRUE(none.empty());
}

TEST_F(TraceControllerTest, TheDestructorClosesBothPorts) {
    threads_.runOn(thread_, [&] { controller_.reset(); });
    EXPECT_EQ((std::vector<uint8_t>{81, 80}), protocol_.closed());
}

// The monitor over the real serial protocol and an in-memory channel: the
// host's commands and the answers travel as port-89 records of "Main"; the
// protocol runs on the main thread, the controller on its own.
class MonitorOverTheProtocolTest : public testing::Test {
protected:
    MonitorOverTheProtocolTest() : folder_("") {
        TCS::trace.source();
        TCSI::CTraceSource::resetAllThresholds();
        protocol_.createContexts(&channel_, OMMainThread::instance());
        thread_ = threads_.thread("TCS", 26);
        threads_.runOn(thread_, [&] { controller_ = std::make_unique<CTraceController>(thread_); });
        monitorCB_ = std::make_unique<TCS::CMonitorCB>(controller_.get());
        traceCB_ = std::make_unique<TCS::CTraceCB>(controller_.get());
        SPDI::IProtokollPort* tracePort = protocol_.openPort(80, traceCB_.get());
        SPDI::IProtokollPort* monitorPort = protocol_.openPort(81, monitorCB_.get());
        controller_->setPorts(&protocol_, monitorPort, tracePort);
        threads_.runOn(thread_, [&] { EXPECT_TRUE(controller_->startBehavior()); });
        channel_.connectPeer();
        threads_.drain();
    }
    ~MonitorOverTheProtocolTest() override {
        threads_.runOn(thread_, [&] { controller_.reset(); });
        threads_.drain();
        SPDS::CSpdContextHolder::destroyInstance();
        TCSI::CTraceSource::resetAllThresholds();
    }

    // Sends a monitor command and answers the records that went out, by port.
    std::map<int, std::vector<std::string>> command(std::initializer_list<int32_t> values) {
        channel_.takeSent();
        channel_.feed(spds_tests::spdstest::datagram(
            89, true, spds_tests::spdstest::datagram(81, true, spds_tests::spdstest::ints(values))));
        threads_.drain();
        return sent();
    }
    // The records inside the port-89 records sent, joined from their datagrams.
    std::map<int, std::vector<std::string>> sent() {
        std::map<int, std::vector<std::string>> records;
        std::map<int, std::string> open;
        for (const std::string& outer : channel_.takeSent()) {
            EXPECT_EQ(89, static_cast<uint8_t>(outer[0]));
            for (std::size_t at = 7; at + 7 <= outer.size();) {
                const auto* h = reinterpret_cast<const unsigned char*>(outer.data() + at);
                const std::size_t length = h[3] | (h[4] << 8) | (h[5] << 16) | (std::size_t(h[6]) << 24);
                open[h[0]] += outer.substr(at + 7, length);
                if (h[2] != 0) {
                    records[h[0]].push_back(open[h[0]]);
                    open.erase(h[0]);
                }
                at += 7 + length;
            }
        }
        EXPECT_TRUE(open.empty());
        return records;
    }
    static void expectFramedLog(const std::vector<std::string>& records) {
        ASSERT_EQ(3u, records.size());
        EXPECT_EQ("*** Trace Log File                                    ***\n", traceStrings(records[0], 4, 16).at(1));
        EXPECT_NE(std::string::npos, records[1].find("+-*lOgSyNc*-+"));
        EXPECT_EQ("*** Trace Log End                                     ***\n", traceStrings(records[2], 4, 16).at(1));
    }

    WorkingFolder folder_;
    msgitest::Threads threads_;
    OMThread* thread_ = nullptr;
    spds_tests::spdstest::MemoryChannel channel_;
    SPDS::CSerialProtokollMGR protocol_;
    std::unique_ptr<CTraceController> controller_;
    std::unique_ptr<TCS::CMonitorCB> monitorCB_;
    std::unique_ptr<TCS::CTraceCB> traceCB_;
};

TEST_F(MonitorOverTheProtocolTest, IdentifyLogAndPingTravelAsPort89Records) {
    auto out = command({0});
    ASSERT_EQ(3u, out[81].size());
    Record identify(out[81][0]);
    EXPECT_EQ(1u, identify.u32());
    EXPECT_EQ(0u, identify.str().find("EmulatorCorvane612_V34.24.20 Rev: 7228 "));
    EXPECT_NE(std::string::npos, out[81][0].find("TCS"));
    EXPECT_EQ(2u, Record(out[81][1]).u32());
    EXPECT_EQ(3u, Record(out[81][2]).u32());
    expectFramedLog(out[80]);
    EXPECT_TRUE(controller_->isConnected());

    out = command({7});
    EXPECT_TRUE(out[81].empty());
    expectFramedLog(out[80]);

    out = command({8});
    EXPECT_EQ(std::vector<std::string>{spds_tests::spdstest::ints({6})}, out[81]);
    EXPECT_TRUE(out[80].empty());

    // While connected, a trace record goes to the host's trace port.
    {
        TCSI::CTraceWriter record(kTcsId, 3, 1, controller_->getTraceSink());
        record << "to the host";
    }
    threads_.drain();
    out = sent();
    ASSERT_EQ(1u, out[80].size());
    EXPECT_NE(std::string::npos, out[80][0].find("to the host"));
}

}  // namespace controllertest

}  // namespace tcs_tests
