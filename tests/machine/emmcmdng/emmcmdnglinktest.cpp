// The module commands through the real link ("EMM") against the emulated NG
// module of the authored machine, as the running program has them: the shipped
// connection check, the traces of an exchange, and the check failing once the
// module is unplugged.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../../base/cmdi/cmditestsupport.h"
#include "ccvi/ccviregistration.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/ccmdexecuter.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/ebyiregistration.h"
#include "emm/cmodulecmdexecutor.h"
#include "emmcmd/emmcmdregistration.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmodulecmdmgrng.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmd/imoduleeepromparameters.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/iebydesign.h"
#include "ebyi/iebyhoop.h"
#include "hgd/choop.h"
#include "seri/istreamer.h"
#include "emmcmdng/emmcmdngregistration.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "pari/pariregistration.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace emmcmdng_tests {

namespace {

// Read in binary mode, so the firmware image and the scripts arrive byte for byte. A file that
// cannot be opened gives an empty string instead of an error, so a wrong path only shows where the
// text is used, for instance when loadString refuses it.
std::string sourceFile(const std::string& relative) {
    std::ifstream in(std::string(TQX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the initialization phases that failed. The machine and the link each get a token on the
// same object, so a single count covers both; a successful confirmation leaves no trace here.
class Phase : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// Condition item ids that the connection check test reads after the script has run.
constexpr int kAttachEmbroideryModule = 5;
constexpr int kModuleConnectionOk = 6;

// Builds the machine, the link and a script thread for each test. Objects are made, used and
// destroyed on the thread that owns them, which is why nearly every access to them goes through
// runOn.
class ModuleLinkTest : public ::testing::Test {
protected:
    // gtest calls this once per test suite, and EmbroideryLinkTest inherits it, so in a full run
    // the registrations happen twice in one process and have to bear repeating.
    static void SetUpTestSuite() {
        EBYI::registerCreators();
        CCVI::registerCreators();
        EMMCmd::registerCreators();
        EMMCmdNG::registerCreators();
        PARI::registerCreators();
    }
    void SetUp() override {
        // Set before the machine is loaded and deleted after it is gone, so that the machine finds
        // the same manager for its whole life.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE");
        emm_ = threads_.thread("EMM");
        script_ = threads_.thread("Scripts");
        // The rest of the fixture relies on runOn returning only when the function has finished:
        // the lambdas capture by reference, and what they create is used straight afterwards.
        threads_.runOn(pfe_, [&] {
            machine_ = std::make_unique<PFE::CExpressionNamespace>();
            machine_->loadText(testsupport::authoredText("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
            machine_->resolve();
            machine_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
        });
        // The link comes after the machine, because the module it talks to is emulated by that
        // machine.
        threads_.runOn(emm_, [&] {
            link_ = std::make_unique<EMM::CModuleCmdExecutor>(emm_);
            link_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
        });
        // Lets the work queued by both initializations finish, so that phase_.failed is final
        // before a test body looks at it.
        threads_.drain();
        // The target path is relative to the test's working folder, so tests work on a copy and
        // leave the source tree alone.
        folder_.shell("mkdir -p PC_CARD/Firmware");
        folder_.write("PC_CARD/Firmware/EmbroideryModuleNG.hex",
                      sourceFile("data/AppData/PC_CARD/Firmware/EmbroideryModuleNG.hex"));
    }
    // Takes things down in the reverse order of SetUp: the link first, then the machine it talks
    // to, each on its own thread, and the singletons last, once neither of their users is left.
    // Deleting the module position and the parameter access keeps one test's values out of the
    // next.
    void TearDown() override {
        threads_.runOn(emm_, [&] { link_.reset(); });
        threads_.runOn(pfe_, [&] { machine_.reset(); });
        IOPI::IIOPointMGR::deleteInstance();
        EMMCmdNG::CModulePosition::deleteInstance();
        EMMCmdNG::CEbyParameterAccess::deleteInstance();
    }

    // Runs one script to its end and returns whether it succeeded. Commands that wait for a
    // timeout or a movement need ticks, as time is advanced by hand; with 0 only the work already
    // queued is carried out. A script that reports nothing, or reports twice, fails the test
    // through the count below, whatever is returned.
    bool run(const std::string& text, uint32_t ticks = 0) {
        CMDI::CCmdExecuter* executer = nullptr;
        // The executer is created and loaded on the script thread, which ties the script's work to
        // that thread rather than to the test's.
        threads_.runOn(script_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString(text));
        });
        cmditest::ExecuterClient client;
        executer->run(&client, false);
        threads_.drain();
        if (ticks > 0) threads_.advance(ticks);
        const bool ok = client.successes.load() == 1;
        EXPECT_EQ(client.successes.load() + client.failures.load(), 1);
        // The client lives on this stack frame, so the executer is ended and the queues are
        // emptied before returning; a late report would otherwise reach a dead object.
        executer->terminate();
        threads_.drain();
        return ok;
    }
    // Wraps the elements in one composite, so that several commands run as a single script with a
    // single result.
    static std::string commands(const std::string& elements) {
        return "<root><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></root>";
    }

    // Declared first and therefore destroyed last: the thread pointers below are handed out by
    // this object. phase_ likewise stands before machine_ and link_, whose tokens point to it.
    cmditest::Threads threads_;
    cmditest::WorkingFolder folder_;
    Phase phase_;
    OMThread* pfe_ = nullptr;
    OMThread* emm_ = nullptr;
    OMThread* script_ = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> machine_;
    std::unique_ptr<EMM::CModuleCmdExecutor> link_;
};

}  // namespace

TEST_F(ModuleLinkTest, ExchangesWithTheEmulatedModule) {
    ASSERT_EQ(phase_.failed, 0);
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEMMGetModuleSensorsActiveState\"></Element>")));
    MMU::CRcPtr<EBYI::CMsgEBYModuleSensorsActiveState> sensors =
        EBYI::CMsgEBYModuleSensorsActiveState::getLastMessage();
    // An assertion rather than an expectation, as the lines below dereference the message.
    ASSERT_FALSE(sensors.isNull());
    EXPECT_FALSE(sensors->getXAxisSensorIsActive());
    EXPECT_FALSE(sensors->getYAxisSensorIsActive());

