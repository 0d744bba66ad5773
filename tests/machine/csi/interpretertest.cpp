// The remote script interpreter through in-memory protocol ports: request
// framing, answer bytes, one script at a time, the port-22 variable requests
// and the end of the subsystem. Time comes from the manual tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdfactory.h"
#include "csi/ccommandscriptinterpreter.h"
#include "csi/ccommandscriptinterpretermgr.h"
#include "fsacmd/fsacmdregistration.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "support/protocolport.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace csi_tests {

using CSI::CCommandScriptInterpreter;

namespace {

// "CCmdCSITestSet": sets the session variable "Name" to "Value" and succeeds.
class CCmdCSITestSet : public CMDI::ICmd {
public:
    const char* getClassName() override { return "CCmdCSITestSet"; }
    void describeAttributes(SERI::ISerContext& context) override {
        SERI::CSimpleAttribute<std::string> name("Name", &name_, true);
        SERI::CSimpleAttribute<double> value("Value", &value_, true);
        context.addSimpleAttribute(name);
        context.addSimpleAttribute(value);
    }
    void execute() override {
        getSession()->getVariableContext(true)->setVariable(name_, value_);
        succeed();
    }

private:
    std::string name_;
    double value_ = 0;
};

std::string set(const std::string& name, const std::string& value) {
    return "<Element v=\"CCmdCSITestSet\"><Name>" + name + "</Name><Value>" + value + "</Value></Element>";
}
std::string wait(int ms) {
    return "<Element v=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) + "</TimeoutMs></Element>";
}
const std::string kFail = "<Element v=\"CCmdFail\"/>";

std::string script(const std::string& elements) {
    return "<OBJECT>\r\n<CCmdComposite>\r\n<Commands>" + elements + "</Commands>\r\n</CCmdComposite>\r\n</OBJECT>";
}

std::string field(const char* format, size_t length) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(length));
    return text;
}

std::string request(const std::string& text) {
    return "<CSI_Command>" + field("%10u", text.size()) + text + "</CSI_Command>";
}

// A port-22 record of strings.
std::string strings(const std::vector<std::string>& values) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        for (const std::string& v : values) writer << v;
        writer.flush();
    }
    return bytes;
}
std::vector<std::string> unstrings(const std::string& record) {
    std::vector<std::string> values;
    SERI::CBinaryBufferReader reader(record.data(), static_cast<int32_t>(record.size()));
    while (reader.getRemaining() > 0) {
        std::string v;
        reader >> v;
        values.push_back(v);
    }
    return values;
}

const std::string kEmptyResult =
    "<Result ID=\"1 \"  VERSION=\"0 \">\r\n"
    "  <Successful>\"onCmdExecuterSuccessful\"</Successful>\r\n"
    "  <Variable SIZE=\"0 \">\r\n"
    "    \r\n"
    "  </Variable>\r\n"
    "</Result>\r\n";

class Interpreter : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        CMDI::registerCreators();
        CMDI::ICmdFactory::getInstance().registerCreator("CCmdCSITestSet",
                                                         []() -> CMDI::ICmd* { return new CCmdCSITestSet(); });
        thread = threads.thread("CSI", 19);
        threads.runOn(thread, [this] { interpreter = new CCommandScriptInterpreter(thread); });
        ASSERT_TRUE(interpreter->openPorts(&protocol));
        port2 = protocol.port(2);
        port22 = protocol.port(22);
        ASSERT_NE(nullptr, port2);
        ASSERT_NE(nullptr, port22);
    }
    void TearDown() override {
        threads.drain();
        threads.runOn(thread, [this] {
            interpreter->closePorts();
            delete interpreter;
        });
        threads.drain();
    }
    void startBehaviour() {
        threads.runOn(thread, [this] { ASSERT_TRUE(interpreter->start()); });
        threads.drain();
    }
    void feed(const std::string& record) {
        port2->feed(record);
        threads.drain();
    }
    void ask(const std::vector<std::string>& values) {
        port22->feed(strings(values));
        threads.drain();
    }
    // n ticks of 10 ms.
    void advance(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) {
            threads.advance(1);
            threads.drain();
        }
    }
    std::vector<std::vector<std::string>> answers22() {
        std::vector<std::vector<std::string>> out;
        for (const std::string& record : port22->takeWritten()) out.push_back(unstrings(record));
        return out;
    }

    msgitest::Threads threads;
    testsupport::FakeSerialProtokollMGR protocol;
    OMThread* thread = nullptr;
    CCommandScriptInterpreter* interpreter = nullptr;
    testsupport::ProtocolPort* port2 = nullptr;
    testsupport::ProtocolPort* port22 = nullptr;
};

}  // namespace

