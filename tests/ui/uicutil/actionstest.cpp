// The toolbox's actions: messages made by name, scripts, system-mode requests, value selection,
// bus requests and the keys of a text field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pla/czipfilehandler.h"
#include "support/nullsystem.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uicutil/cuiactionexecutecmd.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionmsg.h"
#include "uicutil/cuiactionselectvalue.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uicutil/cuimodeltextactions.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace uicutil_tests {

using UICUtil::CUIActionInvokeSYMMode;
using UICUtil::CUIActionInvokeSYMModeFactory;

// Notes the names of the bus messages it is given.
class NamingBus : public MSBI::IMsgBus {
public:
    // The reference is taken before the name is read and given back only afterwards, so the
    // message is not touched once this bus has let go of it. Only the name is kept, never the
    // pointer. Answering true tells the sender that the message was accepted.
    bool sendMsg(MSBI::IMsg* message) override {
        message->addRef();
        names.add(message->getName());
        message->release();
        return true;
    }
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}
    msgitest::Log<std::string> names;
};

// Published in place of the real bus manager so that an action finds a bus through the singleton.
// The lifecycle calls do nothing and the two that report a result answer true.
class NamingBusMGR : public MSBI::IMsgBusMGR {
public:
    uint32_t getDefaultPriority() const override { return 12; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    // Hands out the address of a member: the caller must not delete it, and it is valid only as
    // long as this manager lives.
    MSBI::IMsgBus* getMsgBus() override { return &bus; }
    NamingBus bus;
};

// The mode requests as the machine controller receives them, with the object that came.
class ModeRequests : public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                     public MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver {
public:
    // The line holds run mode, then sub-mode, so a request for 3 and 7 reads "change 3,7". The
    // address is noted only to be compared with that of a later request; the message may be gone
    // by then, so it must not be dereferenced.
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        lines.add("change " + std::to_string(m.getRunMode()) + "," + std::to_string(m.getSubMode()));
        objects.add(&m);
    }
    void onMsgMACChangeToPreviousSystemMode(const MACI::CMsgMACChangeToPreviousSystemMode&) override {
        lines.add("previous");
    }
    msgitest::Log<std::string> lines;
    msgitest::Log<const void*> objects;
};

// A UI thread, the mode receivers and, when asked for, a published message bus.
class ToolboxActions : public testsupport::UiThreadTest {
protected:
    // The creator is registered because CUIActionSendMsg finds its message class by the name
    // "CMsgMACChangeSystemMode". The receivers are constructed on the UI thread, the same thread
    // on which the actions are performed.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MACI::CMsgMACChangeSystemMode::registerCreator();
        ui_ = threads_.thread("WinThread", 21);
        onUi([&] { requests_ = std::make_unique<ModeRequests>(); });
    }
    // The receivers are destroyed on the thread that made them. The published manager is a member
    // of this fixture, so the singleton must let go of it before the fixture is destroyed; a test
    // that never published leaves the singleton alone.
    void TearDown() override {
        onUi([&] { requests_.reset(); });
        if (busPublished_) MSBI::IMsgBusMGR::clearInstance();
    }
    // Has to run before the action or factory under test is created, since these look for the bus
    // when they start. The flag tells TearDown that there is an instance to clear.
    void publishBus() {
        MSBI::IMsgBusMGR::registerInstance(&busManager_);
        busPublished_ = true;
    }
    // Performs the action twice as a click would, on the UI thread, and releases it.
    void clickTwice(UIF::IUIFActionCB* action) {
        // One reference spans both performs, so the action cannot end between the clicks. The
        // release then deletes an action that nobody else holds, so a test must not touch such an
        // action after clickTwice.
        onUi([&] {
            action->retain();
            action->perform(nullptr);
            action->perform(nullptr);
            action->release();
        });
    }

    testsupport::NullSystemMGR system_;
    NamingBusMGR busManager_;
    bool busPublished_ = false;
    // Held by pointer so that construction and destruction can both be run on the UI thread
    // instead of with the fixture.
    std::unique_ptr<ModeRequests> requests_;
};