    // Raises the trace level of both channels so that the bytes of each exchange are written out.
    // This comes after the sensor query, which therefore adds nothing to the capture.
    EBYI::CMsgEBYSendData::channel().getTraceSource().setThreshold(4);
    EBYI::CMsgEBYReceiveData::channel().getTraceSource().setThreshold(4);
    testsupport::TraceCapture capture;
    EXPECT_TRUE(run(commands(
        "<Element v=\"CCmdEMMSendDataWaitAcknowledge\"><DataToSend>C</DataToSend><TimeoutMs>150</TimeoutMs></Element>"
        "<Element v=\"CCmdEMMGetModulePosition\"></Element>"
        "<Element v=\"CCmdEMMModuleInHoopExchangePosition\"></Element>")));
    // The channels outlive the test, so the thresholds are put back before the results are judged.
    EBYI::CMsgEBYSendData::channel().getTraceSource().resetThreshold();
    EBYI::CMsgEBYReceiveData::channel().getTraceSource().resetThreshold();
    // 0x56 is 'V', the position request. The reply is four bytes long: 'v' (0x76), two data bytes
    // and the checksum, here 0x76 ^ 0x06 = 0x70.
    EXPECT_TRUE(capture.contains("CMsgEBYSendData DataToSend: 0x56 ResponseSize: 4")) << capture.text();
    // The emulated module's checksum byte leaves the last data byte out ('v' ^ 0x06); nothing evaluates it.
    EXPECT_TRUE(capture.contains("CMsgEBYReceiveData DataReceived: 0x76 0x06 0x87 0x70 ")) << capture.text();
    // The one-byte acknowledge. The position reply cannot satisfy this by accident, since its
    // first byte after the label is 0x76.
    EXPECT_TRUE(capture.contains("CMsgEBYReceiveData DataReceived: 0x06 ")) << capture.text();
}

// A listener script outlives its subsystem at the end of a run: an exchange it starts once the
// subsystem has left its thread fails, where making its reply receiver there ended the program.
TEST_F(ModuleLinkTest, AnExchangeOnAThreadItsOwnerHasLeftFails) {
    OMThread* leaving = threads_.thread("Leaving");
    CMDI::CCmdExecuter* executer = nullptr;
    // Loading happens while the thread is still running; only the start of the exchange falls
    // after it has been left. The run helper is of no use here because it puts its executer on the
    // script thread.
    threads_.runOn(leaving, [&] {
        executer = new CMDI::CCmdExecuter(nullptr);
        EXPECT_TRUE(executer->loadString(commands("<Element v=\"CCmdEMMGetModulePosition\"></Element>")));
    });
    threads_.leave(leaving);
    cmditest::ExecuterClient client;
    executer->run(&client, false);
    threads_.drain();
    EXPECT_EQ(client.successes.load(), 0);
    // The failure has to be reported exactly once: a script that stayed silent would leave its
    // client waiting.
    EXPECT_EQ(client.failures.load(), 1);
    executer->terminate();
    threads_.drain();
}