TEST_F(Interpreter, AnswersCarryTheOutcomeAndTheVariablesInNameOrder) {
    startBehaviour();
    struct Case {
        const char* name;
        std::string script;
        size_t bytes;
    };
    const Case cases[] = {
        {"empty success", script(""), 181},
        {"failure", script(kFail), 177},
        {"one variable", script(set("x", "1")), 298},
        {"three variables", script(set("z", "3") + set("x", "1") + set("y", "2.5")), 532},
    };
    std::vector<std::string> answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed(request(c.script));
        std::vector<std::string> written = port2->takeWritten();
        ASSERT_EQ(1u, written.size());
        EXPECT_EQ(c.bytes, written[0].size());
        answers.push_back(written[0]);
    }
    EXPECT_EQ("<Response_CSI>       142" + kEmptyResult + "</Response_CSI>", answers[0]);
    EXPECT_EQ("<Response_CSI>       138", answers[1].substr(0, 24));
    EXPECT_NE(std::string::npos, answers[1].find("<Successful>\"onCmdExecuterFailed\"</Successful>"));
    EXPECT_EQ(
        "<Response_CSI>       259"
        "<Result ID=\"1 \"  VERSION=\"0 \">\r\n"
        "  <Successful>\"onCmdExecuterSuccessful\"</Successful>\r\n"
        "  <Variable SIZE=\"1 \">\r\n"
        "        <Key>\"x\"</Key>\r\n"
        "    <Value TYPE=\"CVariable\">\r\n"
        "      <VariableValue>1.000000e+000 </VariableValue>\r\n"
        "    </Value>\r\n"
        "\r\n"
        "  </Variable>\r\n"
        "</Result>\r\n"
        "</Response_CSI>",
        answers[2]);
    const std::string& three = answers[3];
    EXPECT_NE(std::string::npos, three.find("<Variable SIZE=\"3 \">"));
    const size_t x = three.find("<Key>\"x\"</Key>");
    const size_t y = three.find("    <Key>\"y\"</Key>");
    const size_t z = three.find("    <Key>\"z\"</Key>");
    EXPECT_TRUE(x < y && y < z) << three;
    EXPECT_NE(std::string::npos, three.find("<VariableValue>2.500000e+000 </VariableValue>"));
    EXPECT_EQ(nullptr, interpreter->getExecuter()) << "the executer is gone after its answer";
}

