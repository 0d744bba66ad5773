// The frame layer, the records, the command base and factory and the
// parameter and machine-mode requests of the host data exchange on port 4.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "adx/adxlimits.h"
#include "adx/adxtrace.h"
#include "adx/cadxinputstream.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/cadxoutputstreamcounter.h"
#include "adx/ccmdbase.h"
#include "adx/ccmdchangeparameter.h"
#include "adx/ccmdhostacknowledge.h"
#include "adx/ccmdparameterrequest.h"
#include "adx/ccommandfactory.h"
#include "adx/cmachinemode.h"
#include "adx/cmachinestate.h"
#include "adx/cmessage.h"
#include "adx/cparameterdata.h"
#include "adx/iadxdonecallback.h"
#include "adx/idatareceivedcb.h"
#include "adxrecords.h"
#include "bti/cbytearray.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/frameworkharness.h"
#include "support/poolcheck.h"
#include "support/protocolport.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace adx_tests {

using namespace ADX;
using namespace adxtest;
using PARI::CVariant;

namespace frametest {

class CountingReceiver : public IDataReceivedCB {
public:
    void onDataReceived() override { ++reports; }
    std::atomic<int> reports{0};
};

// Port 4 of a fake protocol with the frame reader on it.
class Stream : public testing::Test {
protected:
    Stream() : input(new CADXInputStream(&receiver, &protocol)), ref(input) { port = protocol.port(4); }

    // Feeds the record and finds its frame.
    bool next(const std::string& recordBytes) {
        port->feed(recordBytes);
        return input->readNextMessage();
    }
    std::string rest() {
        std::string out(input->getRemaining(), '\0');
        out.resize(static_cast<std::size_t>(std::max(0, input->readRaw(out.data(), static_cast<int32_t>(out.size())))));
        return out;
    }