TEST_F(ModuleLinkTest, ConnectionCheckPassesAndFailsOnceTheModuleIsUnplugged) {
    const std::string check = sourceFile("data/embroideryscripts/_check_module_connection.xml");
    EXPECT_TRUE(run(check));
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kAttachEmbroideryModule));
    // Only asks that a state was published for this item, not that it is fulfilled.
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::getLast(kModuleConnectionOk).has_value());
    // The input at 0 unplugs the module. It belongs to the machine and is changed on the machine's
    // thread.
    threads_.runOn(pfe_, [&] {
        static_cast<PFE::CInputExpression*>(machine_->findExpression("EmbroideryModule_In"))->changeValue(0);
    });
    // An unplugged module gives no answer, so time has to pass for the waiting commands to give
    // up; the first run needed none.
    EXPECT_FALSE(run(check, 60));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kAttachEmbroideryModule));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kModuleConnectionOk));
}

TEST_F(ModuleLinkTest, ResponseSizeFromAScriptMessageIsRefused) {
    // One capture serves both rounds. The refused size is part of the expected text, so the line
    // from the first round cannot stand in for the second.
    testsupport::TraceCapture capture;
    for (const char* size : {"-5", "100000"}) {
        // The link takes it (the send succeeds) and answers nothing.
        EXPECT_TRUE(
            run(commands("<Element v=\"CCmdMsg\"><Message v=\"CMsgEBYSendData\"><DataToSend>S</DataToSend>"
                         "<ResponseSize>" +
                         std::string(size) + "</ResponseSize></Message></Element>")));
        EXPECT_TRUE(capture.contains("EMM/Error/Default> CMsgEBYSendData: ResponseSize " + std::string(size) +
                                     " refused (0 to 4096)"))
            << capture.text();
    }
    // The link goes on.
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEMMGetModuleSensorsActiveState\"></Element>")));
}

namespace {

// The module command manager's objects as the embroidery manager makes them,
// and the listener scripts of the embroidery archive.
class EmbroideryLinkTest : public ModuleLinkTest {
protected:
    // The base comes first, since the manager's objects need the threads, the machine and the link
    // to be there.
    void SetUp() override {
        ModuleLinkTest::SetUp();
        // The records have to be in place before the hoop is created and the configuration is
        // read. CHoop keeps only a pointer, which TearDown sets back to null before records_ is
        // destroyed.
        HGD::CHoop::setPersistenceForTest(&records_);
        eby_ = threads_.thread("EBY");
        threads_.runOn(eby_, [&] {
            manager_ = std::make_unique<EMMCmdNG::CModuleCmdMgrNG>();
            manager_->createHelpers();
            hoop_.reset(manager_->createEbyHoop());
            EXPECT_TRUE(EMMCmd::IModuleEepromParameters::getInstance()->readConfiguration(&records_));
        });
        // The instance only points to the hoop; hoop_ stays the owner, so TearDown has to clear
        // the instance as well as reset hoop_.
        EBYI::IEbyHoop::setInstance(hoop_.get());
        threads_.drain();
    }
    void TearDown() override {
        // The listeners go first, and the queues are drained, because a script still running could
        // reach for the hoop or the manager's helpers removed next.
        for (CMDI::CCmdExecuter* listener : listeners_) listener->terminate();
        threads_.drain();
        threads_.runOn(eby_, [&] {
            manager_->deleteHelpers();
            manager_.reset();
            hoop_.reset();
        });
        EBYI::IEbyHoop::clearInstanceForTest();
        HGD::CHoop::setPersistenceForTest(nullptr);
        // The channel remembers its last message beyond the test. Left there, it would spoil the
        // tests that expect the first hoop status of a run to be the one without a hoop.
        EBYI::CMsgEBYHoopStatus::channel().resetForTest();
        ModuleLinkTest::TearDown();
    }
    // Attaches a hoop by changing the machine's input; 0 stands for none. The drain lets the
    // change reach the module before the next query.
    void setHoopType(double type) {
        threads_.runOn(pfe_, [&] {
            static_cast<PFE::CInputExpression*>(machine_->findExpression("EmbroideryHoopType_In"))->changeValue(type);
        });
        threads_.drain();
    }
    // Starts the scripts that answer the embroidery requests. They have no client because they
    // stay waiting rather than finish; TearDown ends them through listeners_. The closing drain
    // makes sure they are listening before a test sends its first request.
    void startListeners(std::initializer_list<const char*> names = {"calibrate.xml", "detecthoop.xml", "movehoop.xml",
                                                                    "definedposition.xml"}) {
        for (const char* name : names) {
            CMDI::CCmdExecuter* executer = nullptr;
            const std::string text = sourceFile(std::string("data/embroideryscripts/") + name);
            threads_.runOn(script_, [&] {
                executer = new CMDI::CCmdExecuter(nullptr);
                EXPECT_TRUE(executer->loadString(text)) << name;
            });
            executer->run(nullptr, false);
            listeners_.push_back(executer);
        }
        threads_.drain();
    }
    // Two commands with one result: the hoop type is read and set, then position 4, the start
    // point, is asked for. Without a hoop the second command has nothing to answer, which fails
    // the whole script even though the type was set.
    static std::string hoopTypeQuery() {
        return commands(
            "<Element v=\"CCmdEMMGetAndSetHoopType\"><HoopType>Hoop</HoopType><TimeoutMs>250</TimeoutMs></Element>"
            "<Element v=\"CCmdEBYGetHoopPosition\"><CmdId>4</CmdId><PositionX>X</PositionX>"
            "<PositionY>Y</PositionY></Element>");
    }

