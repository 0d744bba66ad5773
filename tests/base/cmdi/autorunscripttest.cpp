// The machine controller's start-up file names a script: it runs in an
// executer of its own on the investigator's thread.
#include <gtest/gtest.h>

#include "cmditestsupport.h"
#include "mac/cmacautorunner.h"

namespace cmdi_tests {

using cmditest::CCmdTest;

namespace {

std::string autorunner(const std::string& script) {
    return "<root><autorunner><MainMode>Sewing</MainMode><Script>" + script + "</Script></autorunner></root>";
}

}  // namespace

// Each case checks both the returned answer and the journal, because a refused script must also
// leave no executed command behind. An empty name and a missing file have to give the same result:
// false and an empty journal.
TEST(AutorunScript, TheNamedScriptRunsOnTheCallingThreadOrNotAtAll) {
    cmditest::Threads threads;
    cmditest::WorkingFolder folder;
    OMThread* thread = threads.thread("Investigator");
    folder.write("start.xml",
                 "<root><CCmdComposite><Commands><Element v=\"CCmdTest\"><Text>started</Text>"
                 "</Element></Commands></CCmdComposite></root>");
    CCmdTest::journal().clear();

    struct Case {
        std::string script;
        bool runs;
    };
    const Case cases[] = {{"start.xml", true}, {"", false}, {"missing.xml", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        CCmdTest::journal().clear();
        MAC::CMACAutorunner runner;
        ASSERT_TRUE(runner.loadText(autorunner(c.script)));
        // Starts as the opposite of the expected answer, so a lambda that never assigned it would
        // fail the comparison below.
        bool answer = !c.runs;
        threads.runOn(thread, [&] { answer = runner.runScript(); });
        // The journal is read after this, once what the script left pending on the threads has
        // been dispatched.
        threads.drain();
        EXPECT_EQ(c.runs, answer);
        EXPECT_EQ(c.runs ? std::vector<std::string>{"started"} : std::vector<std::string>{}, CCmdTest::journal());
    }
    // On a given thread, from any caller.
    CCmdTest::journal().clear();
    MAC::CMACAutorunner runner;
    ASSERT_TRUE(runner.loadText(autorunner("start.xml")));
    // Called from the test's own thread with the target thread passed in, in contrast to the cases
    // above.
    EXPECT_TRUE(runner.runScript(thread));
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"started"}, CCmdTest::journal());
}

}  // namespace cmdi_tests