TEST_F(Interpreter, FramingTakesWellFormedRequestsAndRefusesTheRest) {
    startBehaviour();
    const std::string body = script("");
    const std::string len = field("%10u", body.size());
    const std::string zeros = field("%010u", body.size());
    struct Case {
        const char* name;
        std::string record;
        bool runs;
        std::string script;  // the script text taken, when it runs
    };
    const Case cases[] = {
        {"plain", request(body), true, body},
        {"garbage without '<' in front", "abcdefghijklmnopqrstuvwxyz" + request(body), true, body},
        {"garbage with '<' in front", "x<y<<z" + request(body), true, body},
        {"a '<' just before the tag", "<" + request(body), true, body},
        {"zero-padded length", "<CSI_Command>" + zeros + body + "</CSI_Command>", true, body},
        {"blanks, then the digits", "<CSI_Command>" + len + body + "</CSI_Command>", true, body},
        {"bytes after the end tag", request(body) + "<CSI_Command>trailing", true, body},
        {"text after the last </OBJECT>", request(body + "\r\n<broken"), true, body},
        {"a zero byte ends the script", request(body + std::string(1, '\0') + "<broken"), true, body},
        {"empty record", "", false, ""},
        {"ends in the start tag", "<CSI_Com", false, ""},
        {"ends in the length", "<CSI_Command>     ", false, ""},
        {"length without digits", "<CSI_Command>      abcd" + body + "</CSI_Command>", false, ""},
        {"negative length", "<CSI_Command>" + field("%10d", 0).replace(8, 2, "-5") + body + "</CSI_Command>", false,
         ""},
        {"length beyond the record", "<CSI_Command>" + field("%10u", body.size() + 100) + body + "</CSI_Command>",
         false, ""},
        {"ends in the script", "<CSI_Command>" + len + body.substr(0, 20), false, ""},
        {"ends before the end tag", "<CSI_Command>" + len + body + "</CSI_Comm", false, ""},
        {"wrong end tag", "<CSI_Command>" + len + body + "</CSI_Commanx", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        {
            testsupport::TraceCapture trace;
            feed(c.record);
            text = trace.text();
        }
        const std::vector<std::string> written = port2->takeWritten();
        if (c.runs) {
            ASSERT_EQ(1u, written.size());
            EXPECT_EQ(181u, written[0].size());
            EXPECT_EQ(c.script, interpreter->getScript());
        } else {
            EXPECT_TRUE(written.empty());
            EXPECT_NE(std::string::npos, text.find("Request refused")) << text;
        }
    }
    // Two records waiting at once are both served; the refusal of the first
    // leaves the second alone.
    port2->feed("<CSI_Command>      abcd");
    port2->feed(request(body));
    threads.drain();
    EXPECT_EQ(1u, port2->takeWritten().size());
}

TEST_F(Interpreter, ScriptsThatDoNotLoadGetNoAnswerAndTheNextIsServed) {
    startBehaviour();
    const std::string unreadable[] = {
        script("<Element v=\"CCmdNoSuch\"/>"),
        "<OBJECT><CCmdWait><TimeoutMs>1</TimeoutMs></CCmdWait></OBJECT>",
        "no xml at all",
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        testsupport::TraceCapture trace;
        feed(request(text));
        advance(2);
        EXPECT_EQ(0u, port2->writtenCount());
        EXPECT_EQ(nullptr, interpreter->getExecuter());
    }
    feed(request(script("")));
    EXPECT_EQ(1u, port2->takeWritten().size());
}

// The file commands take their defaults for attributes a host script leaves
// out, so each loads, runs and is answered (here without an EEPROM device or a
// file-access facade, all by their failure).
TEST_F(Interpreter, FileCommandsWithoutTheirAttributesAreAnswered) {
    FSACmd::registerCreators();
    startBehaviour();
    for (const char* command :
         {"CCmdFSAEEpromBackupSave", "CCmdFSAEEpromBackupRestore", "CCmdFSAFormatEeprom", "CCmdFSAEepromReadFixedData",
          "CCmdFSADirectoryMake", "CCmdFSAWriteFile", "CCmdFSAEepromWriteFixedData"}) {
        SCOPED_TRACE(command);
        feed(request(script("<Element v=\"" + std::string(command) + "\"/>")));
        const std::vector<std::string> written = port2->takeWritten();
        ASSERT_EQ(1u, written.size());
        EXPECT_NE(std::string::npos, written[0].find("<Successful>\"onCmdExecuterFailed\"</Successful>"));
    }
}

// A script above the limit is refused by its length field, before any of it
// is read: answered as a failed script without variables, with one Error line,
// also when only the record's head arrives (the protocol keeps no more of a
// longer record). A script of the limit's size runs. While a script runs, such
// a request aborts it as any request does, and only the running one answers.
TEST_F(Interpreter, AScriptAboveTheLimitIsRefusedByItsLength) {
    startBehaviour();
    const uint64_t limit = CCommandScriptInterpreter::kMaxScriptBytes;
    EXPECT_EQ(static_cast<int32_t>(13 + 10 + limit + 14), port2->headLimit());
    EXPECT_EQ(port2->headLimit(), port2->headBytes());
    const std::string body = script(set("x", "1"));
    const std::string padded = body + std::string(limit - body.size(), ' ');  // dropped after "</OBJECT>"
    const struct {
        const char* what;
        std::string record;
        uint64_t refused;  // the length the Error line names; 0: the script runs
    } cases[] = {
        {"one byte above", request(padded + " "), limit + 1},
        {"only the head", "<CSI_Command>" + field("%10u", 4000000000u) + body.substr(0, 100), 4000000000u},
        {"the limit's size", request(padded), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TraceCapture trace;
        feed(c.record);
        const std::vector<std::string> written = port2->takeWritten();
        ASSERT_EQ(1u, written.size());
        if (c.refused == 0) {
            EXPECT_EQ(298u, written[0].size());
            continue;
        }
        EXPECT_EQ(177u, written[0].size());
        EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
        EXPECT_EQ(1, trace.count("/Error/")) << trace.text();
        EXPECT_TRUE(trace.contains("Request refused: a script of " + std::to_string(c.refused) +
                                   " bytes is above the limit of " + std::to_string(limit) + " bytes"))
            << trace.text();
        EXPECT_EQ(nullptr, interpreter->getExecuter());
    }
    feed(request(script(wait(3000))));
    advance(5);
    ASSERT_NE(nullptr, interpreter->getExecuter());
    feed(request(padded + " "));
    advance(310);
    const std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
}

// A request whose record the port kept only the head of is answered all the
// same: a head that holds the whole request runs it (the bytes after the end
// tag are ignored, however many followed); a head that ends inside the request,
// or one kept because the records before it left no room, is refused as a
// failed script with one Error line. While a script runs, such a request aborts
// it as any request does, and only the running one answers.
TEST_F(Interpreter, ARequestKeptOnlyAsItsHeadIsRunOrRefusedButNeverLeftUnanswered) {
    using ERecord = SPDI::IProtokollPort::ERecord;
    startBehaviour();
    EXPECT_EQ(port2->headLimit(), port2->headBytes());
    const std::string whole = request(script(set("x", "1")));
    const struct {
        const char* what;
        std::string record;
        ERecord kind;
        const char* refusal;  // the Error line's reason; null: the script runs
    } cases[] = {
        {"running on after its end tag", whole + std::string(1000, 'z'), ERecord::eAboveLimit, nullptr},
        {"ending inside its script", whole.substr(0, whole.size() - 40), ERecord::eAboveLimit,
         "its record runs on beyond the limit of 131072 bytes"},
        {"ending inside its end tag", whole.substr(0, whole.size() - 4), ERecord::eAboveLimit,
         "its record runs on beyond the limit of 131072 bytes"},
        {"no room", whole, ERecord::eNoRoom, "the requests received before it leave no room for it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TraceCapture trace;
        port2->feed(c.record, c.kind);
        threads.drain();
        const std::vector<std::string> written = port2->takeWritten();
        ASSERT_EQ(1u, written.size());
        if (c.refusal == nullptr) {
            EXPECT_EQ(298u, written[0].size());
            EXPECT_EQ(0, trace.count("/Error/")) << trace.text();
            continue;
        }
        EXPECT_EQ(177u, written[0].size());
        EXPECT_EQ(1, trace.count("/Error/")) << trace.text();
        EXPECT_TRUE(trace.contains(std::string("Request refused: ") + c.refusal)) << trace.text();
    }
    feed(request(script(wait(3000))));
    advance(5);
    ASSERT_NE(nullptr, interpreter->getExecuter());
    port2->feed(whole, ERecord::eNoRoom);
    threads.drain();
    advance(310);
    const std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
}

// A script within the size whose commands are more than one script may make
// is refused at its load, and, as a refusal at a limit, answered as failed
// (a script that cannot be read gets no answer).
TEST_F(Interpreter, AScriptOfMoreCommandsThanTheLimitIsAnsweredAsFailed) {
    startBehaviour();
    std::string fails;
    for (uint32_t i = 0; i <= CMDI::CCmdExecuter::kMaxScriptCommands; ++i) fails += kFail;
    ASSERT_LE(script(fails).size(), CCommandScriptInterpreter::kMaxScriptBytes);
    testsupport::TraceCapture trace;
    feed(request(script(fails)));
    const std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(177u, written[0].size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
    EXPECT_TRUE(trace.contains("Failed to load in ScriptString: a script of more than 4096 commands")) << trace.text();
    EXPECT_EQ(nullptr, interpreter->getExecuter());
}

TEST_F(Interpreter, OneRemoteScriptAtATime) {
    startBehaviour();
    // A second request aborts the running one: exactly one answer, a failure.
    feed(request(script(wait(3000) + set("late", "1"))));
    advance(5);
    ASSERT_NE(nullptr, interpreter->getExecuter());
    feed(request(script("")));
    advance(310);
    std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(177u, written[0].size());
    EXPECT_EQ(nullptr, interpreter->getExecuter());

    // A script holding "$abort" only has it set; it runs to its end.
    feed(request(script(set("$abort", "0") + wait(100))));
    feed(request(script("")));
    advance(15);
    written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterSuccessful"));
    EXPECT_NE(std::string::npos, written[0].find("<VariableValue>1.000000e+000 </VariableValue>")) << written[0];

    // The host going away aborts the running script; the answer is still written.
    feed(request(script(wait(3000))));
    port2->loseStream();
    threads.drain();
    written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
}

TEST_F(Interpreter, Port22ReadsAndSetsTheRunningScriptsVariables) {
    startBehaviour();
    // No remote script runs.
    ask({"?"});
    ask({"x ?"});
    ask({"x 5"});
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x", " ---"}}), answers22());

    // A running script without a variable store.
    feed(request(script(wait(3000))));
    ask({"?"});
    ask({"x ?"});
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x", " ---"}}), answers22());
    ask({"$abort 1"});
    ASSERT_EQ(1u, port2->takeWritten().size());

    // A running script with variables.
    feed(request(script(set("y", "2") + set("x", "1.5") + wait(3000))));
    ask({"?"});
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x 1.500000"}, {"y 2.000000"}}), answers22());
    ask({"x ?"});
    ask({"q ?"});
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x 1.500000"}, {"q", " ---"}}), answers22());
    ask({"x 7"});
    ask({"q 5"});
    ask({"y"});  // no blank: the value text is the whole record, no number: 0
    ask({"?"});
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x 7.000000"}, {"y 0.000000"}}), answers22());
    EXPECT_EQ(0u, port2->writtenCount());
    ask({"$abort 1"});
    std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
    EXPECT_NE(std::string::npos, written[0].find("<Variable SIZE=\"2 \">"));
}

TEST_F(Interpreter, RecordsBeforeTheStartAreServedWhenTheBehaviourStarts) {
    port2->feed(request(script("")));
    port22->feed(strings({"x ?"}));
    threads.drain();
    EXPECT_EQ(0u, port2->writtenCount());
    EXPECT_EQ(0u, port22->writtenCount());
    startBehaviour();
    EXPECT_TRUE(interpreter->isWorking());
    EXPECT_EQ(1u, port2->takeWritten().size());
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"x", " ---"}}), answers22());
    // Both ports go on serving.
    feed(request(script("")));
    ask({"y ?"});
    EXPECT_EQ(1u, port2->takeWritten().size());
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"y", " ---"}}), answers22());
}