    testsupport::TextStore records_{testsupport::TextStore::kAuthored};
    OMThread* eby_ = nullptr;
    std::unique_ptr<EMMCmdNG::CModuleCmdMgrNG> manager_;
    std::unique_ptr<EBYI::IEbyHoop> hoop_;
    std::vector<CMDI::CCmdExecuter*> listeners_;
};

// The machine-side design as the stitching status reads it.
class ReportingDesign : public EBYI::IEbyDesign {
public:
    void initialize(SYMI::CConfirmationTokenPtr) override {}
    void confirmPhase(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    IDriveSpeedItem* getFirstDriveSpeedItem() override { return nullptr; }
    // The layer index, the layer time and the total time are 2, 3 and 7, all different, so a
    // status that mixed them up would be noticed.
    int32_t getCurrentLayerIndex() override { return 2; }
    int32_t getLayerRemainingMinutes() override { return 3; }
    uint32_t getStitchCount() override { return stitchCount; }
    // Stays 0 on purpose of the check: the status must carry the stitch that was asked for, so a
    // status filled from this value would fail the test.
    uint32_t getCurrentStitchIndex() override { return 0; }
    int32_t getStitchX(uint32_t) override { return 0; }
    int32_t getStitchY(uint32_t) override { return 0; }
    int32_t getTotalRemainingMinutes() override { return 7; }
    // Set by each case; 0 plays the part of no design.
    uint32_t stitchCount = 0;
};

// The owner of EBY_STITCH_INDEX: takes each change request and publishes it.
class StitchIndexOwner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // Listens to this one parameter only; a change request for another one gets no answer from
    // here.
    StitchIndexOwner() { subscribe(PARI::EBY_STITCH_INDEX); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override { send(message.getParameter()); }
};

}  // namespace

// The embroidery control's move to a stitch, as the listener answers it: the hoop moved, the
// stitch made EBY_STITCH_INDEX, the hoop status published and then the stitching status from that
// stitch, which the control counts a skip by. Without a design the move stands and no status is
// told; a module that does not answer moves nothing and reports nothing of the stitch.
TEST_F(EmbroideryLinkTest, TheMoveToAStitchIsAnsweredWithTheStitchingStatusFromIt) {
    struct Case {
        const char* name;
        uint32_t stitches;  // of the design
        bool plugged;       // the module
        // The moving status expected after the move: 1 when it was carried out, 3 when the module
        // did not answer.
        int32_t movingStatus;
        bool reported;
    };
    const Case cases[] = {
        {"a design", 51, true, 1, true},
        {"no design", 0, true, 1, false},
        {"the module unplugged", 51, false, 3, false},
    };
    ReportingDesign design;
    EBYI::IEbyDesign::setInstance(&design);
    std::unique_ptr<StitchIndexOwner> owner;
    // Created on the embroidery thread, and destroyed there at the end of the test.
    threads_.runOn(eby_, [&] { owner = std::make_unique<StitchIndexOwner>(); });
    setHoopType(4);
    startListeners({"calibrate.xml", "stitchindex.xml"});
    // An assertion, because the cases below mean nothing if the calibration request already fails.
    ASSERT_TRUE(run(commands("<Element v=\"CCmdEBYCalibrateModule\"></Element>"), 100));
    int32_t stitch = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        design.stitchCount = c.stitches;
        // Set in each round, so a case does not depend on how the one before it left the plug.
        threads_.runOn(pfe_, [&] {
            static_cast<PFE::CInputExpression*>(machine_->findExpression("EmbroideryModule_In"))
                ->changeValue(c.plugged ? 1 : 0);
        });
        // Clears the status of the previous round; otherwise the one from the first case would
        // still be found in the two that expect none.
        EBYI::CMsgEBYStitchingStatus::channel().resetForTest();
        // Each case asks for a stitch of its own, so an answer left over from an earlier round
        // cannot match. The first case has stitch 11 and, with "0" appended to the index, Y = 110,
        // which is the stitch * 10 checked below.
        ++stitch;
        const std::string index = std::to_string(stitch);
        // Succeeds even with the module unplugged, since the script only sends the message. The
        // listener's work, or its timeout, falls into the 150 ticks, and the outcome is read from
        // the statuses.
        EXPECT_TRUE(run(commands("<Element v=\"CCmdMsg\"><Message v=\"CMsgEBYMoveHoopToPositionAndSetStitchIndex\">"
                                 "<PositionX>300</PositionX><PositionY>" +
                                 index + "0</PositionY><StitchIndex>" + index + "</StitchIndex></Message></Element>"),
                        150));
        const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> hoop = EBYI::CMsgEBYHoopStatus::getLastMessage();
        ASSERT_FALSE(hoop.isNull());
        EXPECT_EQ(hoop->getMovingStatus(), c.movingStatus);
        // The position is the requested one in all three cases, also when nothing moved; only the
        // moving status tells the difference.
        EXPECT_EQ(hoop->getPosInHoopX(), 300);
        EXPECT_EQ(hoop->getPosInHoopY(), stitch * 10);
        const MMU::CRcPtr<EBYI::CMsgEBYStitchingStatus> status = EBYI::CMsgEBYStitchingStatus::getLastMessage();
        ASSERT_EQ(!status.isNull(), c.reported);
        if (status.isNull()) continue;
        EXPECT_EQ(status->getStitchIndex(), static_cast<uint32_t>(stitch));
        EXPECT_EQ(status->getLayerIndex(), 2u);
        EXPECT_EQ(status->getLayerTime(), 3);
        EXPECT_EQ(status->getTotalTime(), 7);
    }
    threads_.runOn(eby_, [&] { owner.reset(); });
    // The design is a local object, so the instance must not point to it after the test.
    EBYI::IEbyDesign::setInstance(nullptr);
    EBYI::CMsgEBYStitchingStatus::channel().resetForTest();
}

