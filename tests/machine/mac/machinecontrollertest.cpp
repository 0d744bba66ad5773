/*
 * Runs the machine controller from start-up to shutdown on a simulated clock and checks which mode
 * it ends up in. Three plain tests first cover the initial mode, the stack of previous modes and
 * the names in a start-up file. The fixture tests then share one sequence: SetUp builds a private
 * working folder and the managers, a test may write a start-up file,
 * announceSubSystemsRegistered() sets the start off, and settle() lets the threads finish before
 * currentMode() is read. Requests arrive through the mode controller, a parameter group or the
 * message bus. The run is brought to its end before TearDown takes the managers apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "support/groupstore.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mac/cmacautorunner.h"
#include "support/macsupport.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "mac/cmachinecontrollermgr.h"
#include "mac/cmessagebusclient.h"
#include "mac/cmodecontroller.h"
#include "mac/cpreviousmodestack.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/imachinecontrollermgr.h"
#include "msbi/imsgbusmgr.h"
#include "msbi/cmsgentersetupmode.h"
#include "msbi/cmsgterminatesystem.h"
#include "msbi/imsgbus.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "sym/csystemmgr.h"
#include "tcsi/cobservablesadmin.h"
#include "thm/cthreadmgr.h"

namespace mac_tests {

using MAC::CSystemMode;
using mactest::currentMode;
using mactest::poolsOtherThanParameters;
using SYM::CSystemMGR;

TEST(CMsgMACSystemModeChangedTest, NoModeBeforeTheFirstAnnouncement) {
    // A fresh process of its own: other cases announce modes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This death test style starts the test program again for the child, so nothing an earlier
    // case announced exists there. The comparison comes back as the exit code, 0 for a match, and
    // _Exit leaves without running static destructors or exit handlers.
    EXPECT_EXIT(std::_Exit(currentMode() == (CSystemMode{9, 163}) ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(CPreviousModeStackTest, KeepsEachModeOnceAndAtMost29) {
    MAC::CPreviousModeStack stack;
    const CSystemMode a{0, 0}, b{2, 1};
    stack.push(a);
    stack.push(b);
    // Pushing a mode that is already stored moves it to the top instead of adding it again: a, b,
    // a leaves b below a, so the pops give a and then b.
    stack.push(a);
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.pop(), a);
    EXPECT_EQ(stack.pop(), b);
    EXPECT_TRUE(stack.isEmpty());
    // 35 different modes exceed the limit of 29. That {2, 34} is on top afterwards shows that a
    // push onto a full stack is not refused; an older mode has to give way.
    for (int i = 0; i < 35; ++i) stack.push({2, i});
    EXPECT_EQ(stack.size(), 29u);
    EXPECT_EQ(stack.pop(), (CSystemMode{2, 34}));
}

TEST(CMACAutorunnerTest, ReadsModesByName) {
    struct Case {
        const char* mainMode;
        const char* subMode;
        bool found;
        CSystemMode mode;
    };
    // The refused rows show that names are compared with regard to case ("sewing" fails where
    // "Sewing" works), that the LAST_ end markers do not count as modes, and that an unknown
    // sub-mode spoils a valid main mode.
    const Case cases[] = {
        {"Setup", "", true, {3, 1}},  // an empty SubMode is Idle
        {"Sewing", "Default", true, {0, 0}}, {"Service", "InfoVersions", true, {2, 14}},
        {"Setup", "NoSuchMode", false, {}},  {"", "Idle", false, {}},
        {"LAST_RUNMODE", "", false, {}},     {"Serger", "LAST_SUBMODE", false, {}},
        {"sewing", "", false, {}},
    };
    for (const Case& c : cases) {
        MAC::CMACAutorunner autorunner;
        ASSERT_TRUE(autorunner.loadText(std::string("<root><autorunner ID=\"1\" VERSION=\"1\"><MainMode>") +
                                        c.mainMode + "</MainMode><SubMode>" + c.subMode +
                                        "</SubMode><Script></Script></autorunner></root>"));
        // The start value matches none of the expected modes, so a match below can only come from
        // what getModes() wrote. For names that are not found, the content of mode is not checked.
        CSystemMode mode{-5, -5};
        EXPECT_EQ(autorunner.getModes(mode.runMode, mode.subMode), c.found) << c.mainMode << c.subMode;
        if (c.found) {
            EXPECT_EQ(mode, c.mode) << c.mainMode << c.subMode;
        }
        EXPECT_FALSE(autorunner.runScript());
    }
    MAC::CMACAutorunner autorunner;
    // The first text breaks off before its closing tags; the second is well formed but has no
    // autorunner element. loadText() has to report both as failures.
    EXPECT_FALSE(autorunner.loadText("<root><autorunner>"));
    EXPECT_FALSE(autorunner.loadText("<root><other/></root>"));
}

namespace {

class MachineControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a null buffer getcwd allocates the string itself, so the fixture owns saved_ and
        // releases it with free().
        saved_ = getcwd(nullptr, 0);
        // The working folder "AppData" assembled from the shipped data without the
        // start-up file, published through the file access facade.
        std::filesystem::copy(TQX_APPDATA_DIR, dir_.file("AppData"), std::filesystem::copy_options::recursive);
        // A test that wants a start-up file writes its own below PC_CARD after SetUp and before it
        // announces the subsystems.
        std::filesystem::remove_all(dir_.file("AppData/PC_CARD"));
        // Runs after the copy but before the file access factory exists, so an override works on
        // the plain folder through dir_.
        prepareFolder();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        harness_ = std::make_unique<testsupport::FrameworkHarness>(tickMs_);
        THM::CThreadMgr::createInstance();
        CSystemMGR::createInstance();
        // The thread manager has to exist by now, because the controller manager registers with it
        // in the next step, and registration comes before the manager is published as the
        // instance.
        manager_ = new MAC::CMachineControllerMGR();
        manager_->registerWithThreadManager();
        MACI::IMachineControllerMGR::setInstance(manager_);
        mactest::startStorageAndBus();
    }
    // Changes to the working folder before anything starts.
    virtual void prepareFolder() {}
    // Takes things down in the reverse of SetUp: the managers, the thread manager, the harness,
    // and only then the pool check and the file access factory that the harness ran with.
    void TearDown() override {
        mactest::forgetManagers();
        THM::CThreadMgr::destroyInstance();
        harness_->end();
        harness_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        // dir_ is a member and is destroyed only after TearDown, so the process is back in its
        // former folder before the temporary one goes.
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    // Tests the condition before each tick, so it costs no time when done() already holds. It
    // gives up silently after the given ticks; the caller must check the condition itself.
    void advanceUntil(bool (*done)(), int ticks) {
        for (int i = 0; i < ticks && !done(); ++i) harness_->advance(1);
    }
    // Work hops between the machine controller's thread and the main thread
    // several times per request: drain until everything has settled.
    void settle() {
        for (int i = 0; i < 8; ++i) harness_->drain();
    }
    MAC::CModeController* controller() { return manager_->getModeController(); }
    // Requests the end and then ticks the clock up to 200 times, 2 s at 10 ms a tick.
    // waitForEnd(0) only polls, because this thread has to keep driving the clock for the shutdown
    // to proceed. Running out of ticks is not reported here.
    void terminate() {
        controller()->terminate();
        settle();
        for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    }

    testsupport::TempDir dir_;
    // SetUp hands this to the harness, so a different value must be in place before then. The tick
    // counts in the tests assume 10 ms.
    int tickMs_ = 10;
    char* saved_ = nullptr;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    MAC::CMachineControllerMGR* manager_ = nullptr;
};

// A plain function without captures, so that it fits the function pointer advanceUntil() takes.
// The null check covers the time when no system manager exists, as after the end of a run.
bool inMode() {
    CSystemMGR* system = CSystemMGR::findInstance();
    return system != nullptr && system->getState() == CSystemMGR::RunModeSet;
}

// One reactive entry of the monitor's answer.
struct Observed {
    uint32_t threadId;
    std::string name;
    std::string state;
};

std::vector<Observed> observedReactives() {
    std::string bytes;
    {
        // The inner scope ends the writer's life before bytes is read.
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        TCSI::CObservablesAdmin::instance()->writeReactives(writer);
    }
    std::vector<Observed> entries;
    // The reader works directly on the buffer of bytes, which must stay unchanged during the loop.
    // The entries follow one another without a count, so the remaining length decides when to
    // stop.
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    while (reader.getRemaining() > 0) {
        Observed entry;
        // The order of extraction is the layout of an entry: thread id, name, state. Swapping two
        // of them would misread this entry and those after it.
        reader >> entry.threadId >> entry.name >> entry.state;
        entries.push_back(entry);
    }
    return entries;
}

// The states of the entries of that name, in registration order.
std::vector<std::string> statesOf(const std::vector<Observed>& entries, const std::string& name) {
    std::vector<std::string> states;
    for (const Observed& entry : entries) {
        if (entry.name == name) states.push_back(entry.state);
    }
    return states;
}

}  // namespace

TEST_F(MachineControllerTest, StartsInTheModeOfTheStartUpFile) {
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Service</MainMode><SubMode>InfoVersions</SubMode>"
               "</autorunner></root>");
    // No clock tick is needed after this: with a start-up file the controller goes straight to the
    // named mode, without the welcome screen's delay.
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    EXPECT_TRUE(inMode());
    EXPECT_EQ(currentMode(), (CSystemMode{2, 14}));
    EXPECT_EQ(manager_->getInvestigator(), nullptr);  // gone with the first start
    // The information parameters were published before delivery opened.
    auto version = PARI::CMsgPARParameterChanged::getCurrentParameter(431);
    ASSERT_FALSE(version.isNull());
    auto simulation = PARI::CMsgPARParameterChanged::getCurrentParameter(532);
    ASSERT_FALSE(simulation.isNull());
    terminate();
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
}

TEST_F(MachineControllerTest, WithoutStartUpFileTheWelcomeScreenLeadsToSewing) {
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    EXPECT_FALSE(inMode());  // the welcome screen waits 800 ms
    // 79 ticks of 10 ms make 790 ms, just short of the 800 ms. The next step allows 5 more ticks,
    // up to 840 ms, so the change has to fall close to the limit.
    harness_->advance(79);
    EXPECT_FALSE(inMode());
    advanceUntil(inMode, 5);
    EXPECT_TRUE(inMode());
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    terminate();
}

TEST_F(MachineControllerTest, TheMonitorSeesTheStatechartsInTheirStates) {
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    using Names = std::vector<std::string>;
    std::vector<Observed> entries = observedReactives();
    // Each names its root state's current child, not the innermost state
    // (the investigator's "WelcomeScreen", the controller's "wait").
    EXPECT_EQ(statesOf(entries, "class MAC::CStartupModeInvestigator"),
              Names{"class MAC::CStartupModeInvestigator_Working"});
    // Two entries are expected because two key states are registered at this point, both in the
    // same state.
    EXPECT_EQ(statesOf(entries, "class MAC::CStartupKeyState"),
              (Names{"class MAC::CStartupKeyState_Working", "class MAC::CStartupKeyState_Working"}));
    EXPECT_EQ(statesOf(entries, "class MAC::CModeController"), Names{"class MAC::CModeController_working"});
    for (const Observed& entry : entries) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        // Entries of other namespaces may run on other threads and are left out.
        if (entry.name.rfind("class MAC::", 0) == 0) {
            EXPECT_NE(entry.threadId, 0u) << entry.name;
            EXPECT_EQ(entry.threadId, controller()->getThread()->getOsThreadId()) << entry.name;
        }
    }
    // 90 ticks are 900 ms, enough to get past the welcome screen's 800 ms.
    advanceUntil(inMode, 90);
    ASSERT_TRUE(inMode());
    entries = observedReactives();
    EXPECT_EQ(statesOf(entries, "class MAC::CModeController"), Names{"class MAC::CModeController_working"});
    // The investigator and its key states left the registry with their end.
    EXPECT_TRUE(statesOf(entries, "class MAC::CStartupModeInvestigator").empty());
    EXPECT_TRUE(statesOf(entries, "class MAC::CStartupKeyState").empty());
    terminate();
}

TEST_F(MachineControllerTest, ModeChangesAndPreviousModes) {
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Sewing</MainMode><SubMode>Default</SubMode></autorunner></root>");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_EQ(currentMode(), (CSystemMode{0, 0}));

    controller()->enterServiceMode(1);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{2, 1}));
    controller()->enterSetupMode(0);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{3, 0}));
    // The modes entered were {0, 0}, {2, 1}, {3, 0}. The first return gives {2, 1} and the second
    // {0, 0}, not {3, 0}: a mode left by going back is not put on the stack again.
    controller()->enterPreviousMode();
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{2, 1}));
    controller()->enterPreviousMode();
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    controller()->enterPreviousMode();  // refused: still in the first mode
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));

    // Two locks and one unlock keep changes blocked.
    controller()->setModeChangeAllowed(false);
    controller()->setModeChangeAllowed(false);
    controller()->setModeChangeAllowed(true);
    controller()->enterServiceMode(1);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    // The count stands at 1 here. The first call takes it to 0 and the second leaves it there; a
    // count of -1 would let the next lock pass without blocking anything.
    controller()->setModeChangeAllowed(true);
    controller()->setModeChangeAllowed(true);  // an unlock too many is ignored
    EXPECT_EQ(controller()->getBlockCount(), 0);

    // Stitch regulator with sub-mode 0 takes the last stitch-regulator sub-mode.
    controller()->enterStitchRegulatorMode(5);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{6, 5}));
    // Leaving for sewing first matters: the {6, 5} that follows must then come from the remembered
    // sub-mode and not from the mode still being current.
    controller()->enterSewingMode();
    settle();
    controller()->enterStitchRegulatorMode(0);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{6, 5}));
    terminate();
}

// Modes that cannot be entered (Mollvane has no entry; numbers outside the
// tables come only from outside) are refused before any phase runs.
TEST_F(MachineControllerTest, ModesThatCannotBeEnteredAreRefused) {
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Sewing</MainMode><SubMode>Default</SubMode></autorunner></root>");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_EQ(currentMode(), (CSystemMode{0, 0}));
    testsupport::TraceCapture capture;
    // 9 and 163 are the values of the end markers LAST_RUNMODE and LAST_SUBMODE. The two bad
    // sub-modes are paired with run mode 3, which the end of this test enters with sub-mode 0, so
    // the sub-mode alone is the reason for refusal.
    const CSystemMode refused[] = {{7, 0}, {9, 0}, {-1, 0}, {3, 163}, {3, -2}};
    for (const CSystemMode& mode : refused) {
        controller()->changeRunMode(mode.runMode, mode.subMode);
        settle();
        EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    }
    // One error line for each of the five refused requests.
    EXPECT_EQ(capture.count("MAC/Error/Default> Mode change to run mode"), 5) << capture.text();
    // A refusal must leave the controller ready: it is still in its InMode state and accepts the
    // valid request that follows.
    EXPECT_EQ(controller()->getState(), MAC::CModeController::InMode);
    controller()->enterSetupMode(0);
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{3, 0}));
    terminate();
}

TEST_F(MachineControllerTest, TheStitchRegulatorFootSwitchesSewingAndStitchRegulatorSewing) {
    // The store is a single shared instance, so the foot is added before the start-up and taken
    // out again by reset() at the end; otherwise it would carry over into later tests.
    mactest::GroupStore::instance().addFootToMac();
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Sewing</MainMode><SubMode>Default</SubMode></autorunner></root>");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_EQ(currentMode(), (CSystemMode{0, 0}));
    // The foot's parameter 248 belongs to the machine controller's own group "MAC".
    auto publish = [&](bool installed) {
        // Applies the change directly to the controller's group, as if the foot had been plugged
        // in or removed, and lets the reaction finish before the mode is read.
        manager_->getBusClient()->getMachineControllerGroup().applyChangeRequest(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(248, new PARI::CVariant(installed))));
        settle();
    };

    publish(true);
    EXPECT_EQ(currentMode(), (CSystemMode{6, 6}));
    publish(false);
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));

    // Not from the other run modes, and not while changes are blocked.
    controller()->enterServiceMode(1);
    settle();
    // The mode stays in service, but the foot now counts as installed. That is why the later
    // request for embroidery ends in {6, 6}.
    publish(true);
    EXPECT_EQ(currentMode(), (CSystemMode{2, 1}));
    controller()->enterEmbroideryMode();
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{6, 6})) << "the foot is checked on entering a mode";
    controller()->setModeChangeAllowed(false);
    publish(false);
    EXPECT_EQ(currentMode(), (CSystemMode{6, 6}));
    controller()->setModeChangeAllowed(true);
    terminate();
    mactest::GroupStore::instance().reset();
}

TEST_F(MachineControllerTest, WithoutTheMessageBusTheStartUpFails) {
    // Must come before the announcement, so that the start-up finds no bus manager.
    MSBI::IMsgBusMGR::clearInstance();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    // Allows up to 1000 ticks, 10 s of simulated time, and settles after each one so that work
    // passed between threads is finished before the end is polled again.
    for (int i = 0; i < 1000 && !CSystemMGR::waitForEnd(0); ++i) {
        harness_->advance(1);
        settle();
    }
    // Asked through a static method, since the system manager instance is gone once the run has
    // ended.
    EXPECT_TRUE(CSystemMGR::lastRunHadFatalError());
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
}

TEST_F(MachineControllerTest, BusMessagesChangeTheModeAndEndTheRun) {
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Sewing</MainMode><SubMode>Default</SubMode></autorunner></root>");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_TRUE(inMode());
    // The number in the message arrives as the sub-mode, so 1 leads to {3, 1}.
    MSBI::IMsgBusMGR::instance()->getMsgBus()->sendMsg(new MSBI::CMsgEnterSetupMode(1));
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{3, 1}));
    MSBI::IMsgBusMGR::instance()->getMsgBus()->sendMsg(new MSBI::CMsgTerminateSystem());
    settle();
    // The same wait as in terminate(), written out because here the bus message and not the
    // controller call has requested the end.
    for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
}

}  // namespace mac_tests