// Two clicks give two identical requests, and the receiver sees the same address twice: the action
// builds its message once and sends that object again, rather than parsing the body on each click.
TEST_F(ToolboxActions, SendMessageSendsOneFilledMessageOnEveryPerform) {
    clickTwice(new UICUtil::CUIActionSendMsg("CMsgMACChangeSystemMode", "<RunMode>3</RunMode><SubMode>7</SubMode>"));
    EXPECT_EQ(requests_->lines.values(), (std::vector<std::string>{"change 3,7", "change 3,7"}));
    const std::vector<const void*> objects = requests_->objects.values();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], objects[1]);
}

// The body is wrapped in an OBJECT element even when it is empty, so it still loads as a document.
// Neither field is named in it, hence run mode and sub-mode both arrive as 0.
TEST_F(ToolboxActions, SendMessageWithAnEmptyBodySendsTheDefaults) {
    testsupport::TraceCapture trace;
    auto* action = new UICUtil::CUIActionSendMsg("CMsgMACChangeSystemMode", "");
    EXPECT_EQ(action->msgContent(), "<OBJECT></OBJECT>");
    clickTwice(action);
    EXPECT_EQ(requests_->lines.values(), (std::vector<std::string>{"change 0,0", "change 0,0"}));
}

// A failed attempt is not remembered: each perform tries again and reports again, so two performs
// give two traces for each action. After a failure there is neither a message nor a sender, and
// nothing reaches the receivers. The second body breaks off inside its closing tag, and the trace
// shows it with the OBJECT wrapper already added.
TEST_F(ToolboxActions, SendMessageOfAnUnknownClassOrBodyReportsOnEveryPerform) {
    testsupport::TraceCapture trace;
    onUi([&] {
        UICUtil::CUIActionSendMsg unknown("CMsgNoSuchMessage", "");
        unknown.performWithValue(0);
        unknown.performWithValue(0);
        EXPECT_FALSE(unknown.hasSender());
        EXPECT_EQ(unknown.message(), nullptr);

        UICUtil::CUIActionSendMsg broken("CMsgMACChangeSystemMode", "<RunMode>3</Run");
        broken.performWithValue(0);
        broken.performWithValue(0);
        EXPECT_EQ(broken.message(), nullptr);
        EXPECT_FALSE(broken.hasSender());
    });
    EXPECT_EQ(trace.count("UICUtil/Error/Default> Unknown MsgName: CMsgNoSuchMessage"), 2);
    EXPECT_EQ(trace.count("Failed to load MsgContent: <OBJECT><RunMode>3</Run</OBJECT>"), 2);
    EXPECT_TRUE(requests_->lines.values().empty());
}

// A script counts as a file name when its first ".xml" is also its end. In "a.xml|b.xml" the first
// one ends after 5 of 11 characters, so the whole is taken as script text although it ends in
// ".xml" too. An archive member passes because ".zip|" does not matter to the search. The bare
// ".xml" passes, while "xml" without the dot does not.
TEST(ExecuteCommandScripts, FileNamesEndInTheirFirstXml) {
    const std::vector<std::pair<const char*, bool>> cases{{"TestCommands.xml", true},
                                                          {"servicescriptsstandard.zip|checkouttests.xml", true},
                                                          {"<OBJECT><CCmdComposite/></OBJECT>", false},
                                                          {"a.xml|b.xml", false},
                                                          {"<x>.xml</x> and.xml", false},
                                                          {".xml", true},
                                                          {"xml", false},
                                                          {"", false}};
    for (const auto& [script, file] : cases)
        EXPECT_EQ(UICUtil::CUIActionExecuteCmd::isFileName(script), file) << script;
}

// The constructor itself ends the process, before any perform. The pattern is the name of the
// source file that the fatal report has to mention.
TEST(ExecuteCommandDeathTest, ANullScriptIsFatal) {
    EXPECT_DEATH(UICUtil::CUIActionExecuteCmd(nullptr), "cuiactionexecutecmd");
}

