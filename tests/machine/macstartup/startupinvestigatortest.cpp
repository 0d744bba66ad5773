// The start-up mode investigation through the machine controller's life cycle:
// the service key, the welcome screen and its text, the stitch-regulator foot,
// and the two start-up key states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mac/cmachinecontrollermgr.h"
#include "msbi/cmsgenterinitialmode.h"
#include "mac/cmessagebusclient.h"
#include "mac/cmodecontroller.h"
#include "mac/cstartupkeystate.h"
#include "mac/cstartupmodeinvestigator.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/imachinecontrollermgr.h"
#include "support/macsupport.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "platform/keyboard.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "sym/csystemmgr.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isubsystemmgr.h"
#include "tcsi/cobservablesadmin.h"
#include "thm/cthreadmgr.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/cvirtualfunctiondelegator.h"

namespace macstartup_tests {

using MAC::CStartupKeyState;
using MAC::CSystemMode;
using mactest::currentMode;
using mactest::poolsOtherThanParameters;
using SYM::CSystemMGR;

namespace {

// A plain function, so that advanceUntil() can take its address. A system manager that is already
// gone counts as not in mode.
bool inMode() {
    CSystemMGR* system = CSystemMGR::findInstance();
    return system != nullptr && system->getState() == CSystemMGR::RunModeSet;
}

// Hands the bus client's group "MAC" to the investigator, optionally with
// another welcome text. (The message bus's manager can be published once per
// process only, so these cases run without a bus.)
class GroupHandingManager : public MAC::CMachineControllerMGR {
public:
    // Values of parameter 248 announced at creation, on the manager's thread.
    using FootValues = std::vector<PARI::CVariant*>;

    GroupHandingManager(std::string welcomeText, FootValues footValues)
        : welcomeText_(std::move(welcomeText)), footValues_(std::move(footValues)) {}

    void doCreateSubSystem() override {
        MAC::CMachineControllerMGR::doCreateSubSystem();
        // Held until the machine controller opens delivery.
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // Sent in list order: with {true, "yes"} the text is the last value announced, which the
        // case about a foot parameter without truth value depends on.
        for (PARI::CVariant* value : footValues_) {
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(MAC::CStartupModeInvestigator::kStitchRegulatorFootParameter, value)));
        }
        // The pointers went into the parameters just sent, so the list is emptied without deleting
        // them.
        footValues_.clear();
    }

    // Fills in what the investigator will read and calls the base class last, so that the welcome
    // text and the parameter group are in place before the base initialisation runs.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override {
        PARI::CPublicParamSetPacker& group = getBusClient()->getMachineControllerGroup();
        // An empty text means "keep the stored one", which is what create() passes by default.
        if (!welcomeText_.empty()) {
            group.applyChangeRequest(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
                MAC::CStartupModeInvestigator::kWelcomeTextParameter, new PARI::CVariant(welcomeText_))));
        }
        getInvestigator()->setParameterGroup(&group.getParameterSet());
        MAC::CMachineControllerMGR::doInitialize(token);
    }

private:
    std::string welcomeText_;
    FootValues footValues_;
};

// A registered subsystem named "EBY": the embroidery module's software.
class EmbroideryManager : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "EBY"; }
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    // Keeps no share of the token: the argument ends with the call, so this subsystem does not
    // hold the phase open afterwards.
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
};

class StartupInvestigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key state belongs to the process, not to the fixture, so it is put up before a case
        // as well as after it.
        platform::setControlKeyDown(false);
        // With a null buffer the C library allocates the string; TearDown() returns to this folder
        // and then frees it.
        saved_ = getcwd(nullptr, 0);
        // The shipped working folder without the start-up file.
        std::filesystem::copy(TQX_APPDATA_DIR, dir_.file("AppData"), std::filesystem::copy_options::recursive);
        // This is the folder in which the investigation finds autorun.xml. The case about the
        // start-up file writes its own there after SetUp().
        std::filesystem::remove_all(dir_.file("AppData/PC_CARD"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        // A static setting that outlives the harness, which is why TearDown() sets it back to
        // null.
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        THM::CThreadMgr::createInstance();
        CSystemMGR::createInstance();
    }
    void TearDown() override {
        platform::setControlKeyDown(false);
        // The managers are forgotten and the thread manager destroyed while the harness still
        // exists; the pool check stays set until the harness has ended and is deleted.
        mactest::forgetManagers();
        THM::CThreadMgr::destroyInstance();
        harness_->end();
        harness_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        // Leaves for the saved folder here, while dir_ still exists; as a member it is destroyed
        // after TearDown().
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
        VFM::CKeyCodeMap::destroyInstance();
    }
    // The machine controller; a welcome text given replaces the stored one.
    void create(const std::string& welcomeText = "", GroupHandingManager::FootValues footValues = {}) {
        // The fixture holds the manager as a bare pointer and does not delete it. It is registered
        // and published before storage and bus start.
        manager_ = new GroupHandingManager(welcomeText, std::move(footValues));
        manager_->registerWithThreadManager();
        MACI::IMachineControllerMGR::setInstance(manager_);
        mactest::startStorageAndBus();
    }
    // Its runner deletes it at the end of the run.
    void registerEmbroidery() {
        auto* embroidery = new EmbroideryManager();
        embroidery->registerWithThreadManager();
        // Both cases that use the module do this between create() and the announcement, so it is
        // on the list when registration is declared complete.
        CSystemMGR::instance()->registerSubSystem(embroidery);
    }
    void settle() {
        // Repeated because work handled in one round can set off the next phase. No time is
        // advanced, so a case that checks the welcome screen after settle() has used up none of
        // its wait.
        for (int i = 0; i < 8; ++i) harness_->drain();
    }
    void advanceUntil(bool (*done)(), int ticks) {
        // The condition is tested before each step, so one that already holds costs no tick.
        // Running out of ticks is not reported here; callers check the result themselves.
        for (int i = 0; i < ticks && !done(); ++i) harness_->advance(1);
    }
    // Ends the run by way of the mode controller. The zero wait keeps the loop from blocking,
    // since time moves on only when this thread advances it, up to 200 ticks.
    void terminate() {
        manager_->getModeController()->terminate();
        settle();
        for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
        // No instance means that the run has ended; running out of ticks above shows up as a
        // failure here.
        EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
    }
    MAC::CStartupModeInvestigator::EState investigatorState() const {
        MAC::CStartupModeInvestigator* investigator = manager_->getInvestigator();
        // The investigator is deleted at the first start, so a missing one is reported as done;
        // the answer does not tell the two apart.
        return investigator != nullptr ? investigator->getState() : MAC::CStartupModeInvestigator::InvestigationDone;
    }
    testsupport::TempDir dir_;
    char* saved_ = nullptr;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    MAC::CMachineControllerMGR* manager_ = nullptr;
};

}  // namespace

TEST_F(StartupInvestigatorTest, WelcomeScreenWaits800MsThenSewing) {
    create();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    // Also proves that the investigator exists, since a missing one would read InvestigationDone;
    // the lines below use its pointer unchecked.
    ASSERT_EQ(investigatorState(), MAC::CStartupModeInvestigator::WelcomeScreen);
    // The stored welcome text is "Welcome": the short wait.
    // Both key states wait for their functions.
    MAC::CStartupModeInvestigator* investigator = manager_->getInvestigator();
    EXPECT_EQ(investigator->getServiceKeyState()->getFunctionId(), 29);
    EXPECT_EQ(investigator->getSecondKeyState()->getFunctionId(), 28);
    EXPECT_EQ(investigator->getServiceKeyState()->getState(), CStartupKeyState::NotPressed);
    EXPECT_EQ(investigator->getSecondKeyState()->getState(), CStartupKeyState::NotPressed);
    // A tick is 10 ms here: 79 ticks are 790 ms, just short of the 800 ms wait, so the mode must
    // still be open. Up to three more ticks may then bring it.
    harness_->advance(79);
    EXPECT_FALSE(inMode());
    advanceUntil(inMode, 3);
    EXPECT_TRUE(inMode());
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    // Deleted by the first start, in InvestigationDone.
    EXPECT_EQ(manager_->getInvestigator(), nullptr);
    terminate();
}

