// The message, trace and file commands run in scripts by an executer, time
// from the manual tick: sending and awaiting typed messages, copying their
// fields into variables, trace lines with the script's output, file copies.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "cmdi/cmsgcmdoutput.h"
#include "cmditestsupport.h"
#include "msgi/cmsgvalue.h"
#include "seri/cstringbufferwriter.h"
#include "support/tracecapture.h"
#include "tcsi/itracecontroller.h"

namespace cmdi_tests {

using namespace CMDI;

// Named: the test sources are compiled together.
namespace msgtest {

std::string el(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}
std::string tag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
std::string set(const std::string& name, const std::string& value) {
    return el("CCmdSetVariable", tag("Name", name) + tag("Value", value));
}
// A CMsgValue element: plain fields, or fields bound to variables.
std::string value(const std::string& name, const std::string& number) {
    return "<Message v=\"CMsgValue\">" + tag("Value", number) + tag("Name", name) + "</Message>";
}
// "Value" bound to the variable; "Name" x, or bound too when a variable is named.
std::string boundValue(const std::string& nameVariable, const std::string& valueVariable) {
    const std::string name = nameVariable.empty() ? "<Name>x</Name>" : "<Name alias=\"" + nameVariable + "\">x</Name>";
    return "<Message v=\"CMsgValue\"><Value alias=\"" + valueVariable + "\">0</Value>" + name + "</Message>";
}
std::string trace(const std::string& level, const std::string& text) {
    return el("CCmdTrace", tag("Level", level) + tag("Text", text));
}
std::string wrap(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

template <class Message>
struct Collected {
    std::mutex mutex;
    std::vector<std::string> texts;
    void add(const std::string& text) {
        std::lock_guard<std::mutex> guard(mutex);
        texts.push_back(text);
    }
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(mutex);
        return std::move(texts);
    }
};

class OutputReceiver : public CMsgCMDOutput::CMsgCMDOutputReceiver {
public:
    void onMsgCMDOutput(const CMsgCMDOutput& message) override { seen.add(message.getText()); }
    Collected<CMsgCMDOutput> seen;
};

class ValueReceiver : public MSGI::CMsgValue::CMsgValueReceiver {
public:
    void onMsgValue(const MSGI::CMsgValue& message) override {
        seen.add(message.getName() + "=" + std::to_string(message.getValue()));
    }
    Collected<MSGI::CMsgValue> seen;
};

// Log to file as a list of rows: each writer's text with a copy of its file name.
struct LoggedRows {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> rows;
};
LoggedRows& loggedRows() {
    static LoggedRows rows;
    return rows;
}
class RowWriter : public SERI::CStringBufferWriter {
public:
    explicit RowWriter(std::string fileName)
        : CStringBufferWriter(&text_, nullptr, 0), fileName_(std::move(fileName)) {}
    using CStringBufferWriter::operator<<;
    // A row's text as it is (the string writer would quote it).
    ITypedWriter& operator<<(const char* value) override {
        text_ += value;
        return *this;
    }
    ~RowWriter() override {
        std::lock_guard<std::mutex> guard(loggedRows().mutex);
        loggedRows().rows.emplace_back(fileName_, text_);
    }

private:
    std::string text_;
    std::string fileName_;
};
class LogController : public testsupport::ConsoleController {
public:
    MMU::CGenericRcPtr<BTI::ITypedWriter> createLogToFileWriter(const char* fileName) override {
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new RowWriter(fileName));
    }
    bool isLogToFileEnabled() override { return enabled; }
    bool enabled = true;
};

class MessageCommands : public testing::Test {
protected:
    void SetUp() override {
        CMDI::registerCreators();
        MSGI::registerMessageClasses<MSGI::CMsgValue>();
        thread = threads.thread("Scripts");
        peer = threads.thread("Peer");
        threads.runOn(peer, [this] {
            output = new OutputReceiver();
            sender = new MSGI::CMsgValue::CMsgValueSender();
        });
    }
    void TearDown() override {
        endScript();
        threads.runOn(peer, [this] {
            delete output;
            delete valueReceiver;
            delete sender;
        });
        threads.drain();
    }

