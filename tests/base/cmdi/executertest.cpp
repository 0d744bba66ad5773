/*
 * Drives script executers end to end: small XML scripts are written to a working folder or passed
 * as text, loaded, run on a dedicated script thread and judged by their effects. Those effects are
 * the process-wide journal of executed test commands, the success and failure counts of a client,
 * captured trace text and the entries the monitor reports. Work is asynchronous, so tests drain
 * the threads before they look at results. An executer is created on the script thread and ended
 * with terminate() plus a drain, or started with true as run's second argument and left to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "cmditestsupport.h"
#include "pla/czipfilehandler.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "tcsi/cobservablesadmin.h"

namespace cmdi_tests {

using namespace CMDI;
using cmditest::CCmdTest;
using cmditest::ExecuterClient;

namespace {

// A script of test commands, one per (text, mode) pair; extra XML inside each element.
std::string script(const std::vector<std::pair<std::string, int>>& commands, const std::string& extra = "") {
    // The texts go in unescaped, so they must be free of XML special characters. Judging by the
    // tests below, mode 0 succeeds, mode 1 fails after the command has been journaled, and mode 3
    // keeps running until something ends it.
    std::string xml = "<root>\r\n<CCmdComposite>\r\n<Commands>\r\n";
    for (const auto& c : commands)
        xml += "<Element v=\"CCmdTest\"><Text>" + c.first + "</Text><Mode>" + std::to_string(c.second) + "</Mode>" +
               extra + "</Element>\r\n";
    return xml + "</Commands>\r\n</CCmdComposite>\r\n</root>\r\n";
}

// Hands out a copy, so a test can sort or keep the entries without touching the shared journal
// that the commands write to.
std::vector<std::string> journal() {
    std::vector<std::string> entries = CCmdTest::journal();
    return entries;
}

// The monitor's reactive entries of the script: thread id, path, command, as one line each.
std::vector<std::string> observed(const std::string& path) {
    // Lets the admin write its entries into a byte buffer and parses that buffer back. An entry
    // for thread 12 that is idle comes out as "12 watched.xml not running".
    std::string bytes;
    {
        // The inner block ends the writer's life before the bytes are read.
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        TCSI::CObservablesAdmin::instance()->writeReactives(writer);
    }
    std::vector<std::string> entries;
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    while (reader.getRemaining() > 0) {
        uint32_t threadId = 0;
        std::string name, state;
        // All three fields must be read in this order even for entries of other paths, otherwise
        // the next round would start in the middle of an entry.
        reader >> threadId >> name >> state;
        if (name == path) entries.push_back(std::to_string(threadId) + " " + name + " " + state);
    }
    return entries;
}

// Gives each test its own threads and working folder. The journal is static and outlives a test,
// so it is cleared at the start; the final drain lets queued work finish before the members it may
// use are destroyed.
class Executers : public testing::Test {
protected:
    void SetUp() override {
        thread = threads.thread("Scripts");
        CCmdTest::journal().clear();
    }
    void TearDown() override { threads.drain(); }

    // An executer made on the script thread (the thread manager finds it).
    CCmdExecuter* make() {
        CCmdExecuter* executer = nullptr;
        // The lambda writes to a local by reference, so this depends on runOn returning after the
        // lambda has run. The tests never delete the pointer and must not use it after terminate()
        // and a drain.
        threads.runOn(thread, [&] { executer = new CCmdExecuter(nullptr); });
        return executer;
    }

    cmditest::Threads threads;
    cmditest::WorkingFolder folder;
    PLA::CZIPFileHandler zip;
    OMThread* thread = nullptr;
};

}  // namespace

// Checks that the factory is one shared instance, that it makes a new object per call, and that it
// answers null plus a trace for unknown names. The unique pointers take over the created objects.
TEST(CommandFactory, CreatesByClassNameAndRefusesUnknownNames) {
    ICmdFactory& factory = ICmdFactory::getInstance();
    EXPECT_EQ(&factory, &ICmdFactory::getInstance());
    std::unique_ptr<SERI::IComplexType> a(factory.create("CCmdTest"));
    std::unique_ptr<SERI::IComplexType> b(factory.create("CCmdTest"));
    ASSERT_NE(nullptr, dynamic_cast<CCmdTest*>(a.get()));
    EXPECT_NE(a.get(), b.get());
    {
        testsupport::TraceCapture trace;
        EXPECT_EQ(nullptr, factory.create("CCmdNoSuch"));
        EXPECT_EQ(nullptr, factory.create("ccmdtest")) << "names are case-sensitive";
        EXPECT_TRUE(trace.contains("CMDI::ICmdFactory: no class creator registered for class: CCmdNoSuch"))
            << trace.text();
    }
    // A second registration replaces the creator.
    factory.registerCreator("CCmdTest", []() -> ICmd* { return new CCmdComposite(); });
    std::unique_ptr<SERI::IComplexType> c(factory.create("CCmdTest"));
    EXPECT_NE(nullptr, dynamic_cast<CCmdComposite*>(c.get()));
    // The factory is shared by the whole process, so the real creator is put back; without this,
    // later scripts would get a composite wherever they name CCmdTest.
    CCmdTest::registerCreator();
}

TEST_F(Executers, TheDictionaryHoldsOneDefaultInstancePerClassInNameOrder) {
    ICmdFactory::getInstance().writeDictionary();
    std::ifstream in(folder.path(ICmdFactory::kDictionaryFile));
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    ASSERT_NE(std::string::npos, xml.find("<root>")) << xml;
    const size_t composite = xml.find("<Element v=\"CCmdComposite\"");
    const size_t test = xml.find("<Element v=\"CCmdTest\"");
    // Both positions are checked before they are compared, because a missing CCmdTest would give
    // npos, the largest value, and pass the order check. The expected order follows from the fifth
    // character, C before T.
    ASSERT_NE(std::string::npos, composite) << xml;
    ASSERT_NE(std::string::npos, test) << xml;
    EXPECT_LT(composite, test);
}

TEST_F(Executers, RunsAScriptFileAndReportsTheEnd) {
    folder.write("ok.xml", script({{"a", 0}, {"b", 0}}));
    folder.shell("mkdir -p sub");
    folder.write("sub/ok.xml", script({{"s", 0}}));
    // The second command fails, so the journal is expected to hold a and b but not c: a failing
    // command is journaled, and the script stops there.
    folder.write("bad.xml", script({{"a", 0}, {"b", 1}, {"c", 0}}));
    struct Case {
        std::string path;
        int successes;
        std::vector<std::string> journal;
    };
    // The cases also cover path forms: a V: prefix and a backslash subfolder must reach the same
    // files as plain relative paths.
    const Case cases[] = {
        {"ok.xml", 1, {"a", "b"}},
        {"V:\\ok.xml", 1, {"a", "b"}},
        {"sub\\ok.xml", 1, {"s"}},
        {"bad.xml", 0, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CCmdTest::journal().clear();
        // The client is declared before the executer runs and lives until after the last drain of
        // the round, since the executer reports to it through a raw pointer.
        ExecuterClient client;
        CCmdExecuter* executer = make();
        ASSERT_TRUE(executer->load(c.path));
        const int32_t id = executer->run(&client, false);
        EXPECT_EQ(id, executer->getSession()->getSessionId());
        threads.drain();
        EXPECT_EQ(c.successes, client.successes.load());
        EXPECT_EQ(1 - c.successes, client.failures.load());
        EXPECT_EQ(c.journal, journal());
        EXPECT_EQ("not running", executer->getSession()->describeCurrentCommand());
        // Runs again until it is terminated.
        executer->run(&client, false);
        threads.drain();
        // The counts add up over both runs: a good script gives 2 after the second run, the
        // failing one stays at 0.
        EXPECT_EQ(2 * c.successes, client.successes.load());
        // The path is kept as it was given, so the V: form is not replaced by the resolved file
        // name.
        EXPECT_EQ(c.path, executer->getPath());
        executer->terminate();
        threads.drain();
    }
}

TEST_F(Executers, UnreadableScriptsFailCleanly) {
    folder.write("unknown.xml",
                 "<root><CCmdComposite><Commands><Element v=\"CCmdNoSuch\"/></Commands>"
                 "</CCmdComposite></root>");
    {
        testsupport::TraceCapture trace;
        // One executer takes both attempts, so a failed load must leave it able to try another
        // file and to be terminated without ever having run.
        CCmdExecuter* executer = make();
        EXPECT_FALSE(executer->load("missing.xml"));
        EXPECT_FALSE(executer->load("unknown.xml"));
        executer->terminate();
        threads.drain();
        EXPECT_TRUE(trace.contains("Failed to load: missing.xml")) << trace.text();
        EXPECT_TRUE(trace.contains("Failed to load: unknown.xml")) << trace.text();
        EXPECT_TRUE(trace.contains("no class creator registered for class: CCmdNoSuch")) << trace.text();
    }
    // Ways to be unreadable besides a missing file: cut-off XML, a root object that is not a
    // composite, an unregistered command class, a mode that is not a number, and a composite
    // without its command list.
    const char* const texts[] = {
        "",
        "<root><CCmdComposite><Commands>",
        "<root><CCmdTest><Mode>0</Mode></CCmdTest></root>",
        "<root><CCmdComposite><Commands><Element v=\"CCmdNoSuch\"/></Commands></CCmdComposite></root>",
        ("<root><CCmdComposite><Commands><Element v=\"CCmdTest\"><Mode>fast</Mode></Element></Commands>"
         "</CCmdComposite></root>"),
        "<root><CCmdComposite></CCmdComposite></root>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A fresh capture per text, so that a message from an earlier round cannot satisfy the
        // check.
        testsupport::TraceCapture trace;
        CCmdExecuter* executer = make();
        EXPECT_FALSE(executer->loadString(text));
        EXPECT_TRUE(trace.contains("Failed to load in ScriptString")) << trace.text();
        executer->terminate();
        threads.drain();
    }
    // A readable text runs.
    ExecuterClient client;
    CCmdExecuter* executer = make();
    ASSERT_TRUE(executer->loadString(script({{"s", 0}})));
    executer->run(&client, true);
    threads.drain();
    EXPECT_EQ(1, client.successes.load());
}

TEST_F(Executers, ScriptsComeFromZipMembersAndRunAllTakesArchivesAndFolders) {
    folder.shell("mkdir -p src");
    folder.write("src/one.xml", script({{"one", 0}}));
    folder.write("src/two.xml", script({{"two", 0}}));
    folder.write("src/_hidden.xml", script({{"hidden", 0}}));
    folder.write("src/notes.txt", script({{"notes", 0}}));
    // The archive is built from inside src, so the member names carry no folder prefix and can be
    // addressed as archive, bar, member.
    folder.shell(
        "cd src && python3 -c \"import zipfile\nz=zipfile.ZipFile('../Scripts.zip','w',zipfile.ZIP_DEFLATED)\n"
        "[z.write(n) for n in ['one.xml','two.xml','_hidden.xml','notes.txt']]\nz.close()\"");

    ExecuterClient client;
    CCmdExecuter* executer = make();
    // A leading underscore only keeps a script out of runAll; naming it directly still loads it.
    ASSERT_TRUE(executer->load("Scripts.zip|_hidden.xml"));
    executer->run(&client, true);
    threads.drain();
    EXPECT_EQ(1, client.successes.load());
    EXPECT_EQ(std::vector<std::string>{"hidden"}, journal());

    CCmdTest::journal().clear();
    // runAll is static and makes its executers itself, so it has to be called on the script
    // thread, as make() does for a single one.
    threads.runOn(thread, [] { CCmdExecuter::runAll("Scripts.zip"); });
    threads.drain();
    std::vector<std::string> ran = journal();
    // The two scripts are independent, so the test sorts the entries rather than rely on the order
    // in which they ran.
    std::sort(ran.begin(), ran.end());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), ran);

    // A folder of the working folder.
    CCmdTest::journal().clear();
    // The subfolder is named like a script on purpose: runAll must pass it over, along with the
    // underscore file and the text file, which leaves just one.xml.
    folder.shell("mkdir -p dir/sub.xml && cp src/one.xml src/_hidden.xml src/notes.txt dir/");
    threads.runOn(thread, [] { CCmdExecuter::runAll("dir"); });
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"one"}, journal());

    // Nothing to open: nothing runs.
    CCmdTest::journal().clear();
    threads.runOn(thread, [] { CCmdExecuter::runAll("NoSuch.zip"); });
    threads.drain();
    EXPECT_TRUE(journal().empty());
}

TEST_F(Executers, BoundVariablesAndAbortRequests) {
    // The alias binds the Value attribute to session variable v, so the outcome depends on whether
    // v exists when the command is started.
    folder.write("bound.xml", script({{"b", 0}}, "<Value alias=\"v\">1</Value>"));
    {
        testsupport::TraceCapture trace;
        ExecuterClient client;
        CCmdExecuter* executer = make();
        ASSERT_TRUE(executer->load("bound.xml"));
        executer->run(&client, true);
        threads.drain();
        EXPECT_EQ(1, client.failures.load());
        EXPECT_TRUE(journal().empty()) << "the command failed before it executed";
        EXPECT_TRUE(trace.contains("CCmdTest: Variable: v for Attribute: Value not found")) << trace.text();
    }
    {
        ExecuterClient client;
        CCmdExecuter* executer = make();
        ASSERT_TRUE(executer->load("bound.xml"));
        // Same file as above, but v is set before run(), so the command gets its value and
        // executes.
        executer->getSession()->getVariableContext(true)->setVariable("v", 42);
        executer->run(&client, true);
        threads.drain();
        EXPECT_EQ(1, client.successes.load());
        EXPECT_EQ(std::vector<std::string>{"b"}, journal());
    }

    // A script that never ends: "$abort" ends it as failed unless the script holds "$abort".
    folder.write("forever.xml", script({{"f", 3}}));
    ExecuterClient client;
    CCmdExecuter* executer = make();
    ASSERT_TRUE(executer->load("forever.xml"));
    // Defining the variable in the session before the run makes this script one that holds
    // "$abort". The later request then just changes 0 to 1 and leaves the reaction to the script,
    // which goes on running.
    executer->getSession()->getVariableContext(true)->setVariable("$abort", 0);
    executer->run(&client, false);
    threads.drain();
    executer->setSessionVariable("$abort", 1);
    executer->setSessionVariable("unknown", 5);
    threads.drain();
    EXPECT_EQ(0, client.failures.load());
    // The context belongs to the session, so it is inspected before terminate().
    CCmdSession::CVariableContext* variables = executer->getSession()->getVariableContext(false);
    EXPECT_TRUE(variables->isEqual("$abort", 1));
    EXPECT_EQ(1u, variables->getVariables().count("$abort"));
    EXPECT_EQ(0u, variables->getVariables().count("unknown")) << "the executer creates no variable";
    executer->terminate();
    threads.drain();

    // The counterpart: the session has no "$abort" here, so the same request ends the run and the
    // client gets one failure.
    ExecuterClient aborted;
    executer = make();
    ASSERT_TRUE(executer->load("forever.xml"));
    executer->run(&aborted, false);
    threads.drain();
    EXPECT_NE("not running", executer->getSession()->describeCurrentCommand());
    executer->setSessionVariable("$abort", 1);
    threads.drain();
    EXPECT_EQ(1, aborted.failures.load());
    EXPECT_EQ("not running", executer->getSession()->describeCurrentCommand());
    executer->terminate();
    threads.drain();
    // Terminating an executer whose run has already ended must not report a second time.
    EXPECT_EQ(1, aborted.failures.load());
}

// A script that sets "$abort" itself as its first command and waits for it: an abort asked at its
// start, before that command has run, is not lost to the start value and ends the wait; a script
// that never sets "$abort" is still ended as failed by it.
TEST_F(Executers, AnAbortAskedBeforeTheScriptSetsItsAbortFlagIsTakenAfterIt) {
    // The first command sets the flag to 0 and the second waits for it to become 1. If the early
    // request were overwritten by that 0, the wait would go on and the success count would stay at
    // 0.
    const std::string waits =
        "<root><CCmdComposite><Commands>"
        "<Element v=\"CCmdSetVariable\"><Name>$abort</Name><Value>0</Value></Element>"
        "<Element v=\"CCmdCheckVariable\"><TimeoutMs>-1</TimeoutMs><Name>$abort</Name><Value>1</Value></Element>"
        "</Commands></CCmdComposite></root>";
    ExecuterClient client;
    CCmdExecuter* executer = make();
    ASSERT_TRUE(executer->loadString(waits));
    executer->run(&client, false);
    // There is deliberately no drain between run() and this call, so the request is made without
    // waiting for the script's first command.
    executer->setSessionVariable("$abort", 1);
    threads.drain();
    EXPECT_EQ(1, client.successes.load());
    EXPECT_EQ(0, client.failures.load());
    executer->terminate();
    threads.drain();

    folder.write("forever.xml", script({{"f", 3}}));
    ExecuterClient aborted;
    executer = make();
    ASSERT_TRUE(executer->load("forever.xml"));
    executer->run(&aborted, false);
    executer->setSessionVariable("$abort", 1);
    threads.drain();
    EXPECT_EQ(1, aborted.failures.load());
    executer->terminate();
    threads.drain();
}

TEST_F(Executers, TheMonitorSeesTheRunningCommandUntilTheExecuterIsGone) {
    folder.write("watched.xml", script({{"f", 3}}));
    ExecuterClient client;
    CCmdExecuter* executer = make();
    ASSERT_TRUE(executer->load("watched.xml"));
    const std::string id = std::to_string(thread->getOsThreadId());
    // Rules out an id that was never filled in, which would make the comparisons below pass with a
    // meaningless thread number.
    EXPECT_NE("0", id);
    // The entry is there as soon as the script is loaded, before any run.
    EXPECT_EQ(std::vector<std::string>{id + " watched.xml not running"}, observed("watched.xml"));
    executer->run(&client, false);
    threads.drain();
    // The command never ends by itself, so its description stays the same between this read and
    // the monitor's.
    const std::string running = executer->getSession()->describeCurrentCommand();
    EXPECT_NE("not running", running);
    EXPECT_EQ(std::vector<std::string>{id + " watched.xml " + running}, observed("watched.xml"));
    executer->terminate();
    threads.drain();
    EXPECT_TRUE(observed("watched.xml").empty());
}

TEST_F(Executers, TerminateWhileRunningCancelsTheScript) {
    folder.write("forever.xml", script({{"f", 3}}));
    ExecuterClient client;
    CCmdExecuter* executer = make();
    ASSERT_TRUE(executer->load("forever.xml"));
    executer->run(&client, true);
    threads.drain();
    // Proves that the command had really started, so the terminate() below hits a running script
    // and not one still waiting.
    EXPECT_EQ(std::vector<std::string>{"f"}, journal());
    executer->terminate();
    threads.drain();
    // A cancelled run counts as neither success nor failure; the sum is 0 only if the client heard
    // of no outcome.
    EXPECT_EQ(0, client.successes.load() + client.failures.load());
}

TEST_F(Executers, AnExecuterNeedsAWorkingThread) {
    // The fixture has threads running, and the threadsafe style starts the death test in a freshly
    // executed process instead of a bare fork of this one.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The constructor is called directly on the test's own thread, not through runOn as in make(),
    // and is expected to end the process.
    EXPECT_DEATH(CCmdExecuter(nullptr), "");
}

}  // namespace cmdi_tests