TEST_F(Interpreter, PrepareTerminateDropsTheRunningScriptAndServesNoMore) {
    startBehaviour();
    feed(request(script(wait(3000))));
    ASSERT_NE(nullptr, interpreter->getExecuter());
    interpreter->prepareTerminate();
    threads.drain();
    EXPECT_FALSE(interpreter->isWorking());
    EXPECT_EQ(nullptr, interpreter->getExecuter());
    feed(request(script("")));
    ask({"?"});
    advance(310);
    EXPECT_EQ(0u, port2->writtenCount());
    threads.runOn(thread, [this] { interpreter->closePorts(); });
    EXPECT_EQ((std::vector<uint8_t>{2, 22}), protocol.closed());
}

namespace {

std::vector<std::string> gEmptyPools;
void noteEmptyPool(const char* name, int32_t) { gEmptyPools.emplace_back(name != nullptr ? name : ""); }

}  // namespace

// Records that come in a burst while the interpreter's thread is busy are all answered, and the
// events of the answers sent meanwhile empty no pool.
TEST_F(Interpreter, ABurstOfRequestsOnBothPortsIsAnsweredWithoutEmptyingAPool) {
    startBehaviour();
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    constexpr std::size_t kRequests = 100;
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) port22->feed(strings({"x ?"}));
    });
    threads.drain();
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) port2->feed(request(script("")));
    });
    threads.drain();
    EXPECT_EQ(std::vector<std::vector<std::string>>(kRequests, {"x", " ---"}), answers22());
    // The first script runs; each later request only aborts it, so the one answer is its failure.
    std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
    // The same of a host's abort requests on port 22; then the next script runs to its end.
    feed(request(script(wait(3000))));
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) port22->feed(strings({"$abort 1"}));
    });
    threads.drain();
    written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterFailed"));
    feed(request(script("")));
    written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterSuccessful"));
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
}