    testsupport::FrameworkHarness harness;
    testsupport::FakeSerialProtokollMGR protocol;
    CountingReceiver receiver;
    CADXInputStream* input;
    MMU::CGenericRcPtr<BTI::ITypedReader> ref;
    testsupport::ProtocolPort* port = nullptr;
};

TEST_F(Stream, TheMarkerIsFoundAfterBytesThatBreakAPartialMatch) {
    struct Case {
        std::string lead;
    } cases[] = {{""}, {"\x77"}, {"\xAA"}, {"\xAA\x77\x23"}, {"xyz\xAA\x77"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(next(c.lead + frame("body"))) << testing::PrintToString(c.lead);
        EXPECT_EQ(4u, input->getMessageSize());
        EXPECT_EQ("body", rest());
    }
}

TEST_F(Stream, ARecordWithoutACompleteFrameGivesNone) {
    testsupport::TraceCapture capture;
    const std::string cases[] = {
        "",                                          // empty record
        std::string("\xAA\x77\x23", 3),              // marker cut
        std::string("\xAA\x77\x23\x55\x05\x00", 6),  // length cut
        frame("12345").substr(0, 11),                // body shorter than announced
    };
    for (const std::string& c : cases) {
        EXPECT_FALSE(next(c)) << testing::PrintToString(c);
        EXPECT_FALSE(input->isValid());
        EXPECT_EQ(0, input->getCurrentPos());
    }
    EXPECT_FALSE(input->readNextMessage());  // nothing waits
    EXPECT_TRUE(capture.contains("ADX/Error"));
}

// A body announced above the limit is taken as far as its head holds it (the
// port keeps only that much of such a record): its request is read from there
// to be refused, and its size is the one announced.
TEST_F(Stream, ABodyAboveTheLimitIsReadAsFarAsItsHead) {
    const auto announcing = [](uint32_t length, const std::string& bytes) {
        std::string out("\xAA\x77\x23\x55", 4);
        for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
        return out + bytes;
    };
    const std::string head(kFrameHeadBytes + 100, 'h');
    const struct {
        uint32_t announced;
        std::string bytes;
        std::size_t held;
    } cases[] = {
        {0xFFFFFFFFu, "abc", 3},
        {kMaxFrameBytes + 1, head, kFrameHeadBytes},
        {kMaxFrameBytes + 1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        ASSERT_TRUE(next(announcing(c.announced, c.bytes)));
        EXPECT_EQ(c.announced, input->getMessageSize());
        EXPECT_EQ(c.held, input->getRemaining());
        EXPECT_TRUE(rest() == c.bytes.substr(0, c.held));
    }
    EXPECT_EQ(static_cast<int32_t>(8 + kMaxFrameBytes), port->headLimit());
    EXPECT_EQ(static_cast<int32_t>(8 + kFrameHeadBytes), port->headBytes());
    // The head of a record the port could not take whole reads as far as it goes, whatever was announced.
    for (const auto kind : {SPDI::IProtokollPort::ERecord::eNoRoom, SPDI::IProtokollPort::ERecord::eAboveLimit}) {
        port->feed(announcing(5000, "abc"), kind);
        ASSERT_TRUE(input->readNextMessage());
        EXPECT_EQ(kind, input->getRecord());
        EXPECT_EQ(5000u, input->getMessageSize());
        EXPECT_EQ("abc", rest());
    }
    ASSERT_TRUE(next(announcing(3, "abc")));
    EXPECT_EQ(SPDI::IProtokollPort::ERecord::eWhole, input->getRecord());
}

// Bodies of any size one after another, larger and smaller than the ones
// before and than the blocks the body is read in: each reads back whole and
// alone, and a short one leaves nothing of the one before to read.
TEST_F(Stream, BodiesOfEverySizeReadBackWholeOneAfterAnother) {
    const auto body = [](std::size_t size, int seed) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) % 251);
        return bytes;
    };
    const std::size_t sizes[] = {10, 200000, 70000, 1, 65536, 65537, 300000, 0, 5};
    int seed = 0;
    for (const std::size_t size : sizes) {
        const std::string bytes = body(size, ++seed);
        ASSERT_TRUE(next(frame(bytes) + "tail")) << size;
        EXPECT_EQ(size, input->getMessageSize());
        EXPECT_EQ(bytes.size(), input->getRemaining());
        EXPECT_TRUE(rest() == bytes) << size;
        EXPECT_EQ(0u, input->getRemaining());
    }
    testsupport::TraceCapture capture;
    EXPECT_FALSE(next(frame(body(100000, 7)).substr(0, 50000)));
    EXPECT_EQ(0u, input->getMessageSize());
    EXPECT_FALSE(input->isValid());
    EXPECT_TRUE(capture.contains("body shorter than announced: 49992 of 100000"));
}

TEST_F(Stream, RawReadsStopAtTheBodysEndAndThePositionMovesBackAtMost255) {
    ASSERT_TRUE(next(frame("abcdefgh") + "after the body"));
    char buffer[16];
    EXPECT_EQ(4, input->readRaw(buffer, 4));
    EXPECT_EQ(4, input->readRaw(buffer, 10));
    EXPECT_EQ("efgh", std::string(buffer, 4));
    EXPECT_EQ(0, input->readRaw(buffer, 10));
    EXPECT_EQ(0, input->readRaw(buffer, -1));

    std::string body300;
    for (int i = 0; i < 300; ++i) body300.push_back(static_cast<char>(i));
    ASSERT_TRUE(next(frame(body300)));
    EXPECT_EQ(body300, rest());
    input->setCurrentPos(300 - 255);
    EXPECT_EQ(45, input->getCurrentPos());
    testsupport::TraceCapture capture;
    input->setCurrentPos(300);
    input->setCurrentPos(300 - 256);
    EXPECT_TRUE(capture.contains("setCurrentPos called on CADXInputStream with invalid offer: -256"));
    EXPECT_EQ(45, input->getCurrentPos());  // clamped to the ring
    input->setCurrentPos(100000);
    EXPECT_EQ(300, input->getCurrentPos());
}