TEST_F(StartupInvestigatorTest, ControlKeyHeldStartsService) {
    create();
    // Pressed before the announcement, so the key is down when the investigation begins. settle()
    // alone must then reach the mode, with no welcome wait in between.
    platform::setControlKeyDown(true);
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    EXPECT_TRUE(inMode());
    // Service is the pair {2, 1}, against {0, 0} for sewing.
    EXPECT_EQ(currentMode(), (CSystemMode{2, 1}));
    terminate();
}

TEST_F(StartupInvestigatorTest, DebugWelcomeTextWaits10000Ms) {
    create("DEBUG");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    // 999 ticks are 9990 ms, one tick short of the long wait, and the welcome screen must still be
    // up.
    harness_->advance(999);
    EXPECT_FALSE(inMode());
    EXPECT_EQ(investigatorState(), MAC::CStartupModeInvestigator::WelcomeScreen);
    advanceUntil(inMode, 3);
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    terminate();
}

TEST_F(StartupInvestigatorTest, EnterInitialModeEndsTheWelcomeScreenAtOnce) {
    // The long wait is chosen on purpose: no time is advanced in this case, so reaching the mode
    // must be the message's doing and not the timer's.
    create("DEBUG");
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_EQ(investigatorState(), MAC::CStartupModeInvestigator::WelcomeScreen);
    // What the bus client does on the bus message CMsgEnterInitialMode.
    manager_->getBusClient()->onMsgEnterInitialMode(MSBI::CMsgEnterInitialMode());
    settle();
    EXPECT_TRUE(inMode());
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    // Once the investigator is gone, the message does nothing.
    manager_->getBusClient()->onMsgEnterInitialMode(MSBI::CMsgEnterInitialMode());
    settle();
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    terminate();
}

TEST_F(StartupInvestigatorTest, EmbroideryModuleNeverReportedStartsEmbroidery) {
    create();
    registerEmbroidery();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    // 80 ticks cover the whole 800 ms; advanceUntil() allows up to three more for the start
    // itself.
    harness_->advance(80);
    advanceUntil(inMode, 3);
    // The registered module is enough for {1, 0}: the case sends no report from it.
    EXPECT_EQ(currentMode(), (CSystemMode{1, 0}));
    terminate();
}

TEST_F(StartupInvestigatorTest, StitchRegulatorFootWinsOverTheEmbroideryModule) {
    create("", {new PARI::CVariant(true)});
    registerEmbroidery();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    harness_->advance(80);
    advanceUntil(inMode, 3);
    // Both signs are present, foot and module. {6, 6} instead of the module's {1, 0} shows which
    // of them decides.
    EXPECT_EQ(currentMode(), (CSystemMode{6, 6}));
    terminate();
}

TEST_F(StartupInvestigatorTest, FootParameterWithoutTruthValueCountsAsNoFoot) {
    // The last value seen counts; a text is no truth value.
    create("", {new PARI::CVariant(true), new PARI::CVariant(std::string("yes"))});
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    harness_->advance(80);
    advanceUntil(inMode, 3);
    // With true alone the result would be {6, 6}, as in the case before. The later text takes that
    // back, and with no module registered sewing remains.
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    terminate();
}

TEST_F(StartupInvestigatorTest, StartUpFileWithUnknownSubModeGoesOnToTheWelcomeScreen) {
    // Written before create(), so the file is there when the investigation looks for it. The main
    // mode by itself decides nothing: with a sub-mode that has no match the investigation carries
    // on as if there were no file.
    dir_.write("AppData/PC_CARD/AppData/autorun.xml",
               "<root><autorunner><MainMode>Setup</MainMode><SubMode>NoSuchMode</SubMode></autorunner></root>");
    create();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    EXPECT_EQ(investigatorState(), MAC::CStartupModeInvestigator::WelcomeScreen);
    harness_->advance(80);
    advanceUntil(inMode, 3);
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    terminate();
}