// A connection lost under a burst of queued answers fails each of them at once, all while the
// handler's thread is busy: the one queued error event stands for all, no pool empties, and the
// queries that follow are answered.
TEST_F(Interpreter, ABurstOfFailedAnswersOnPort22EmptiesNoPool) {
    startBehaviour();
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    constexpr std::size_t kRequests = 100;
    port22->setOutcome(testsupport::ProtocolPort::Outcome::Deferred);
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) port22->feed(strings({"x ?"}));
    });
    threads.drain();
    EXPECT_EQ(kRequests, answers22().size());
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) EXPECT_TRUE(port22->failSent());
    });
    threads.drain();
    port22->setOutcome(testsupport::ProtocolPort::Outcome::Sent);
    ask({"x ?"});
    EXPECT_EQ(std::vector<std::vector<std::string>>({{"x", " ---"}}), answers22());
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
}

// A burst of queries beyond the answers let on their way at once is answered whole and in order:
// the rest waits while that many answers are unsent, and each answer sent or failed lets one more go.
TEST_F(Interpreter, ABurstOfQueriesWaitsWhileItsAnswersAreOnTheirWay) {
    startBehaviour();
    constexpr std::size_t kMost = CCommandScriptInterpreter::CScriptVariableHandler::kMostAnswersOnTheirWay;
    constexpr std::size_t kRequests = 2 * kMost + 10;
    port22->setOutcome(testsupport::ProtocolPort::Outcome::Deferred);
    threads.runOn(thread, [this] {
        for (std::size_t i = 0; i < kRequests; ++i) port22->feed(strings({"q" + std::to_string(i) + " ?"}));
    });
    threads.drain();
    std::vector<std::vector<std::string>> answers = answers22();
    EXPECT_EQ(kMost, answers.size());
    const auto more = [&] {
        threads.drain();
        const auto taken = answers22();
        answers.insert(answers.end(), taken.begin(), taken.end());
        return answers.size();
    };
    ASSERT_TRUE(port22->completeSent());
    EXPECT_EQ(kMost + 1, more());
    ASSERT_TRUE(port22->failSent());
    EXPECT_EQ(kMost + 2, more());
    while (port22->completeSent()) {
        more();
        EXPECT_LE(static_cast<std::size_t>(port22->getRecordsOnTheirWay()), kMost);
    }
    ASSERT_EQ(kRequests, answers.size());
    for (std::size_t i = 0; i < kRequests; ++i) {
        EXPECT_EQ((std::vector<std::string>{"q" + std::to_string(i), " ---"}), answers[i]) << i;
    }
}