TEST_F(Stream, NumbersAndStringsAreReadAsText) {
    ASSERT_TRUE(next(frame(" x12 -5,3.5e1 \"a\\\"b\" 7 \"open")));
    int32_t a = 0;
    int16_t b = 0;
    float c = 0;
    std::string s;
    uint32_t d = 0;
    *input >> a >> b >> c >> s >> d;
    EXPECT_EQ(12, a);
    EXPECT_EQ(-5, b);
    EXPECT_FLOAT_EQ(35.0f, c);
    EXPECT_EQ("a\"b", s);
    EXPECT_EQ(7u, d);
    *input >> s;
    EXPECT_EQ("open", s);  // the body ended before the closing quote
    int32_t untouched = 99;
    *input >> untouched;
    EXPECT_EQ(99, untouched);

    ASSERT_TRUE(next(frame("+-3")));
    untouched = 99;
    *input >> untouched;  // a text the format cannot convert
    EXPECT_EQ(99, untouched);
}

TEST_F(Stream, Base64KeepsCompleteGroupsOnly) {
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"\"AAE=\"", std::string("\x00\x01", 2)},
        {"\"A A\nE=\"", std::string("\x00\x01", 2)},     // other characters passed over
        {"\"AAECAw\"", std::string("\x00\x01\x02", 3)},  // the incomplete group is dropped
        {"\"AA\xC3\xA9"
         "E=\"",
         std::string("\x00\x01", 2)},
        {"\"\"", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(next(frame(c.text)));
        BTI::CByteArray array;
        *input >> array;
        EXPECT_EQ(c.bytes, std::string(reinterpret_cast<const char*>(array.getConstData()), array.getLength()))
            << testing::PrintToString(c.text);
    }
    // 65535 bytes of text are cut to the array's 65534.
    ASSERT_TRUE(next(frame("\"" + std::string(87380, 'A') + "\"")));
    BTI::CByteArray array;
    *input >> array;
    EXPECT_EQ(65534, array.getLength());
}

TEST_F(Stream, ARecordIsReportedOnceUntilReArmedAndAWaitingOneAtOnce) {
    port->feed(frame("one"));
    port->feed(frame("two"));
    EXPECT_EQ(1, receiver.reports.load());
    ASSERT_TRUE(input->readNextMessage());
    input->enableDataReceived();  // "two" waits: reported at once
    EXPECT_EQ(2, receiver.reports.load());
    ASSERT_TRUE(input->readNextMessage());
    EXPECT_EQ("two", rest());
    input->enableDataReceived();
    EXPECT_EQ(2, receiver.reports.load());
    port->feed(frame("three"));
    EXPECT_EQ(3, receiver.reports.load());
}

TEST_F(Stream, WrittenBytesGoOutAsOneRecordAtTheFlush) {
    input->writeString("head", false);
    input->writeBytes("tail", 4, false);
    EXPECT_EQ(0u, port->writtenCount());
    input->writeString("!", true);
    EXPECT_EQ(std::vector<std::string>{"headtail!"}, port->takeWritten());
    // Without a sent report the flush waits at most its 2000 ms and counts the frame as sent.
    port->setOutcome(testsupport::ProtocolPort::Outcome::Failed);
    input->writeString("x", true);
    EXPECT_EQ(std::vector<std::string>{"x"}, port->takeWritten());
}

TEST(Counter, CountsWhatATextWriterWrites) {
    CADXOutputStreamCounter counter;
    counter << int32_t{5};
    EXPECT_EQ(2, counter.getCurrentPos());
    counter << std::string("abc");
    EXPECT_EQ(7, counter.getCurrentPos());
    const char raw[10] = {};
    EXPECT_EQ(10, counter.writeRaw(raw, 10));
    EXPECT_EQ(17, counter.getCurrentPos());
    counter << "text" << 1.5f;  // "1.500000e+00 "
    EXPECT_EQ(17 + 4 + 13, counter.getCurrentPos());
    BTI::CByteArray four(4);
    counter.setCurrentPos(0);
    counter << four;  // 8 characters of base64
    EXPECT_EQ(8, counter.getCurrentPos());
}