TEST_F(StartupInvestigatorTest, TerminatingDuringTheWelcomeScreenEndsTheInvestigation) {
    create();
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    ASSERT_EQ(investigatorState(), MAC::CStartupModeInvestigator::WelcomeScreen);
    // Prepare-terminate deinitialises the key states and the investigator with
    // shares of the phase's token; the investigator is deleted at terminate.
    CSystemMGR::instance()->requestTermination();
    settle();
    // Not done through terminate(), which goes by the mode controller; here the system manager is
    // asked directly while the welcome wait is still running.
    for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
    // Ending and ending well are checked apart: the flag is static and can still be read once the
    // instance is gone.
    EXPECT_FALSE(CSystemMGR::lastRunHadFatalError());
}

namespace {

// The monitor's reactive entries, "thread id|name|state" each.
std::vector<std::string> observed() {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        TCSI::CObservablesAdmin::instance()->writeReactives(writer);
    }
    std::vector<std::string> entries;
    // Reads straight from the memory of bytes, which therefore must stay unchanged until the loop
    // is done. The writer's scope was closed before, so the string is finished.
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    // There is no entry count: the list ends where the bytes end, and no bytes give an empty list.
    // The fields must be read in the order id, name, state.
    while (reader.getRemaining() > 0) {
        uint32_t threadId = 0;
        std::string name, state;
        reader >> threadId >> name >> state;
        entries.push_back(std::to_string(threadId) + "|" + name + "|" + state);
    }
    return entries;
}

class Outcome : public SYMI::IManagerCB {
public:
    // Called on the key state's thread.
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    // Atomic because the key state's thread counts while the test's thread reads.
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// A key state beside its own key-code handler on a working thread, with a
// key-code map in which function 29 is key 100.
class StartupKeyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setControlKeyDown(false);
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        thread_ = new OMThread("KeyStateTest");
        thread_->start();
        installMap();
        // Made after the thread was started and the map installed, so function 29 already has its
        // key when the handler begins to work.
        handler_ = std::make_unique<VFM::CKeyCodeHandler>(thread_);
        ASSERT_TRUE(handler_->startBehavior());
    }
    void TearDown() override {
        // The handler was built on thread_, so it goes before the harness ends. The key states are
        // locals of the cases and are gone by then.
        handler_.reset();
        harness_->end();
        harness_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
        VFM::CKeyCodeMap::destroyInstance();
        platform::setControlKeyDown(false);
    }
    static void installMap();
    // Each token answers into the same outcome_, so the counts add up over a case: 1 after
    // initialising, 2 after deinitialising, 3 after a second deinitialisation.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }

    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    OMThread* thread_ = nullptr;
    std::unique_ptr<VFM::CKeyCodeHandler> handler_;
    Outcome outcome_;
};

}  // namespace

void StartupKeyStateTest::installMap() {
    // Removes a map left by an earlier case, so that the entry streamed in below is not added to
    // old ones.
    VFM::CKeyCodeMap::destroyInstance();
    VFM::CKeyCodeMap* map = VFM::CKeyCodeMap::getInstance();
    // One entry ties key 100 to function 29. Function 28 has none, which the case without a token
    // uses.
    const std::string text =
        "<root><VFM::CKeyCodeMap><Entries><Element v=\"KeyCodeMapEntry\"><Priority>0</Priority>"
        "<ActivationOnPressed>1</ActivationOnPressed><KeyCode><e>100</e></KeyCode>"
        "<VirtualFunctionCode>29</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element></Entries>"
        "</VFM::CKeyCodeMap></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    // If the text were misread, key 100 would have no effect and the cases would fail far from the
    // cause, so the entry is checked here.
    ASSERT_NE(map->findEntry(29), nullptr);
}