class ExecuteCommand : public ::testing::Test {
protected:
    // Builds the smallest script with a visible effect: one trace command at level Error, whose
    // text the tests count in the captured trace. The callers pass "root" as the outer element for
    // files and "OBJECT" for script given as text.
    static std::string traceScript(const std::string& root, const std::string& text) {
        return "<" + root + "><CCmdComposite><Commands><Element v=\"CCmdTrace\"><Level>Error</Level><Text>" + text +
               "</Text></Element></Commands></CCmdComposite></" + root + ">";
    }
    void SetUp() override {
        // SetUp runs for each test, but a function-local static is initialised once per process,
        // so the command creators are registered a single time however many tests run.
        static const bool registered = [] {
            CMDI::registerCreators();
            return true;
        }();
        (void)registered;
        std::filesystem::create_directories(dir_.file("AppData"));
        dir_.write("AppData/TestCommands.xml", traceScript("root", "from the file"));
        dir_.write("AppData/servicescriptsstandard.zip",
                   testsupport::storedZip({{"checkouttests.xml", traceScript("root", "from the archive")}}));
        // The file access is set before the archive handler is made, and TearDown removes the two
        // in the reverse order. The factory gets the path "prog", a neighbour of the "AppData"
        // directory that holds the scripts.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
    }
    void TearDown() override {
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // The action lives only inside the lambda and is destroyed before the drain. Draining lets
    // work that the script left in the queues finish, so the caller can count traces as soon as
    // this returns.
    void perform(const std::string& script) {
        threads_.runOn(ui_, [&] {
            UICUtil::CUIActionExecuteCmd action(script.c_str());
            action.performWithValue(0);
        });
        threads_.drain();
    }

    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
};

// An archive member is written as archive, bar, member. Each of the three sources has its own
// text, so the counts show which script ran; the text script is performed by two separate actions
// and therefore counts 2.
TEST_F(ExecuteCommand, RunsFilesArchiveMembersAndScriptText) {
    testsupport::TraceCapture trace;
    perform("TestCommands.xml");
    perform("servicescriptsstandard.zip|checkouttests.xml");
    perform(traceScript("OBJECT", "from the text"));
    perform(traceScript("OBJECT", "from the text"));
    EXPECT_EQ(trace.count("from the file"), 1);
    EXPECT_EQ(trace.count("from the archive"), 1);
    EXPECT_EQ(trace.count("from the text"), 2);
}

// The first script passes as a file name but no such file exists, which is reported with the name.
// The second is taken as script text and leaves its elements open. Both performs have to return
// normally.
TEST_F(ExecuteCommand, AScriptThatDoesNotLoadRunsNothing) {
    testsupport::TraceCapture trace;
    perform("Absent.xml");
    perform("<OBJECT><CCmdComposite><Commands>");
    EXPECT_TRUE(trace.contains("Failed to load: Absent.xml"));
    EXPECT_EQ(trace.count("CCmdTrace"), 0);
}

// Kinds 1, 4 and 5 go out as messages on the bus, kinds 2 and 3 as requests to the machine
// controller, and kind 0 sends nothing. That is why two logs are compared, each with two entries
// per sending action. The bus is published first because the factory looks for it when it is made.
TEST_F(ToolboxActions, ModeActionsSendByTheirKind) {
    publishBus();
    auto* factory = new CUIActionInvokeSYMModeFactory;
    EXPECT_TRUE(factory->isStarted());
    std::vector<CUIActionInvokeSYMMode*> actions{
        new CUIActionInvokeSYMMode,       factory->createEnterInitialMode(),
        factory->createChangeMode(2, 14), factory->createChangeToPreviousSystemMode(),
        factory->createPreviousMode(),    factory->createTerminateSystem()};
    // The vector is ordered by kind, so the index doubles as the expected number: the plain action
    // is 0, createChangeMode gives 2 and createTerminateSystem gives 5. A new kind must be put at
    // its own index.
    for (uint32_t kind = 0; kind < actions.size(); ++kind) EXPECT_EQ(actions[kind]->kind(), kind);
    actions.push_back(new CUIActionInvokeSYMMode);
    actions.back()->setKind(9);  // no such kind: nothing
    for (CUIActionInvokeSYMMode* action : actions) clickTwice(action);
    factory->terminate();
    EXPECT_EQ(busManager_.bus.names.values(),
              (std::vector<std::string>{"MsgEnterInitialMode", "MsgEnterInitialMode", "MsgEnterPreviousRunMode",
                                        "MsgEnterPreviousRunMode", "MsgTerminateSystem", "MsgTerminateSystem"}));
    EXPECT_EQ(requests_->lines.values(),
              (std::vector<std::string>{"change 2,14", "change 2,14", "previous", "previous"}));
}

// A missing bus is reported but not fatal. The factory can still be terminated, and the action's
// create succeeds although isStarted stays false. Performing the action in that state has to
// return, and terminate has to work as usual.
TEST_F(ToolboxActions, WithoutABusTheFactoryAndTheBusActionAreNotStarted) {
    testsupport::TraceCapture trace;
    auto* factory = new CUIActionInvokeSYMModeFactory;
    EXPECT_FALSE(factory->isStarted());
    factory->terminate();
    auto* enter = new UICUtil::CUIActionEnterInitialMode;
    ASSERT_TRUE(enter->create());
    EXPECT_FALSE(enter->isStarted());
    onUi([&] { enter->perform(nullptr); });
    enter->terminate();
    EXPECT_TRUE(
        trace.contains("UICUtil/FatalError/Default> CUIActionInvokeSYMModeFactory: no MSBI::IMsgBusMGR available!"));
    EXPECT_TRUE(trace.contains("CUIActionMsg: no MSBI::IMsgBusMGR available!"));
}

// After create the action holds one reference to itself. clickTwice raises the count to 2 and
// brings it back to 1, so unlike an action that was never created this one survives the clicks and
// needs terminate to end.
TEST_F(ToolboxActions, EnterInitialModePostsOneRequestPerClick) {
    publishBus();
    auto* action = new UICUtil::CUIActionEnterInitialMode;
    ASSERT_TRUE(action->create());
    EXPECT_TRUE(action->isStarted());
    clickTwice(action);
    EXPECT_EQ(action->refCount(), 1);  // its own, until terminate
    action->terminate();
    EXPECT_EQ(busManager_.bus.names.values(), (std::vector<std::string>{"MsgEnterInitialMode", "MsgEnterInitialMode"}));
}

// The model's count shows who holds it: 1 for the test and 1 for the action make 2, and ending the
// action brings it back to 1. The value passed in, 3, is dropped in favour of the 7 given at
// construction.
TEST(SelectValue, SetsItsModelAndIgnoresTheValuePerformed) {
    auto* model = new UIF::CUIFDefaultValueModel(0);
    model->retain();
    auto* action = new UICUtil::CUIActionSelectValue(model, 7);
    ASSERT_TRUE(action->create());
    EXPECT_EQ(model->refCount(), 2);
    action->performWithValue(3);
    EXPECT_EQ(model->value(), 7);
    action->terminate();  // the last reference: deleted, the model released
    EXPECT_EQ(model->refCount(), 1);
    model->release();

    // Without a model, perform has nothing to set and must simply return. As create is not called
    // here, the reference taken by the test is the only one and its release ends the action.
    auto* idle = new UICUtil::CUIActionSelectValue(nullptr, 7);
    idle->retain();
    idle->perform(nullptr);
    idle->release();
}

// The texts follow one calculation. Operation 5 leaves "12" on show, and the next digit replaces
// it with "4" instead of appending. Operation 0 then completes the sum, 12 + 4 = 16, and the
// finishing key leaves the result as it is.
TEST(TextKeys, EditTheirModel) {
    auto* model = new UICUtil::CUIModelText(1);
    model->retain();
    std::vector<UIF::IUIFActionCB*> keys{model->createClearAction(),
                                         model->createAddTextAction("12"),
                                         model->createAddTextAction("3"),
                                         model->createBackSpaceAction(),
                                         model->createCalculatorOperationAction(5),
                                         model->createAddTextAction("4"),
                                         model->createCalculatorOperationAction(0),
                                         model->createFinishedAction()};
    std::vector<std::string> texts;
    // Each key is released before the next one is performed, so a calculation in progress has to
    // survive the key that began it. The text is read before the release, while key and model are
    // both held.
    for (UIF::IUIFActionCB* key : keys) {
        key->retain();
        key->perform(nullptr);
        texts.push_back(model->text());
        key->release();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "12", "123", "12", "12", "4", "16", "16"}));
    model->release();
}

// A text key cannot exist without its model: the constructor ends the process with a report that
// names its source file.
TEST(TextKeysDeathTest, AKeyWithoutModelIsFatal) {
    EXPECT_DEATH(UICUtil::CUIModelText::CActionClear(nullptr), "cuimodeltextactions");
}

}  // namespace uicutil_tests