TEST(Records, NotificationRecords) {
    std::string out;
    CMachineState(0).buildRecord(out);
    EXPECT_EQ(40u, out.size());
    Parsed p = parse(out);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ("MachineState", p.name);
    EXPECT_EQ(20u, p.fieldsLength);
    EXPECT_EQ("Started", p.get("State"));
    CMachineState(3).buildRecord(out);
    EXPECT_EQ("Unknown", parse(out).get("State"));

    CMachineMode(true, true, 4, 7).buildRecord(out);
    EXPECT_EQ(80u, out.size());
    p = parse(out);
    EXPECT_EQ("MachineModeChange", p.name);
    EXPECT_EQ((Fields{{"Mode", "ProductionTest"}, {"EbyRunningAllowed", "true"}}), p.fields);
    CMachineMode(false, false, 0, 0).buildRecord(out);
    EXPECT_EQ(67u, out.size());
    EXPECT_EQ("MachineMode", parse(out).name);

    const char* names[] = {"Sewing",        "Embroidery",      "Service", "Setup",  "ProductionTest",
                           "UICalibration", "StitchRegulator", "Unknown", "Unknown"};
    const int32_t modes[] = {0, 1, 2, 3, 4, 5, 6, 8, -1};
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(names[i], CMachineMode::runModeName(modes[i]));
}

TEST(Records, ParameterDataLeavesEmptyTextsOut) {
    PARI::CRwParamSet set;
    set.addParameter(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(46, new CVariant(true))));
    set.addParameter(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(
        308, new CVariant(int32_t{700}), new CVariant(int32_t{100}), new CVariant(int32_t{1000}))));
    std::string out;
    CParameterData(set).buildRecord(out);
    Parsed p = parse(out);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ("ParameterData", p.name);
    ASSERT_EQ(2u, p.fields.size());
    bool ok = false;
    const std::string& first = p.fields[0].second;
    EXPECT_EQ((Fields{{"Id", u32(46)}, {"Value", "true"}}), parseFields(first, 0, first.size(), ok));
    const std::string& second = p.fields[1].second;
    EXPECT_EQ(
        (Fields{{"Id", std::string("\x34\x01\x00\x00", 4)}, {"Min", "100 "}, {"Max", "1000 "}, {"Value", "700 "}}),
        parseFields(second, 0, second.size(), ok));
    EXPECT_TRUE(ok);
}

TEST(Records, VariantTexts) {
    const std::unique_ptr<CVariant> values[] = {std::make_unique<CVariant>(true),
                                                std::make_unique<CVariant>(int32_t{5}),
                                                std::make_unique<CVariant>(-2.5f),
                                                std::make_unique<CVariant>("text"),
                                                std::make_unique<CVariant>(std::vector<int32_t>{1}),
                                                std::make_unique<CVariant>()};
    const char* texts[] = {"true", "5 ", "-2.500000e+00 ", "text", "unsupported", "unsupported"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[i], CMessage::variantToText(values[i].get()));
    EXPECT_EQ("", CMessage::variantToText(nullptr));
}

TEST(Records, StatusAnswers) {
    class Plain : public CCmdBase {
    public:
        bool execute() override { return true; }
        const char* getName() const override { return "Plain"; }
        std::string& getResult(std::string& out) override { return out; }
        bool isAsync() override { return true; }
    } command;
    std::string out;
    command.buildStatusResponse(out, true);
    EXPECT_EQ(51u, out.size());
    EXPECT_EQ(37u, parse(out).fieldsLength);
    EXPECT_EQ((Fields{{"Result", "true"}, {"Message", u32(0)}}), parse(out).fields);
    command.setMessage(14);
    command.buildStatusResponse(out, false);
    EXPECT_EQ(52u, out.size());
    EXPECT_EQ(38u, parse(out).fieldsLength);
    EXPECT_EQ((Fields{{"Result", "false"}, {"Message", std::string("\x0E\x00\x00\x00", 4)}}), parse(out).fields);
}

TEST(CommandBase, FinishReportsOnceAndTheHandleDiesWithTheCommand) {
    struct Done : IAdxDoneCallback {
        void onCommandDone(bool success, uint32_t serial) override { reports.emplace_back(success, serial); }
        std::vector<std::pair<bool, uint32_t>> reports;
    } done;
    class Async : public CCmdBase {
    public:
        bool execute() override { return true; }
        const char* getName() const override { return "Async"; }
        std::string& getResult(std::string& out) override { return out; }
        bool isAsync() override { return true; }
    };
    auto command = std::make_unique<Async>();
    Async other;
    EXPECT_NE(command->getSerial(), other.getSerial());
    command->setDoneCallback(&done);
    const std::shared_ptr<CCmdBase::CHandle> handle = command->getHandle();
    EXPECT_TRUE(handle->finish(7));
    command->finish(0);
    EXPECT_EQ(7, command->getMessage());
    ASSERT_EQ(1u, done.reports.size());
    EXPECT_EQ(std::make_pair(false, command->getSerial()), done.reports[0]);
    command.reset();
    EXPECT_FALSE(handle->isAlive());
    EXPECT_FALSE(handle->finish(0));  // a late call is dropped
    EXPECT_EQ(1u, done.reports.size());
}