TEST_F(EmbroideryLinkTest, MovesHoopTypesAndEepromParametersWithTheEmulatedModule) {
    EBYI::CMsgEBYSendData::channel().getTraceSource().setThreshold(4);
    testsupport::TraceCapture capture;
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEMMMoveModuleToReferencePosition\"><PositionX>300</PositionX>"
                             "<PositionY>1000</PositionY><IsHoopMove>0</IsHoopMove><TimeoutMs>2000</TimeoutMs>"
                             "</Element>"),
                    30));
    EBYI::CMsgEBYSendData::channel().getTraceSource().resetThreshold();
    // 0x44 is 'D', then X and Y follow with the high byte first: 300 = 0x012C and 1000 = 0x03E8.
    // The last byte is the XOR of the five before it: 0x44 ^ 0x01 ^ 0x2C ^ 0x03 ^ 0xE8 = 0x82. A
    // single byte is expected in return.
    EXPECT_TRUE(capture.contains("DataToSend: 0x44 0x01 0x2C 0x03 0xE8 0x82 ResponseSize: 1")) << capture.text();
    // With IsHoopMove at 0 the given X is the module's own coordinate, so it is stored unchanged,
    // without the hoop's start point being worked in.
    EXPECT_EQ(EMMCmdNG::CModulePosition::getInstance()->getModuleX(), 300);

    setHoopType(4);
    EXPECT_TRUE(run(hoopTypeQuery()));
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(14));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(18));
    EXPECT_EQ(hoop_->getHoopType(), 4);
    setHoopType(0);
    EXPECT_FALSE(run(hoopTypeQuery()));  // no hoop: no start point
    // The input's 0 becomes hoop type 1, the type that stands for no hoop; the two numberings
    // differ here, while 4 is 4 in both.
    EXPECT_EQ(hoop_->getHoopType(), 1);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(14));

    EXPECT_TRUE(
        run(commands("<Element v=\"CCmdEMMGetEepromParameter\"><ParamName>EBY_MODULE_CORRECTION_OFFSET_X"
                     "</ParamName></Element>")));
    // The emulated module does not answer writes: failure after 500 ms.
    EXPECT_FALSE(run(commands("<Element v=\"CCmdEMMSetEepromParameter\"><ParamName>EBY_MODULE_TIME_POWER_ON"
                              "</ParamName><ParamValue>5</ParamValue></Element>"),
                     60));
}