// The same of port 2: a burst of requests refused by their length is answered in full while the
// thread is busy, and a connection lost under those answers fails each of them.
TEST_F(Interpreter, ABurstOfAnswersOnPort2SentOrFailedEmptiesNoPool) {
    startBehaviour();
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    constexpr std::size_t kRequests = 100;
    const std::string refused = "<CSI_Command>" + field("%10u", 4000000000u) + "</CSI_Command>";
    for (const auto outcome : {testsupport::ProtocolPort::Outcome::Sent, testsupport::ProtocolPort::Outcome::Failed}) {
        port2->setOutcome(outcome);
        threads.runOn(thread, [&] {
            for (std::size_t i = 0; i < kRequests; ++i) port2->feed(refused);
        });
        threads.drain();
        const std::vector<std::string> written = port2->takeWritten();
        ASSERT_EQ(kRequests, written.size());
        EXPECT_NE(std::string::npos, written.back().find("onCmdExecuterFailed"));
    }
    port2->setOutcome(testsupport::ProtocolPort::Outcome::Sent);
    feed(request(script("")));
    const std::vector<std::string> written = port2->takeWritten();
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find("onCmdExecuterSuccessful"));
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
}

TEST(InterpreterManager, WithoutTheSerialProtocolRelationsFail) {
    msgitest::Threads threads;
    CSI::CCommandScriptInterpreterMGR manager;
    EXPECT_STREQ("CSI", manager.getName());
    EXPECT_EQ(19u, manager.getDefaultPriority());
    OMThread* thread = threads.thread("CSI", 19);
    threads.runOn(thread, [&] {
        // The manager's thread stands in for the one the thread manager gives it.
        CCommandScriptInterpreter interpreter(thread);
        EXPECT_FALSE(interpreter.openPorts(nullptr));
    });
}

TEST(InterpreterManagerDeathTest, NullManagerOrHandlerWithoutThreadIsFatal) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(CSI::CCommandScriptInterpreterMGR::setInstance(nullptr), "Assertion failed");
    EXPECT_DEATH(CCommandScriptInterpreter(nullptr), "Assertion failed");
}

}  // namespace csi_tests