TEST(CommandBase, PathHelpers) {
    const std::pair<std::string, std::string> normalized[] = {
        {"A\\B//C/", "A/B/C"}, {"", ""}, {"/", ""}, {"a////b", "a/b"}};
    for (const auto& [in, out] : normalized) {
        std::string path = in;
        CCmdBase::normalizePath(path);
        EXPECT_EQ(out, path) << in;
    }
    const std::pair<std::string, std::string> adjusted[] = {{"MyDesign/flower.exp", "MyDesign/FLOWER.EXP"},
                                                            {"Designs/x", "DESIGNS/X"},
                                                            {"Motifs", "Motifs"},
                                                            {"motifs", "MOTIFS"},
                                                            {"EbyAlphabets/a/b", "EbyAlphabets/A/B"}};
    for (const auto& [in, out] : adjusted) {
        std::string path = in;
        CCmdBase::adjustPath(path);
        EXPECT_EQ(out, path) << in;
    }
    testsupport::TraceCapture capture;
    EXPECT_FALSE(CCmdBase::entryExists("PC_CARD", nullptr, "X.EXP"));
    EXPECT_TRUE(capture.contains("CCmdBase::entryExists: returning always false."));
}

// The factory and the commands over a frame reader, with the bus client on
// the thread "ADX" and an owner of the test's parameters on another.
class Owner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    Owner() {
        for (int32_t id : {46, 308, 16, 76, 379}) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const MMU::CRcPtrConst<PARI::CParameter> p = message.getParameter();
        changes.add(std::to_string(p->getId()) + "=" +
                    CMessage::variantToText(p->getValue(PARI::CParameter::TEMP, true)));
    }
    msgitest::Log<std::string> changes;
};

class HostCommands : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        adx = threads.thread("ADX", 20);
        ownerThread = threads.thread("Owner", 25);
        threads.runOn(adx, [this] { client = std::make_unique<CADXMsgBusClient>(adx); });
        threads.runOn(ownerThread, [this] { owner = std::make_unique<Owner>(); });
        input = new CADXInputStream(&receiver, &protocol);
        ref = MMU::CGenericRcPtr<BTI::ITypedReader>(input);
        factory = std::make_unique<CCommandFactory>(*client);
    }
    void TearDown() override {
        threads.drain();
        threads.runOn(ownerThread, [this] { owner.reset(); });
        threads.runOn(adx, [this] { client.reset(); });
    }

    // The command the record makes, read on the thread "ADX".
    std::unique_ptr<CCmdBase> make(const std::string& body) {
        protocol.port(4)->feed(frame(body));
        std::unique_ptr<CCmdBase> command;
        threads.runOn(adx, [&] {
            if (input->readNextMessage()) command.reset(factory->createCommand(ref, input->getMessageSize()));
        });
        return command;
    }
    // Executes the command on "ADX" and answers its result and answer record.
    std::pair<bool, Parsed> run(CCmdBase& command) {
        bool result = false;
        std::string answer;
        threads.runOn(adx, [&] {
            result = command.execute();
            command.getResult(answer);
        });
        threads.drain();
        return {result, parse(answer)};
    }

    msgitest::Threads threads;
    OMThread* adx = nullptr;
    OMThread* ownerThread = nullptr;
    std::unique_ptr<CADXMsgBusClient> client;
    std::unique_ptr<Owner> owner;
    testsupport::FakeSerialProtokollMGR protocol;
    CountingReceiver receiver;
    CADXInputStream* input = nullptr;
    MMU::CGenericRcPtr<BTI::ITypedReader> ref;
    std::unique_ptr<CCommandFactory> factory;
};