TEST_F(EmbroideryLinkTest, ListenerScriptsAnswerTheEmbroideryRequests) {
    setHoopType(4);
    startListeners();
    // The calibration is answered by a listener script, so this also shows that the listeners were
    // ready.
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEBYCalibrateModule\"></Element>"), 100));
    MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(status.isNull());
    EXPECT_EQ(status->getMovingStatus(), 1);
    // The first hoop status of the run is one of no hoop at 0, 0.
    EXPECT_EQ(status->getHoopType(), 1);
    // The hoop object already knows the attached hoop, although the status just published still
    // says none.
    EXPECT_EQ(hoop_->getHoopType(), 4);

    // Now that a hoop status exists, the detection answers the attached hoop.
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEBYDetectHoop\"></Element>"), 50));
    EXPECT_EQ(EBYI::CMsgEBYHoopStatus::getLastMessage()->getHoopType(), 4);
    // The first command sets the position in the hoop to 250, the second moves by -100 from there,
    // which gives the 150 expected below. Both stand in one script, so the move starts from the
    // position just set.
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEBYClearHoopStatus\"><PositionX>250</PositionX><PositionY>0"
                             "</PositionY></Element>"
                             "<Element v=\"CCmdEBYMoveModuleRelative\"><OffsetX>-100</OffsetX><OffsetY>0</OffsetY>"
                             "</Element>"),
                    100));
    status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    EXPECT_EQ(status->getPosInHoopX(), 150);
    EXPECT_EQ(status->getMovingStatus(), 1);
    // Hoop 4: start point (929, 2000); module X = 1671 + 929 - 150.
    EXPECT_EQ(EMMCmdNG::CModulePosition::getInstance()->getModuleX(), 2450);

    // The defined position 4 is the start point.
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEBYMoveHoopToDefinedPosition\"><PositionId>4</PositionId>"
                             "<MoveTimeoutMs>2000</MoveTimeoutMs></Element>"),
                    100));
    status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    // Position 4 of hoop 4 gives the same start point, (929, 2000), that the module X above was
    // worked out from.
    EXPECT_EQ(status->getPosInHoopX(), 929);
    EXPECT_EQ(status->getPosInHoopY(), 2000);
}

// The shipped connection check publishes the first hoop status, so that the
// first detection of the run answers the attached hoop rather than the
// placeholder of a run without any hoop status.
TEST_F(EmbroideryLinkTest, TheFirstDetectionAfterTheConnectionCheckAnswersTheAttachedHoop) {
    // No listener is running yet, so the status read next can only come from the check itself.
    EXPECT_TRUE(run(sourceFile("data/embroideryscripts/_check_module_connection.xml")));
    MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(status.isNull());
    EXPECT_EQ(status->getHoopType(), 1);
    EXPECT_EQ(status->getMovingStatus(), 1);

    // The hoop is attached only after the check, so type 15 cannot have come from the status the
    // check published; the detection has to find it.
    setHoopType(15);
    startListeners();
    EXPECT_TRUE(run(commands("<Element v=\"CCmdEBYDetectHoop\"></Element>"), 50));
    status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    EXPECT_EQ(status->getHoopType(), 15);
    EXPECT_EQ(status->getMovingStatus(), 1);
}

}  // namespace emmcmdng_tests