    bool start(const std::string& commands) {
        client.successes = 0;
        client.failures = 0;
        threads.runOn(thread, [this] { executer = new CCmdExecuter(nullptr); });
        if (!executer->loadString(wrap(commands))) {
            threads.runOn(thread, [this] { executer->terminate(); });
            executer = nullptr;
            return false;
        }
        threads.runOn(thread, [this] { executer->run(&client, false); });
        threads.drain();
        return true;
    }
    void endScript() {
        if (executer == nullptr) return;
        threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
        executer = nullptr;
    }
    int outcome() const {
        if (client.successes + client.failures == 0) return -1;
        return client.successes > 0 ? 1 : 0;
    }
    double variable(const std::string& name) {
        double result = -1;
        threads.runOn(thread, [&] {
            if (auto* store = executer->getSession()->getVariableContext(false)) store->getVariable(name, result);
        });
        return result;
    }
    void send(const std::string& name, double number) {
        threads.runOn(peer, [&] { sender->send(name, number); });
        threads.drain();
    }

    cmditest::Threads threads;
    cmditest::WorkingFolder folder;
    OMThread* thread = nullptr;
    OMThread* peer = nullptr;
    CCmdExecuter* executer = nullptr;
    cmditest::ExecuterClient client;
    OutputReceiver* output = nullptr;
    ValueReceiver* valueReceiver = nullptr;
    MSGI::CMsgValue::CMsgValueSender* sender = nullptr;
};

TEST_F(MessageCommands, SentMessagesNeedAReceiver) {
    // The warning is written at level 3, below the session source's default.
    ASSERT_TRUE(start(el("CCmdMsg", value("speed", "3"))));
    EXPECT_EQ(0, outcome());
    endScript();
    threads.runOn(peer, [this] { valueReceiver = new ValueReceiver(); });
    // The bound field takes the variable's value at each execution.
    ASSERT_TRUE(start(set("v", "7") + el("CCmdMsg", boundValue("", "v")) +
                      el("CCmdIncrementVariable", tag("Name", "v") + tag("Value", "1")) +
                      el("CCmdMsg", boundValue("", "v"))));
    threads.drain();
    EXPECT_EQ(1, outcome());
    EXPECT_EQ((std::vector<std::string>{"x=7.000000", "x=8.000000"}), valueReceiver->seen.take());
}

TEST_F(MessageCommands, UnknownMessageClassesDoNotLoad) {
    testsupport::TraceCapture records;
    for (const char* cls : {"CCmdMsg", "CCmdReceiveMsg", "CCmdReceiveMsgToVariable"}) {
        SCOPED_TRACE(cls);
        EXPECT_FALSE(start(el(cls, tag("TimeoutMs", "1") + "<Message v=\"CMsgNobodyKnows\"><A>1</A></Message>")));
    }
}

TEST_F(MessageCommands, ReceivedMessagesMatchOnEveryField) {
    const struct {
        const char* name;
        const char* sentName;
        double sent;
        int outcome;
        int32_t atMs;
    } cases[] = {
        {"match after 100 ms", "speed", 3, 1, 100},
        {"other value", "speed", 4, 0, 500},
        {"other name", "speeds", 3, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(el("CCmdReceiveMsg", tag("TimeoutMs", "500") + value("speed", "3"))));
        int32_t endedAt = -1;
        for (int32_t ms = 0; ms <= 600; ms += 10) {
            if (ms == 100) send(c.sentName, c.sent);
            if (endedAt < 0 && outcome() >= 0) endedAt = ms;
            threads.advance(1);
        }
        EXPECT_EQ(c.outcome, outcome());
        EXPECT_EQ(c.atMs, endedAt);
        endScript();
    }
    // Expected contents from variables; without a limit it waits.
    ASSERT_TRUE(start(set("v", "5") + el("CCmdReceiveMsg", tag("TimeoutMs", "0") + boundValue("", "v"))));
    threads.advance(100);
    send("x", 4);
    EXPECT_EQ(-1, outcome());
    send("x", 5);
    EXPECT_EQ(1, outcome());
}

TEST_F(MessageCommands, ReceivedFieldsFillVariablesFromThenOn) {
    {
        testsupport::TraceCapture records;
        ASSERT_TRUE(start(el("CCmdReceiveMsgToVariable", value("speed", "3"))));
        EXPECT_EQ(0, outcome());
        EXPECT_TRUE(records.contains("CCmdReceiveMsgToVariable: No ALIAS-Attributes defined for Message!"))
            << records.text();
        endScript();
    }
    ASSERT_TRUE(start(el("CCmdReceiveMsgToVariable", boundValue("n", "v")) + el("CCmdWait", tag("TimeoutMs", "1000"))));
    EXPECT_EQ(-1, variable("v"));
    send("speed", 12.5);
    EXPECT_EQ(12.5, variable("v"));
    send("speed", -3);
    EXPECT_EQ(-3, variable("v"));
}

// A listener's receiver is made on the session's thread at its first execution, which is fatal
// once the thread's owner has left it: the owner ends the scripts it started before it leaves.
TEST_F(MessageCommands, RunAllScriptsEndWithTheirThreadsOwnerBeforeTheyFirstListen) {
    const std::string listen =
        el("CCmdReceiveMsg", tag("TimeoutMs", "0") + value("speed", "3")) + trace("Error", "heard");
    folder.shell("mkdir -p listeners");
    folder.write("listeners/one.xml", wrap(el("CCmdWait", tag("TimeoutMs", "100")) + listen));
    folder.write("listeners/two.xml", wrap(el("CCmdWait", tag("TimeoutMs", "200")) + listen));
    OMThread* leaving = threads.thread("Leaving");
    threads.runOn(leaving, [] { CCmdExecuter::runAll("listeners"); });
    threads.runOn(thread, [] { CCmdExecuter::runAll("listeners"); });
    threads.advance(5);

    // Asked from another thread; the share comes back once both scripts are gone.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<void> share = held;
    threads.runOn(peer, [&] { CCmdExecuter::terminateAll(leaving, std::move(held)); });
    threads.drain();
    EXPECT_TRUE(share.expired());

    // The waits end after the leave: nothing more runs there. The other thread's scripts listen on.
    threads.leave(leaving);
    threads.advance(30);
    send("speed", 3);
    EXPECT_EQ((std::vector<std::string>{"heard", "heard"}), output->seen.take());

    // None left to end on either thread (those that ended by themselves included): at once.
    for (OMThread* owner : {leaving, thread}) {
        auto again = std::make_shared<int>(0);
        std::weak_ptr<void> kept = again;
        CCmdExecuter::terminateAll(owner, std::move(again));
        EXPECT_TRUE(kept.expired());
    }
}

TEST_F(MessageCommands, TracesReachTheTraceAndTheScriptOutput) {
    ASSERT_TRUE(start(
        set("speed", "800") + set("fine", "800.456") + set("one", "1") + trace("Error", "e") + trace("Warning", "w") +
        trace("Info", "i") + trace("info", "lower") +
        el("CCmdTraceVariable",
           tag("Level", "Error") + tag("Text", "Speed") + tag("Variable", "speed") + tag("TextAfter", "rpm")) +
        el("CCmdTraceVariable",
           tag("Level", "Error") + tag("Text", "Speed") + tag("Variable", "fine") + tag("TextAfter", "rpm")) +
        el("CCmdTraceVariables", tag("Level", "Error") + tag("FileName", "x") + tag("Variables", "  one   nothing "))));
    threads.drain();
    EXPECT_EQ(1, outcome());
    EXPECT_EQ(
        (std::vector<std::string>{"e", "w", "i", "lower", "Speed 800 rpm", "Speed 800.46 rpm", "1.0000 nothing "}),
        output->seen.take());
    endScript();

    // Levels: the session's source writes errors only by default.
    testsupport::TraceCapture records;
    ASSERT_TRUE(start(trace("Error", "an error") + trace("Warning", "a warning") + trace("Bogus", "bogus")));
    EXPECT_TRUE(records.contains("CCmdTrace: an error")) << records.text();
    EXPECT_FALSE(records.contains("a warning"));
    EXPECT_FALSE(records.contains("bogus"));
    endScript();

    ASSERT_TRUE(start(el("CCmdTraceVariable",
                         tag("Level", "Info") + tag("Text", "t") + tag("Variable", "none") + tag("TextAfter", ""))));
    EXPECT_EQ(0, outcome());
    EXPECT_TRUE(records.contains("CCmdTraceVariable: Context contains no variable: none"));
    endScript();
    ASSERT_TRUE(start(el("CCmdTraceVariables", tag("Level", "Info") + tag("FileName", "") + tag("Variables", "a"))));
    EXPECT_EQ(0, outcome());
    EXPECT_TRUE(records.contains("CCmdTraceVariables: error context"));
}

TEST_F(MessageCommands, CopiesGoThroughTheWorkingFolder) {
    folder.write("data.bin", std::string(5000, 'x') + "end");
    auto read = [&](const std::string& name) {
        std::ifstream in(folder.path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const struct {
        const char* name;
        std::string commands;
        int outcome;
        const char* written;
    } cases[] = {
        {"plain", tag("SourcePath", "data.bin") + tag("DestinationPath", "copy.bin"), 1, "copy.bin"},
        {"backup 0", tag("SourcePath", "data.bin") + tag("DestinationPath", "b.bin") + tag("BackupNr", "0"), 1,
         "b.bin"},
        {"backup 3", tag("SourcePath", "data.bin") + tag("DestinationPath", "data.bin") + tag("BackupNr", "3"), 1,
         "data3.bin"},
        {"backup without a dot", tag("SourcePath", "data.bin") + tag("DestinationPath", "plain") + tag("BackupNr", "2"),
         1, "plain2"},
        {"missing source", tag("SourcePath", "none.bin") + tag("DestinationPath", "n.bin"), 0, ""},
        {"outside", tag("SourcePath", "data.bin") + tag("DestinationPath", "../outside.bin"), 0, ""},
        {"own file", tag("SourcePath", "data.bin") + tag("DestinationPath", "EEPROM"), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture records;
        ASSERT_TRUE(start(el("CCmdCopyFile", c.commands)));
        EXPECT_EQ(c.outcome, outcome());
        if (c.outcome == 1) {
            EXPECT_EQ(read("data.bin"), read(c.written));
        } else {
            EXPECT_TRUE(records.contains("CCmdCopyFile: Failed to copy from ")) << records.text();
        }
        endScript();
    }
    EXPECT_TRUE(read("../outside.bin").empty());
    EXPECT_TRUE(read("EEPROM").empty());
}

TEST_F(MessageCommands, LoggedValuesMakeOneRowPerNewLine) {
    LogController controller;
    TCSI::ITraceController* previous = getTraceController();
    setTraceController(&controller);
    loggedRows().rows.clear();
    auto logVariables = [](const std::string& file, const std::string& names, const char* newLine) {
        return el("CCmdLogVariables", tag("FileName", file) + tag("Variables", names) +
                                          (newLine != nullptr ? tag("NewLine", newLine) : ""));
    };
    ASSERT_TRUE(start(set("a", "3") + set("b", "2.5") + logVariables("values.txt", " a  b c ", nullptr) +
                      logVariables("first.txt", "a", "0") + logVariables("first.txt", "b", "0") +
                      logVariables("second.txt", "c", "1")));
    EXPECT_EQ(1, outcome());
    endScript();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"values.txt", "3, 2.50, c,  "},
                                                                {"second.txt", "3, 2.50, c,  "}}),
              loggedRows().rows);

    // While log to file is off nothing is appended; without variables the command fails.
    controller.enabled = false;
    loggedRows().rows.clear();
    ASSERT_TRUE(start(set("a", "3") + logVariables("x.txt", "a", "1")));
    EXPECT_EQ(1, outcome());
    endScript();
    EXPECT_TRUE(loggedRows().rows.empty());
    {
        testsupport::TraceCapture records;
        ASSERT_TRUE(start(logVariables("x.txt", "a", "1")));
        EXPECT_EQ(0, outcome());
        EXPECT_TRUE(records.contains("CCmdLogVariables: error context"));
        endScript();
    }
    setTraceController(previous);
}

}  // namespace msgtest

}  // namespace cmdi_tests