TEST_F(HostCommands, TheFactoryMakesTheTablesCommandsOnly) {
    testsupport::TraceCapture capture;
    // Names outside the table (case counts).
    for (const char* name : {"status", "Foo", "loadFile", "StoreObjects", ""}) {
        EXPECT_EQ(nullptr, make(record(name, {{"Path", "x"}})));
        EXPECT_TRUE(capture.contains(std::string("Invalid command received: ") + name));
        EXPECT_FALSE(input->isValid()) << name;  // the fields were passed over
    }
    // Every storage request makes its command.
    for (const char* name : {"StoreObject", "StoreFile", "StoreFolder", "DeleteFile", "DeleteFolder", "GetDeviceList",
                             "DirectoryRequest", "LoadObject", "LoadFile", "RenameFile", "LoadIcon", "FileExist"}) {
        auto command = make(record(name, {}));
        ASSERT_NE(nullptr, command) << name;
        EXPECT_STREQ(name, command->getName());
        EXPECT_TRUE(command->isAsync());
    }
    auto status = make(record("Status", {}));
    ASSERT_NE(nullptr, dynamic_cast<CCmdHostAcknowledge*>(status.get()));
    EXPECT_EQ(std::string("Status"), status->getName());
    const std::string body = record("GetMachineMode", {{"Unexpected", "1"}});
    auto mode = make(body);
    ASSERT_NE(nullptr, mode);
    EXPECT_EQ(body.size(), mode->getMessageSize());
    EXPECT_TRUE(capture.contains("Unknown tag in GetMachineMode message: Unexpected"));
    // A record too short for its name gives none.
    EXPECT_EQ(nullptr, make(u32(100) + "Stat"));
}

TEST_F(HostCommands, HostAcknowledgeReadsItsResultFlag) {
    testsupport::TraceCapture capture;
    struct Case {
        Fields fields;
        bool acknowledged;
    } cases[] = {
        {{{"Result", "true"}}, true},
        {{{"Result", "false"}}, false},
        {{{"Result", "true"}, {"Result", "yes"}}, true},  // an invalid flag keeps the previous one
        {{{"Other", "x"}, {"Result", "true"}}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        auto command = make(record("Status", c.fields));
        auto* ack = dynamic_cast<CCmdHostAcknowledge*>(command.get());
        ASSERT_NE(nullptr, ack);
        EXPECT_EQ(c.acknowledged, ack->isAcknowledged());
    }
    EXPECT_TRUE(capture.contains("Invalid flag in Result-tag in HostAcknowledge message: yes"));
    EXPECT_TRUE(capture.contains("Invalid ID-tag in HostAcknowledge message: Other"));
}

TEST_F(HostCommands, FieldsPastTheFrameGetOnlyTheBytesLeft) {
    // "Value" announces 1000 bytes, the frame holds 3; the fields length lies as well.
    const std::string body =
        u32(15) + "ChangeParameter" + u32(0x7FFFFFF0) + field("Id", u32(308)) + u32(5) + "Value" + u32(1000) + "700";
    auto command = make(body);
    ASSERT_NE(nullptr, command);
    auto [result, answer] = run(*command);
    EXPECT_TRUE(result);
    EXPECT_EQ(std::vector<std::string>{"308=700 "}, owner->changes.values());
}

TEST_F(HostCommands, ParameterRequests) {
    struct Case {
        Fields fields;
        bool result;
        int32_t message;
        int32_t subscribed;  // the id subscribed afterwards, or -1
    } cases[] = {
        {{{"ParameterId", u32(308)}, {"Action", "notify"}}, true, 0, 308},
        {{{"Action", "notify"}}, true, 0, 0},  // no id: parameter 0
        {{{"ParameterId", u32(46)}, {"Action", "Notify"}}, false, 1, -1},
        {{{"ParameterId", u32(46)}}, false, 1, -1},
        {{{"ParameterId", std::string("\x2E\x00", 2)}, {"Action", "notify"}},
         false,
         5,
         -1},                                                                // the id is cut: reading stops
        {{{"ParameterId", u32(5000)}, {"Action", "notify"}}, false, 5, -1},  // outside the catalogue
        {{{"ParameterId", u32(0xFFFFFFFF)}, {"Action", "notify"}}, false, 5, -1},
    };
    testsupport::TraceCapture capture;
    for (const Case& c : cases) {
        auto command = make(record("ParameterRequest", c.fields));
        ASSERT_NE(nullptr, command);
        auto [result, answer] = run(*command);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.result ? "true" : "false", answer.get("Result"));
        EXPECT_EQ(u32(static_cast<uint32_t>(c.message)), answer.get("Message"));
        if (c.subscribed >= 0) {
            EXPECT_TRUE(client->isParameterSubscribed(c.subscribed));
            threads.runOn(adx, [&] { client->unsubscribeParameter(c.subscribed); });
        }
        for (int32_t id : {0, 46, 308}) EXPECT_FALSE(client->isParameterSubscribed(id));
    }
    EXPECT_TRUE(capture.contains("Invalid action type in ParameterRequest message: Notify"));

    // notify then remove: the later action wins.
    threads.runOn(adx, [&] { client->subscribeParameter(308); });
    auto command =
        make(record("ParameterRequest", {{"ParameterId", u32(308)}, {"Action", "notify"}, {"Action", "remove"}}));
    EXPECT_TRUE(run(*command).first);
    EXPECT_FALSE(client->isParameterSubscribed(308));
    // Removing an id never subscribed changes nothing.
    threads.runOn(adx, [&] { client->unsubscribeParameter(46); });
    EXPECT_FALSE(client->isParameterSubscribed(46));
}