TEST_F(StartupKeyStateTest, TheFunctionMarksPressedAndDeinitialisingUnregisters) {
    CStartupKeyState key(29, handler_.get(), thread_);
    EXPECT_EQ(key.getState(), CStartupKeyState::NotStarted);
    key.initialize(token());
    // There is no drain before this check: the case counts on initialize() having answered its
    // token when it returns.
    EXPECT_EQ(outcome_.done, 1);
    EXPECT_EQ(key.getState(), CStartupKeyState::NotPressed);
    // Function 29 has a map entry and gets index 1; function 28, without one, yields 0 in a later
    // case.
    EXPECT_EQ(key.getDelegatorIndex(), 1);

    handler_->dispatchKeyState(100, true);
    // The key press is handled on the working thread, so the state is read after that thread has
    // caught up.
    harness_->drain();
    EXPECT_EQ(key.getState(), CStartupKeyState::Pressed);

    // The decision reads the host's Control key, not the function.
    EXPECT_FALSE(key.isPressed());
    // The state stays Pressed throughout; just the Control key changes, and the answer goes from
    // false to true with it.
    platform::setControlKeyDown(true);
    EXPECT_TRUE(key.isPressed());

    // The token's share goes with the handled deinitialisation.
    key.deinitialize(token());
    harness_->drain();
    EXPECT_EQ(outcome_.done, 2);
    EXPECT_EQ(key.getState(), CStartupKeyState::Deinitialized);
    // With no callback left, a later press of key 100 cannot reach this key state, which is a
    // local and ends with the case.
    EXPECT_EQ(handler_->getDelegator(29, &key)->getCallbackCount(), 0u);

    // A second deinitialisation is dropped and gives its share back.
    key.deinitialize(token());
    harness_->drain();
    EXPECT_EQ(outcome_.done, 3);
    // The dropped request was answered as done, not as failed, so a caller waiting on the token is
    // released either way.
    EXPECT_EQ(outcome_.failed, 0);
}

TEST_F(StartupKeyStateTest, TheMonitorFollowsTheKeyState) {
    using Entries = std::vector<std::string>;
    {
        CStartupKeyState key(29, handler_.get(), thread_);
        // Before initialisation the entry has thread id 0 and a placeholder for its name.
        EXPECT_EQ(observed(), Entries{"0|???|not started"});
        key.initialize(token());
        const std::string id = std::to_string(thread_->getOsThreadId());
        // Guards the comparisons that follow: an id of 0 would look like that of a key state not
        // yet initialised.
        EXPECT_NE(id, "0");
        // The root's child: "Working" holds "NotPressed" and "Pressed".
        EXPECT_EQ(observed(), Entries{id + "|class MAC::CStartupKeyState|class MAC::CStartupKeyState_Working"});
        handler_->dispatchKeyState(100, true);
        harness_->drain();
        EXPECT_EQ(key.getState(), CStartupKeyState::Pressed);
        // The same entry as before the press: it shows the outer state, so the step from
        // NotPressed to Pressed is not visible in it.
        EXPECT_EQ(observed(), Entries{id + "|class MAC::CStartupKeyState|class MAC::CStartupKeyState_Working"});
        key.deinitialize(token());
        harness_->drain();
        EXPECT_EQ(observed(), Entries{id + "|class MAC::CStartupKeyState|class MAC::CStartupKeyState_Deinitialized"});
    }
    // The key state ended with the scope above and must have taken its entry along, or the monitor
    // would list an object that no longer exists.
    EXPECT_TRUE(observed().empty());
}

TEST_F(StartupKeyStateTest, DeinitialisedWithoutTokenFromNotPressed) {
    CStartupKeyState second(28, handler_.get(), thread_);  // no map entry: never fires
    second.initialize(token());
    EXPECT_EQ(second.getDelegatorIndex(), 0);
    // An empty token: nobody waits for an answer, and the final state must be reached all the
    // same.
    second.deinitialize(SYMI::CConfirmationTokenPtr());
    harness_->drain();
    EXPECT_EQ(second.getState(), CStartupKeyState::Deinitialized);
}

TEST_F(StartupKeyStateTest, DeletingAWorkingKeyStateIsFatal) {
    // This style runs the test program anew for the dying statement instead of merely forking,
    // which matters because the fixture already has threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The key state is initialised but not deinitialised when it is deleted, and the destructor
    // must end the process. The text given last has to appear in the error output of the dying
    // process. The other cases deinitialise and drain before their key state goes out of scope.
    EXPECT_DEATH(
        {
            auto* key = new CStartupKeyState(29, handler_.get(), thread_);
            key->initialize(token());
            delete key;
        },
        "cstartupkeystate");
}

}  // namespace macstartup_tests