TEST_F(HostCommands, ChangeParameterByTheCatalogueType) {
    struct Case {
        uint32_t id;
        std::string value;
        bool result;
        std::string sent;  // empty: nothing sent
    } cases[] = {
        {46, "true", true, "46=true"},
        {46, "TRUE", true, "46=false"},
        {46, "1", true, "46=false"},
        {308, "12abc", true, "308=12 "},
        {308, "  -7", true, "308=-7 "},
        {308, "abc", true, "308=0 "},
        {16, "1.5e0x", true, "16=1.500000e+00 "},
        {76, "name", true, "76=name"},
        {379, "1", false, ""},   // a vector: no text form
        {5000, "1", false, ""},  // outside the catalogue
        {0, "1", false, ""},
    };
    for (const Case& c : cases) {
        const std::size_t before = owner->changes.size();
        auto command = make(record("ChangeParameter", {{"Id", u32(c.id)}, {"Value", c.value}}));
        ASSERT_NE(nullptr, command);
        auto [result, answer] = run(*command);
        EXPECT_EQ(c.result, result) << c.id << " " << c.value;
        EXPECT_EQ(c.result ? "true" : "false", answer.get("Result"));
        EXPECT_EQ(u32(c.result ? 0 : 5), answer.get("Message"));
        const std::vector<std::string> sent = owner->changes.values();
        EXPECT_EQ(before + (c.sent.empty() ? 0u : 1u), sent.size());
        if (!c.sent.empty() && sent.size() > before) {
            EXPECT_EQ(c.sent, sent.back());
        }
    }
}

TEST_F(HostCommands, AMalformedOrMissingIdRefusesTheChange) {
    testsupport::TraceCapture capture;
    // A 2-byte "Id" ends the reading: the "Value" after it is not read.
    auto cut = make(record("ChangeParameter", {{"Id", "\x34\x01"}, {"Value", "700"}, {"Bad", "x"}}));
    auto [cutResult, cutAnswer] = run(*cut);
    EXPECT_FALSE(cutResult);
    std::string out;
    cut->getResult(out);
    EXPECT_EQ(52u, out.size());
    EXPECT_EQ(u32(5), cutAnswer.get("Message"));
    EXPECT_FALSE(capture.contains("Invalid ID-tag in ChangeParameter message: Bad"));

    auto missing = make(record("ChangeParameter", {{"Value", "700"}, {"Bad", "x"}}));
    auto [missingResult, missingAnswer] = run(*missing);
    EXPECT_FALSE(missingResult);
    EXPECT_EQ("false", missingAnswer.get("Result"));
    EXPECT_TRUE(capture.contains("Invalid ID-tag in ChangeParameter message: Bad"));
    EXPECT_TRUE(owner->changes.values().empty());
}

}  // namespace frametest

}  // namespace adx_tests
