// The module moves, the EEPROM parameters, the machine-side hoop and the module
// script commands that use them or the published design, against a module the
// test plays on the "EMM" thread, the authored hoop records and a design the
// test publishes.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../base/cmdi/cmditestsupport.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptoposition.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/iebydesign.h"
#include "ebyi/ebyiregistration.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/emmcmdregistration.h"
#include "emmcmd/imodulecmdcreator.h"
#include "emmcmd/imoduleeepromparameters.h"
#include "emmcmdng/cebyhoopng.h"
#include "emmcmdng/cebyhoopstate.h"
#include "emmcmdng/cmodulecmdmgrng.h"
#include "emmcmdng/cmoduleeepromparameters.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/cmovemoduledriverunning.h"
#include "emmcmdng/cmovemoduleoffset.h"
#include "emmcmdng/cmovemoduletoreferenceposition.h"
#include "emmcmdng/cmovengmodule.h"
#include "emmcmdng/emmcmdngregistration.h"
#include "hgd/choop.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sdd/cdevicemgr.h"
#include "sddi/idevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "seri/istreamer.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace emmcmdng_tests {

using namespace EMMCmdNG;
using EMMCmd::ECmdState;

namespace {

// Collects the values byte by byte, so zeros inside a request or an answer count towards its
// length. A plain string literal would end at the first zero when it is turned into a std::string,
// and most position and EEPROM telegrams here contain zeros.
std::string hmBytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// XORs the bytes together from a start value of 0 and appends the result. For 0x44 0x01 0x2C 0x03
// 0xE8 the sum runs 0x44, 0x45, 0x69, 0x6A, 0x82, so 0x82 is appended. The letter is part of the
// sum in the move telegrams, whereas the EEPROM telegrams below sum up their data bytes alone and
// therefore write their checksum out by hand.
std::string hmWithXor(std::string bytes) {
    uint8_t sum = 0;
    for (char c : bytes) sum = static_cast<uint8_t>(sum ^ static_cast<uint8_t>(c));
    bytes.push_back(static_cast<char>(sum));
    return bytes;
}

// A position answer 'd', X, Y, status X, status Y and the checksum.
std::string hmPosition(int x, int y, int statusX = 0, int statusY = 0, int letter = 'd') {
    // Each coordinate goes out high byte first: X 1000 becomes 0x03 0xE8. With the letter, two
    // status bytes and the checksum the answer is 8 bytes long, which the tests use when they cut
    // it with substr(0, 7) to take the checksum off.
    return hmWithXor(hmBytes({letter, (x >> 8) & 0xFF, x & 0xFF, (y >> 8) & 0xFF, y & 0xFF, statusX, statusY}));
}

// The module: records each request and answers it as the test scripts it.
class HmModule : public EBYI::CMsgEBYSendData::CMsgEBYSendDataReceiver {
public:
    using Answer = std::function<std::optional<std::string>(const std::string& data)>;

    // Runs on the thread of the request. The script in answer_ is called with mutex_ held, so it
    // must not call requests(), clear() or answer() of this object, since the mutex is not
    // recursive. The reply is sent after the guarded block has ended. An answer of std::nullopt
    // means silence, while an empty string would be sent as an empty answer.
    void onMsgEBYSendData(const EBYI::CMsgEBYSendData& message) override {
        std::optional<std::string> reply;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            requests_.push_back({message.getDataToSend(), message.getResponseSize()});
            if (answer_) reply = answer_(message.getDataToSend());
        }
        if (reply) sender_.send(*reply);
    }
    // Replaces the script for the requests that follow; the lock is needed because the test thread
    // sets it while "EMM" may be reading it. Until a script is set, requests are recorded and
    // nothing is answered.
    void answer(Answer answer) {
        std::lock_guard<std::mutex> guard(mutex_);
        answer_ = std::move(answer);
    }
    // Returns a copy, so a test can go through it while further requests arrive. Each entry holds
    // the bytes sent and the number of answer bytes expected; an entry with empty bytes sends
    // nothing and just reads a further answer, as the moves do after the acknowledge.
    std::vector<std::pair<std::string, int32_t>> requests() {
        std::lock_guard<std::mutex> guard(mutex_);
        return requests_;
    }
    void clear() {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.clear();
    }

private:
    // Guards answer_ and requests_, which the test thread and "EMM" share.
    std::mutex mutex_;
    Answer answer_;
    std::vector<std::pair<std::string, int32_t>> requests_;
    EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender sender_;
};

// What the objects publish: error codes, condition items and parameters.
class HmLog : public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeReceiver,
              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    void onMsgEBYErrorCode(const EBYI::CMsgEBYErrorCode& message) override { errors.push_back(message.getErrorCode()); }
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override {
        items.push_back({message.getConditionItem(), message.getFulFilled()});
    }
    // Neither vector has a lock. They are filled on "Scripts", where the log is made, so a test
    // reads or clears them on that thread or after drain(), when no message is under way.
    std::vector<int32_t> errors;
    std::vector<std::pair<int32_t, bool>> items;
};

class HmParameters : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    HmParameters() {
        // The log takes in just these ids. Other parameters the tests publish as inputs, such as
        // 350, 410, 535 and 557, leave no entry, but publishing 133, 134 or 452 from a test does,
        // which is why some tests clear or cut the list afterwards.
        for (int id : {133, 134, 177, 450, 451, 452}) subscribe(id);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        std::string text = "none";
        // Keeps three results apart in the text: no value gives "133=none", an empty string gives
        // "177=''" and a number gives "133=2". The quotes are what separates an empty string from
        // a missing value.
        if (value != nullptr && !value->isNull()) {
            text = value->isString() ? "'" + value->asString() + "'" : std::to_string(value->asLong());
        }
        published.push_back(std::to_string(parameter->getId()) + "=" + text);
    }
    std::vector<std::string> published;
};

// Builds one script element whose attribute names the class to create; the body holds its
// parameters as made by hmTag(). Nothing is escaped, so names and values must not contain
// characters with a meaning in XML.
std::string hmElement(const std::string& cls, const std::string& body = "") {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

std::string hmTag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

class HoopMoveTest : public ::testing::Test {
protected:
    // ModuleCommandTest inherits this function, so the registrations run again for that suite
    // within the same process, and LoadDesignTest repeats the first one too. They have to stand
    // being repeated.
    static void SetUpTestSuite() {
        EBYI::registerCreators();
        EMMCmd::registerCreators();
        EMMCmdNG::registerCreators();
    }
    // The hoop records get their store before anything can ask for a hoop. The module is made on
    // "EMM" and the two logs on "Scripts", and TearDown() destroys each on the same thread again.
    // A derived fixture must call this first, as the threads and logs are needed by makeHelpers().
    void SetUp() override {
        HGD::CHoop::setPersistenceForTest(&store_);
        script_ = threads_.thread("Scripts");
        emm_ = threads_.thread("EMM");
        eby_ = threads_.thread("EBY");
        threads_.runOn(emm_, [&] { module_ = std::make_unique<HmModule>(); });
        threads_.runOn(script_, [&] {
            log_ = std::make_unique<HmLog>();
            parameters_ = std::make_unique<HmParameters>();
        });
    }
    void TearDown() override {
        threads_.runOn(eby_, [&] {
            // Some tests never call makeHelpers() or call it late, so there may be no manager.
            // Where there is one, its helpers go first, then the manager, then the hoop, all on
            // "EBY" where they were made.
            if (manager_) manager_->deleteHelpers();
            manager_.reset();
            hoop_.reset();
        });
        EBYI::IEbyHoop::clearInstanceForTest();
        threads_.runOn(emm_, [&] { module_.reset(); });
        threads_.runOn(script_, [&] {
            log_.reset();
            parameters_.reset();
        });
        // These objects outlive a single test, so they are deleted here; otherwise the requested
        // position and the module position of one test would be the starting state of the next.
        CModulePosition::deleteInstance();
        CMoveNGModule::deleteInstance();
        // The store is a member of the fixture and dies with it, so the pointer to it must be
        // taken back before that.
        HGD::CHoop::setPersistenceForTest(nullptr);
    }

    // The module command manager's helpers and the machine-side hoop, made on "EBY".
    void makeHelpers() {
        threads_.runOn(eby_, [&] {
            manager_ = std::make_unique<CModuleCmdMgrNG>();
            manager_->createHelpers();
            hoop_.reset(manager_->createEbyHoop());
        });
        // hoop_ owns the hoop and the interface is handed the bare pointer, which is why
        // TearDown() clears the instance as well as hoop_. The drain lets the condition items
        // announced during construction reach the log before a test looks at it.
        EBYI::IEbyHoop::setInstance(hoop_.get());
        threads_.drain();
    }
    // Valid after makeHelpers() alone: before it hoop_ is empty, and the cast relies on the hoop
    // coming from CModuleCmdMgrNG. The same order holds for attach(), which goes through hoop_
    // too.
    CEbyHoopNG& hoop() { return *static_cast<CEbyHoopNG*>(hoop_.get()); }
    CModuleEepromParameters& eeprom() {
        return *static_cast<CModuleEepromParameters*>(EMMCmd::IModuleEepromParameters::getInstance());
    }

    // Sends a parameter as another part of the program would and waits until the receivers are
    // done. Passing nullptr publishes the parameter without a value, which the tests use for "no
    // foot" and "no stitch index". The caller does not delete the value it passes in.
    void publish(int32_t id, PARI::CVariant* value) {
        threads_.runOn(script_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    // The status names hoop 4 and reports both sensors as ok whatever hoop the test attached, so a
    // test that needs another type in the status cannot use this helper. The default moving status
    // 1 stands for a completed move.
    void hoopStatus(int32_t x, int32_t y, int32_t movingStatus = 1) {
        threads_.runOn(script_, [&] {
            EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender sender;
            sender.send(4, movingStatus, x, y, true, true);
        });
        threads_.drain();
    }
    // Delivers an answer straight to the receivers without going through HmModule, so no request
    // has to come before it and no script has to be set. The EEPROM tests feed their telegrams
    // this way.
    void reply(const std::string& bytes) {
        threads_.runOn(emm_, [&] {
            EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender sender;
            sender.send(bytes);
        });
        threads_.drain();
    }
    // Sets the hoop code as an answer to 'F' would.
    void attach(int32_t code) {
        threads_.runOn(script_, [&] { hoop_->setHoopType(code); });
        threads_.drain();
    }
    // Answers the move request with the acknowledge and the read of the
    // position answer with the reached position (as requested, plus the deviation).
    void answerMoves(int dx = 0, int dy = 0, int statusX = 0, int statusY = 0) {
        // The values are captured by copy because the module keeps the lambda after this function
        // has returned. Empty data is tested before data[0] is touched. The position is taken at
        // the time of the read, so one call serves several moves in a row. The letter stays 'd'
        // after an 'M' request as well, and the extended moves below are expected to accept that.
        module_->answer([=](const std::string& data) -> std::optional<std::string> {
            if (data.empty()) {
                CMoveNGModule* move = CMoveNGModule::getInstance();
                return hmPosition(move->getRequestedX() + dx, move->getRequestedY() + dy, statusX, statusY);
            }
            if (data[0] == 'D' || data[0] == 'M') return hmBytes({0x06});
            return std::nullopt;
        });
    }

    // Starts the commands as one script; the caller drains, answers and finishes.
    CMDI::CCmdExecuter* start(const std::string& commands) {
        // All the commands go into one composite and share one session, so a later command finds
        // what an earlier one left in the variables or in the last hoop status.
        const std::string text = "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
        CMDI::CCmdExecuter* executer = nullptr;
        threads_.runOn(script_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString(text)) << text;
        });
        // A new client begins with both counters at zero, so outcome() speaks of this script
        // alone. The client before it is destroyed here, so an earlier executer must have gone
        // through finish() first.
        client_ = std::make_unique<cmditest::ExecuterClient>();
        executer->run(client_.get(), false);
        threads_.drain();
        return executer;
    }
    // 1 success, 0 failure, -1 still running.
    int outcome() const {
        // Both counters are compared with exactly 1. A script that has reported neither result
        // gives -1, which the tests use to show that a command is still waiting just before its
        // time-out.
        if (client_->successes.load() == 1) return 1;
        return client_->failures.load() == 1 ? 0 : -1;
    }
    int finish(CMDI::CCmdExecuter* executer) {
        // The result is read before terminate(), so stopping a script that still runs cannot pass
        // for a result of its own.
        const int result = outcome();
        executer->terminate();
        threads_.drain();
        return result;
    }
    // For commands that must end within the given ticks, by default without any time passing. A
    // script still running returns false as well, but the check against -1 reports it, so
    // EXPECT_FALSE(run(...)) cannot hide a command that hangs.
    bool run(const std::string& commands, uint32_t ticks = 0) {
        CMDI::CCmdExecuter* executer = start(commands);
        if (ticks > 0) threads_.advance(ticks);
        const int result = finish(executer);
        EXPECT_NE(result, -1) << commands;
        return result == 1;
    }
    // Reads a variable from the executer's own session, on the thread the script runs on. It has
    // to be called before finish(), which terminates the executer; the tests therefore check
    // variables first and the outcome last.
    double variable(CMDI::CCmdExecuter* executer, const std::string& name) {
        double value = -1;
        threads_.runOn(script_, [&] { executer->getSession()->getVariableContext(true)->getVariable(name, value); });
        return value;
    }

    // Declared first and so destroyed last: the threads are still there while the other members
    // are taken down.
    cmditest::Threads threads_;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    OMThread* script_ = nullptr;
    OMThread* emm_ = nullptr;
    OMThread* eby_ = nullptr;
    std::unique_ptr<HmModule> module_;
    std::unique_ptr<HmLog> log_;
    std::unique_ptr<HmParameters> parameters_;
    std::unique_ptr<CModuleCmdMgrNG> manager_;
    std::unique_ptr<EBYI::IEbyHoop> hoop_;
    std::unique_ptr<cmditest::ExecuterClient> client_;
};

}  // namespace

TEST_F(HoopMoveTest, RequestBytesAndTheRefusedTargets) {
    makeHelpers();
    CMoveNGModule* move = CMoveNGModule::getInstance();
    // 300 is 0x012C and 1000 is 0x03E8, sent high byte first after 'D' (0x44). Without conversion
    // the coordinates go out as they are given.
    EXPECT_EQ(move->createMoveRequest(300, 1000, false), hmBytes({0x44, 0x01, 0x2C, 0x03, 0xE8, 0x82}));
    EXPECT_EQ(move->getRequestedX(), 300);
    EXPECT_EQ(move->getRequestedY(), 1000);
    // Hoop 15: start point (725, 1275); module X = 1671 + 725 - x, Y = 2000 + 1275 - y.
    attach(15);
    // X is 1671 + 725 + 204 = 2600 (0x0A28) and Y is 2000 + 1275 + 785 = 4060 (0x0FDC), the far
    // corner of the range. The last three arguments follow as one byte each, then the checksum.
    EXPECT_EQ(move->createExtMoveRequest(-204, -785, 0, 5, 1),
              hmBytes({0x4D, 0x0A, 0x28, 0x0F, 0xDC, 0x00, 0x05, 0x01, 0xB8}));
    // Outside 0..2600 / 0..4060: no request, the last requested position stays.
    // A converted position one unit outside is moved into the range; two units are refused.
    EXPECT_EQ(move->createMoveRequest(-205, -786, true),
              hmBytes({0x44, 0x0A, 0x28, 0x0F, 0xDC, 0x0A ^ 0x28 ^ 0x0F ^ 0xDC ^ 0x44}));
    // The first three rows are module coordinates, where a single unit outside is already refused.
    // The other three are hoop coordinates that end two units outside: 1671 + 725 + 206 = 2602,
    // 1671 + 725 - 2398 = -2 and 2000 + 1275 + 787 = 4062.
    for (const auto& [x, y, convert] : std::vector<std::tuple<int, int, bool>>{
             {-1, 0, false}, {2601, 0, false}, {0, 4061, false}, {-206, 0, true}, {2398, 0, true}, {0, -787, true}}) {
        EXPECT_EQ(move->createMoveRequest(x, y, convert), "") << x << ", " << y;
    }
    EXPECT_EQ(move->getRequestedX(), 2600);

    // The moves refuse them before sending anything.
    testsupport::TraceCapture capture;
    CMoveModuleDriveRunning drive;
    CMoveModuleToReferencePosition reference;
    // With hoop 15 still attached, hoop X -300 becomes module X 1671 + 725 + 300 = 2696, beyond
    // 2600. The last of the three calls passes 5000 as a module coordinate, so it fails without
    // any conversion.
    EXPECT_EQ(drive.executeCmd(-300, 0), EMMCmd::eFailed);
    EXPECT_EQ(reference.executeHoopPositionCmd(-300, 0), EMMCmd::eFailed);
    EXPECT_EQ(reference.executeCmd(5000, 0, false), EMMCmd::eFailed);
    threads_.drain();
    EXPECT_TRUE(module_->requests().empty());
    EXPECT_TRUE(capture.contains("CMoveModuleDriveRunning::executeCmd(): module-coordinates are invalid!"));
}

TEST_F(HoopMoveTest, PositionAnswersAreJudgedInOrder) {
    makeHelpers();
    struct Case {
        const char* what;
        std::string answer;
        bool accepted;
        std::vector<int32_t> errors;
    };
    // Requested (1000, 2000).
    const Case cases[] = {
        {"two off in each axis", hmPosition(1002, 1998), true, {0}},
        {"three off in X", hmPosition(1003, 2000), false, {7}},
        {"status F1 and F2", hmPosition(1000, 2000, 0xF1, 0xF2), true, {5}},
        {"status F1", hmPosition(1000, 2000, 0xF1, 0x00), false, {1}},
        {"status F5", hmPosition(1000, 2000, 0xF5, 0x00), true, {0}},
        {"'m' after 'D'", hmPosition(1000, 2000, 0, 0, 'm'), true, {0}},
        {"wrong letter", hmPosition(1000, 2000, 0, 0, 'x'), false, {8}},
        {"checksum before letter", hmPosition(1000, 2000, 0, 0, 'x').substr(0, 7) + "\x01", false, {2}},
        {"empty answer", "", false, {8}},
        {"two bytes", hmBytes({'d', 0x03}), false, {8}},
        {"seven bytes", hmPosition(1000, 2000).substr(0, 7), false, {8}},
    };
    for (const Case& c : cases) {
        // Forgets the last error code. Code 0 is sent only when the last one was something else,
        // so without this the row with 'm' would log nothing, as the row before it has just sent
        // 0.
        EBYI::CMsgEBYErrorCode::channel().resetForTest();
        threads_.runOn(script_, [&] {
            log_->errors.clear();
            // The answer is judged against the position requested last, so the request must be
            // created before each answer, although its bytes are not sent here.
            CMoveNGModule::getInstance()->createMoveRequest(1000, 2000, false);
            EXPECT_EQ(CMoveNGModule::getInstance()->evaluateMoveResponse(c.answer), c.accepted) << c.what;
        });
        threads_.drain();
        EXPECT_EQ(log_->errors, c.errors) << c.what;
    }
    // The first row reported 1002 in X; the accepted rows after it reported 1000, and that is what
    // remains stored.
    EXPECT_EQ(CModulePosition::getInstance()->getModuleX(), 1000);

    // Error code 0 goes out only when the last one is not 0 already (8 above).
    threads_.runOn(script_, [&] {
        log_->errors.clear();
        CMoveNGModule::getInstance()->evaluateMoveResponse(hmPosition(1000, 2000));
    });
    threads_.drain();
    threads_.runOn(script_, [&] { CMoveNGModule::getInstance()->evaluateMoveResponse(hmPosition(1000, 2000)); });
    threads_.drain();
    EXPECT_EQ(log_->errors, std::vector<int32_t>{0});
    log_->errors.clear();

    // An endurance test accepts a position far off, traces it and sends no code.
    publish(410, new PARI::CVariant(true));
    testsupport::TraceCapture capture;
    // The request of (1000, 2000) from the loop is still the one compared with, which gives the
    // deviation of 10 in the trace.
    threads_.runOn(script_,
                   [&] { EXPECT_TRUE(CMoveNGModule::getInstance()->evaluateMoveResponse(hmPosition(1010, 2000))); });
    threads_.drain();
    EXPECT_EQ(log_->errors, std::vector<int32_t>{});
    EXPECT_TRUE(capture.contains("!!! module-move failed: position not within accepted tolerance !!!"));
    EXPECT_TRUE(capture.contains("--- error in x-axis = 10 ---"));
}

TEST_F(HoopMoveTest, FirstAnswersOfTheMoves) {
    makeHelpers();
    attach(4);
    testsupport::TraceCapture capture;
    threads_.runOn(script_, [&] {
        CMoveModuleDriveRunning drive;
        // No script is set for the module, so nothing comes back by itself and the test hands the
        // first answers to evaluateResponse() directly. 0x06 moves the command on to the position
        // answer, 0x15 is a refusal with code 3, and any other byte, here 0x07, is a protocol
        // error with code 8.
        EXPECT_EQ(drive.executeCmd(100, 100, 0, 3, 1), EMMCmd::ePending);
        EXPECT_EQ(drive.evaluateResponse(hmBytes({0x06})), EMMCmd::eAcknowledged);
        EXPECT_EQ(drive.evaluateResponse(hmBytes({0x15})), EMMCmd::eFailed);
        EXPECT_EQ(drive.evaluateResponse(hmBytes({0x07})), EMMCmd::eFailed);
    });
    threads_.drain();
    const auto requests = module_->requests();
    // One request for the move, which waits for a single byte, and one read triggered by the
    // acknowledge. The two failing answers must not cause another read.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].second, 1);
    EXPECT_EQ(requests[0].first.size(), 9u);
    EXPECT_EQ(requests[1], (std::pair<std::string, int32_t>{"", 9}));  // the 'M' position answer
    EXPECT_EQ(log_->errors, (std::vector<int32_t>{3, 8}));
    EXPECT_TRUE(capture.contains("CMoveModuleDriveRunning::evaluateResponse(): error == eProtocol"));
}

TEST_F(HoopMoveTest, ReferenceMoveOnlyWhenNeeded) {
    makeHelpers();
    attach(4);
    hoopStatus(250, 300);
    threads_.runOn(script_, [&] {
        CMoveModuleToReferencePosition reference;
        // The target equals the position in the last hoop status, so the move counts as done and
        // nothing is sent. The form with a ramp set follows the same rule.
        EXPECT_EQ(reference.executeCmd(250, 300, true), EMMCmd::eSucceeded);
        EXPECT_EQ(reference.executeCmd(250, 300, 0, 1, 1), EMMCmd::eSucceeded);
        // Module coordinates are compared unconverted too.
        EXPECT_EQ(reference.executeCmd(250, 300, false), EMMCmd::eSucceeded);
    });
    threads_.drain();
    EXPECT_TRUE(module_->requests().empty());
    // With parameter 350 set to "93" the very same target is no longer taken as reached: it is
    // requested again although the hoop status has not changed.
    publish(350, new PARI::CVariant("93"));
    threads_.runOn(script_, [&] {
        CMoveModuleToReferencePosition reference;
        EXPECT_EQ(reference.executeCmd(250, 300, true), EMMCmd::ePending);
        EXPECT_EQ(reference.executeCmd(251, 300, false), EMMCmd::ePending);
    });
    threads_.drain();
    EXPECT_EQ(module_->requests().size(), 2u);
}

TEST_F(HoopMoveTest, OffsetMovesPublishTheChangedCorrectionsAfterTheMove) {
    makeHelpers();
    attach(5);  // start point (500, 650)
    threads_.runOn(script_, [&] {
        CMoveModuleOffset offset;
        EXPECT_EQ(offset.executeCmd(5, 0), EMMCmd::eFailed);  // no hoop status yet
    });
    hoopStatus(100, 200);
    publish(133, new PARI::CVariant(2));
    publish(134, new PARI::CVariant(-3));
    // The two corrections published just above were logged as well, and they must not be mistaken
    // for those the move publishes.
    parameters_->published.clear();
    module_->clear();
    // The move object keeps its offsets from the request until the final answer, so it has to live
    // across several calls on "Scripts". The shared holder lets each step reach it, and the last
    // step destroys it on the thread that made it.
    auto offset = std::make_shared<std::unique_ptr<CMoveModuleOffset>>();
    threads_.runOn(script_, [&] {
        *offset = std::make_unique<CMoveModuleOffset>();
        EXPECT_EQ((*offset)->executeCmd(2, -3), EMMCmd::eFailed);  // both as published: nothing to do
        EXPECT_EQ((*offset)->executeCmd(7, -3), EMMCmd::ePending);
    });
    threads_.drain();
    const auto requests = module_->requests();
    // Y does not change: 200 - 3 + 3 = 200 in the hoop, so module Y is 2000 + 650 - 200 - 3 =
    // 2447.
    ASSERT_EQ(requests.size(), 1u);
    // Hoop X 100 + 2 - 7 = 95 with the correction 2 still published: module X 1671 + 500 - 95 + 2.
    EXPECT_EQ(requests[0].first, hmWithXor(hmBytes({0x44, 2078 >> 8, 2078 & 0xFF, 2447 >> 8, 2447 & 0xFF})));
    // Unlike the drive-running move, this one stays pending after the acknowledge. The new
    // correction must not be published before the module has confirmed its position, or it would
    // be in force for a move that can still fail.
    threads_.runOn(script_, [&] { EXPECT_EQ((*offset)->evaluateResponse(hmBytes({0x06})), EMMCmd::ePending); });
    threads_.drain();
    EXPECT_TRUE(parameters_->published.empty());
    threads_.runOn(script_, [&] {
        EXPECT_EQ((*offset)->evaluateResponse(hmPosition(2078, 2447)), EMMCmd::eSucceeded);
        offset->reset();
    });
    threads_.drain();
    // The correction in Y was -3 before and after, so 134 is not published again.
    EXPECT_EQ(parameters_->published, std::vector<std::string>{"133=7"});
}

TEST_F(HoopMoveTest, HoopTypeFromCodeFootAndFreeArm) {
    makeHelpers();
    struct Case {
        const char* foot;
        bool freeArm;
        int32_t code;
        int32_t type;
    };
    // A foot adds to the type the code stands for: code 4 becomes 104 with "43" and 204 with "45".
    // The free arm is applied first, as code 13 shows: 14 with the free arm, and 214 once foot
    // "93" is added. Codes that have no hoop in the given combination end as type 1.
    const Case cases[] = {
        {nullptr, false, 4, 4},  {"43", false, 4, 104},    {"45", false, 4, 204},   {"43N", true, 4, 1},
        {nullptr, true, 13, 14}, {"93", true, 13, 214},    {nullptr, false, 14, 1}, {nullptr, true, 14, 2},
        {nullptr, false, 6, 1},  {nullptr, false, 15, 15}, {"48", false, 9, 209},
    };
    for (const Case& c : cases) {
        publish(350, c.foot != nullptr ? new PARI::CVariant(c.foot) : nullptr);
        publish(535, new PARI::CVariant(c.freeArm));
        testsupport::TraceCapture capture;
        EXPECT_EQ(hoop().toHoopType(c.code), c.type) << c.code << " " << (c.foot ? c.foot : "-");
        // The message belongs to the row with "43N" alone. Codes 14 and 6 also end as type 1, but
        // with no free arm attached, so they must stay silent.
        EXPECT_EQ(capture.contains("Freearm-attachment is not compatible with current hoop !!"),
                  c.freeArm && c.type == 1 && c.code == 4);
    }
}

TEST_F(HoopMoveTest, HoopConditionItemsInTheirOrder) {
    makeHelpers();
    // Construction: 18 fulfilled, then 14 not.
    EXPECT_EQ(log_->items, (std::vector<std::pair<int32_t, bool>>{{18, true}, {14, false}}));
    log_->items.clear();
    attach(15);
    EXPECT_EQ(log_->items, (std::vector<std::pair<int32_t, bool>>{{18, false}, {14, true}, {52, false}}));
    EXPECT_TRUE(hoop().isHoopAttached());

    // With 12, 10 and 50 fulfilled and 51, 52 not: type 9.
    threads_.runOn(script_, [&] {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender sender;
        // Sets item 51 to not fulfilled from outside, so that attaching hoop 9 has to change it.
        // The log is cleared after the drain because this message arrives there too.
        sender.send(51, false, false);
    });
    threads_.drain();
    log_->items.clear();
    attach(9);
    EXPECT_EQ(log_->items, (std::vector<std::pair<int32_t, bool>>{{10, false}, {51, true}, {50, false}}));

    // Back to no hoop: detached; hoop 15 stays the reference.
    log_->items.clear();
    attach(0);
    // Just the first two entries are compared, so further items may follow them without failing
    // the test.
    EXPECT_EQ(log_->items[0], (std::pair<int32_t, bool>{18, true}));
    EXPECT_EQ(log_->items[1], (std::pair<int32_t, bool>{14, false}));
    EXPECT_FALSE(hoop().isHoopAttached());
    // Detaching leaves type 9, the hoop set before it, as the reference.
    EXPECT_EQ(hoop().getReferenceHoop()->getHoopType(), 9);
}

// In each step the reference is the hoop that was set before the call. After 4 and then 10 it is
// still 4, and setting 10 a second time makes it 10.
TEST_F(HoopMoveTest, ReferenceHoopFollowsTheConfirmedType) {
    makeHelpers();
    attach(4);
    attach(10);
    EXPECT_EQ(hoop().getHoopType(), 10);
    EXPECT_EQ(hoop().getReferenceHoop()->getHoopType(), 4);
    attach(10);
    EXPECT_EQ(hoop().getReferenceHoop()->getHoopType(), 10);
    // Hoop 10 is 260 x 400 mm, its start point as far right as the module's travel allows.
    EXPECT_TRUE(hoop().isPositionInAttachedHoop(2600, 4000));
    EXPECT_FALSE(hoop().isPositionInAttachedHoop(2601, 4000));
    // Module X is 1671 + start X - x and may not exceed 2600. At x = 0 this leaves 2600 - 1671 =
    // 929, less than the 1300 of the centre.
    EXPECT_EQ(hoop().getStartPointX(), 929);
    EXPECT_EQ(hoop().checkPositionInHoop6(1200, 300), 11);
    EXPECT_EQ(hoop().checkPositionInHoop6(1200, 3500), 7);
    // A hoop status with "MovingStatus" 2 leaves the position as it is.
    publish(350, new PARI::CVariant("43"));
    attach(4);
    EXPECT_FALSE(hoop().isPositionInBaseHoop(5000, 5000));
    EXPECT_TRUE(hoop().isPositionInBaseHoop(1000, 1000));
}

TEST_F(HoopMoveTest, EepromAnswersArePublishedByParameter) {
    makeHelpers();
    CModuleEepromParameters& params = eeprom();
    // The arguments are the id used in the telegram, the type and the number of data bytes. The
    // length sets the answer size of a read: three leading bytes, the data and a checksum, so 8
    // for four data bytes.
    params.addParameter("EBY_MODULE_CORRECTION_OFFSET_X", new EMMCmd::CEepromParameter(6, "long", 4));
    params.addParameter("EBY_MODULE_TIME_POWER_ON", new EMMCmd::CEepromParameter(9, "long", 4));
    params.addParameter("EBY_MODULE_PURCHASE_DATE", new EMMCmd::CEepromParameter(8, "string", 6));
    // The first data byte belongs to the hoop group of hoop 4, the last is the general one. A
    // correction byte holds the amount shifted left by two, bit 1 for a negative sign and bit 0
    // for "set": 0x05 is 1 and 0x09 is 2. The checksum covers the data alone, 0x05 ^ 0x09 = 0x0C.
    const std::string correction = hmBytes({0x06, 'l', 6, 0x05, 0x00, 0x00, 0x09, 0x0C});
    // Answers are evaluated only while the object is active, so it is activated before the request
    // and stays so until the reply has been worked off.
    auto read = [&](const std::string& name, const std::string& answer) {
        threads_.runOn(script_, [&] {
            params.setActive(true);
            EXPECT_TRUE(params.requestRead(name));
        });
        reply(answer);
        threads_.runOn(script_, [&] { params.setActive(false); });
    };
    // The same bytes are read three times with different hoops. No hoop gives the general 2, hoop
    // 4 gives its group's 1, and hoop 10 gives the general 2 again, so the list begins "133=2",
    // "133=1", "133=2".
    read("EBY_MODULE_CORRECTION_OFFSET_X", correction);  // no hoop attached: the general byte
    attach(4);
    read("EBY_MODULE_CORRECTION_OFFSET_X", correction);
    attach(10);
    read("EBY_MODULE_CORRECTION_OFFSET_X", correction);
    EXPECT_EQ(params.getCorrection(CModuleEepromParameters::xGroup4), 0x05);
    EXPECT_EQ(params.getCorrection(CModuleEepromParameters::xGeneral), 0x09);
    EXPECT_EQ(module_->requests()[0], (std::pair<std::string, int32_t>{hmBytes({'L', 6}), 8}));
    // Wrong checksum: nothing published, error code 2.
    read("EBY_MODULE_CORRECTION_OFFSET_X", hmBytes({0x06, 'l', 6, 0x05, 0x00, 0x00, 0x09, 0x0D}));
    EXPECT_EQ(log_->errors.back(), 2);
    // 3599 s: 59 minutes, then the standby time.
    publish(452, new PARI::CVariant(20));
    // Keeps the three corrections and drops the entry the test caused itself by publishing 452.
    parameters_->published.erase(parameters_->published.begin() + 3, parameters_->published.end());
    // 0x0E0F is 3599 seconds, and 3599 / 60 gives 59 whole minutes for 450. Parameter 451 is that
    // less the 20 from 452, which makes 39. The shorter answer after it carries 0x0E10, 3600
    // seconds, and so gives 60 and 40.
    read("EBY_MODULE_TIME_POWER_ON", hmBytes({0x06, 'l', 9, 0x00, 0x00, 0x0E, 0x0F, 0x01}));
    // Data shorter than the counter: the bytes present (F6).
    read("EBY_MODULE_TIME_POWER_ON", hmBytes({0x06, 'l', 9, 0x0E, 0x10, 0x1E}));
    read("EBY_MODULE_PURCHASE_DATE", hmWithXor(hmBytes({0x06, 'l', 8, 0xFF, 0xFF})).substr(0, 5) + "\x00");
    // Six digits are split into pairs with dots, '12.05.19'. Four digits in the next answer give
    // '12.03', with no dot left at the end.
    read("EBY_MODULE_PURCHASE_DATE",
         hmBytes({0x06, 'l', 8, '1', '2', '0', '5', '1', '9', 0x31 ^ 0x32 ^ 0x30 ^ 0x35 ^ 0x31 ^ 0x39}));
    read("EBY_MODULE_PURCHASE_DATE", hmBytes({0x06, 'l', 8, '1', '2', '0', '3', 0}));
    EXPECT_EQ(parameters_->published, (std::vector<std::string>{"133=2", "133=1", "133=2", "450=59", "451=39", "450=60",
                                                                "451=40", "177=''", "177='12.05.19'", "177='12.03'"}));
}

TEST_F(HoopMoveTest, EepromWritesAndTheirAnswers) {
    makeHelpers();
    CModuleEepromParameters& params = eeprom();
    params.addParameter("EBY_MODULE_CORRECTION_OFFSET_X", new EMMCmd::CEepromParameter(6, "long", 2));
    params.addParameter("EBY_MODULE_TIME_POWER_ON", new EMMCmd::CEepromParameter(9, "long", 2));
    // A name that was not added to the list is refused at once, and the request count further down
    // shows that nothing was sent for it.
    EXPECT_FALSE(params.requestWrite("EBY_SPEED_LIMIT", 1));
    attach(9);
    threads_.runOn(script_, [&] {
        EXPECT_TRUE(params.requestWrite("EBY_MODULE_CORRECTION_OFFSET_X", -5));
        EXPECT_TRUE(params.requestWrite("EBY_MODULE_TIME_POWER_ON", 0x01020304));
    });
    threads_.drain();
    // An amount of 5 shifted left by two is 0x14; with the sign bit and the "set" bit it becomes
    // 0x17. It goes into the byte of hoop 9's group while the other groups keep theirs.
    EXPECT_EQ(params.getCorrection(CModuleEepromParameters::xGroup9), 0x17);
    // The amount is limited to 6, so 70 is stored as 6 shifted left by two plus the "set" bit,
    // 0x18 + 1.
    EXPECT_EQ(CModuleEepromParameters::encodeCorrection(70), 0x19);  // amount 6, set
    const auto requests = module_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // All four group bytes are written in one telegram, here zeros except for group 9. The
    // checksum of 0, 0, 0x17 and 0 is 0x17, and the answer to a write is expected to be 4 bytes
    // long.
    EXPECT_EQ(requests[0], (std::pair<std::string, int32_t>{hmBytes({'E', 6, 0, 0, 0x17, 0, 0x17}), 4}));
    EXPECT_EQ(requests[1].first, hmBytes({'E', 9, 1, 2, 3, 4, 1 ^ 2 ^ 3 ^ 4}));

    // A module error in the write answer is traced; an answer while inactive is ignored.
    testsupport::TraceCapture capture;
    threads_.runOn(script_, [&] { params.setActive(true); });
    reply(hmBytes({0x06, 'e', 0x03, 0xF2}));
    EXPECT_TRUE(capture.contains("ERR_EEPROM_VERIFY_FAILED: EEPROM verify failed"));
    reply(hmBytes({0x15, 'e', 0, 0}));
    EXPECT_EQ(log_->errors.back(), 3);
    threads_.runOn(script_, [&] { params.setActive(false); });
    log_->errors.clear();
    reply(hmBytes({0x15, 'e', 0, 0}));
    EXPECT_TRUE(log_->errors.empty());

    // A hoop change to no hoop publishes both corrections without value.
    parameters_->published.clear();
    // Called by hand while hoop 9 is still attached, this publishes the stored corrections: -5 as
    // written above and 0 for Y, which was never written. After the hoop is gone the same call
    // publishes both parameters without a value.
    threads_.runOn(script_, [&] { params.onHoopTypeChanged(); });
    attach(0);
    threads_.runOn(script_, [&] { params.onHoopTypeChanged(); });
    threads_.drain();
    EXPECT_EQ(parameters_->published, (std::vector<std::string>{"133=-5", "134=0", "133=none", "134=none"}));
}

TEST_F(HoopMoveTest, EepromListLoadsAndSkipsForeignElements) {
    makeHelpers();
    ASSERT_TRUE(eeprom().readConfiguration(&store_));
    EXPECT_EQ(eeprom().getParameters().size(), 5u);
    EXPECT_EQ(eeprom().getParameters().at("EBY_MODULE_PURCHASE_DATE")->getDataLength(), 8u);
    // The replaced text holds an element of a foreign class and a valid one. The load still
    // succeeds, traces the foreign element and keeps the other. The size of 1 also shows that the
    // five parameters of the first load are gone.
    store_.texts[EMMCmd::IModuleEepromParameters::kClassName] =
        "<root><EbyModuleEepromParams ID=\"1\" VERSION=\"0\"><EepromParameters>"
        "<e><Key>A</Key><Value v=\"CSomethingElse\"><Id>6 </Id></Value></e>"
        "<e><Key>EBY_MODULE_CORRECTION_OFFSET_Y</Key><Value v=\"EMMCmdEepromParameter\"><Id>7 </Id>"
        "<Type>long</Type><DataLength>2 </DataLength></Value></e>"
        "</EepromParameters></EbyModuleEepromParams></root>";
    testsupport::TraceCapture capture;
    ASSERT_TRUE(eeprom().readConfiguration(&store_));
    EXPECT_EQ(eeprom().getParameters().size(), 1u);
    EXPECT_TRUE(capture.contains("Failed to read a ComplexMap-Value of EepromParameters"));
}

TEST_F(HoopMoveTest, HoopStateHoldsTwoSecondsFromTheFirstChange) {
    makeHelpers();
    CEbyHoopState* state = CEbyHoopState::getInstance();
    // The new hoop announced "AttachEmbroideryHoop" not fulfilled.
    EXPECT_TRUE(state->hasChanged());
    // One tick is 10 ms, so 202 ticks are just past the 2000 ms.
    threads_.advance(202);
    EXPECT_FALSE(state->hasChanged());
    attach(4);
    EXPECT_TRUE(state->hasChanged());
    threads_.advance(150);
    attach(0);  // within the 2000 ms: not prolonged
    // 150 + 48 ticks are 1980 ms after the first change, still within the time. Four more make
    // 2020 ms, counted from the first change. Had the detaching restarted the time, the state
    // would still read as changed at the end.
    threads_.advance(48);
    EXPECT_TRUE(state->hasChanged());
    threads_.advance(4);
    EXPECT_FALSE(state->hasChanged());
}

TEST_F(HoopMoveTest, ReferenceMoveCommandThroughItsAnswersAndTimeouts) {
    makeHelpers();
    attach(4);
    // Acknowledges the move and then reports the requested position, so the whole move completes
    // in the drain of start() and run() needs no ticks.
    answerMoves();
    EXPECT_TRUE(run(
        hmElement("CCmdEMMMoveModuleToReferencePosition", hmTag("PositionX", "300") + hmTag("PositionY", "1000") +
                                                              hmTag("IsHoopMove", "0") + hmTag("TimeoutMs", "2000"))));
    EXPECT_EQ(module_->requests()[0].first, hmBytes({0x44, 0x01, 0x2C, 0x03, 0xE8, 0x82}));

    struct Case {
        const char* what;
        std::function<std::optional<std::string>(const std::string&)> answer;
        const char* text;
    };
    // The two rows differ in how far the move got before the time ran out, and the trace must name
    // that stage: with no byte at all the first answer is missing, with the acknowledge it is the
    // position.
    const Case cases[] = {
        {"no answer", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
         "Move module failed: no initial response"},
        {"acknowledge only",
         [](const std::string& d) -> std::optional<std::string> {
             return d.empty() ? std::nullopt : std::optional<std::string>(hmBytes({0x06}));
         },
         "Move module failed: awaiting confirmation"},
    };
    for (const Case& c : cases) {
        module_->answer(c.answer);
        testsupport::TraceCapture capture;
        CMDI::CCmdExecuter* executer =
            start(hmElement("CCmdEMMMoveModuleToHoopPosition",
                            hmTag("PositionX", "10") + hmTag("PositionY", "10") + hmTag("TimeoutMs", "2000")));
        // 2000 ms are 200 ticks. The command must still wait after 199 and have failed after 201,
        // which pins the time-out without depending on the exact tick.
        threads_.advance(199);
        EXPECT_EQ(outcome(), -1) << c.what;
        threads_.advance(2);
        EXPECT_EQ(finish(executer), 0) << c.what;
        EXPECT_TRUE(capture.contains(c.text)) << c.what << capture.text();
    }

    // Invalid coordinates: level 2 for the hoop move, 3 for the reference move (below the
    // session's threshold).
    testsupport::TraceCapture capture;
    // Hoop X 5000 converts to a negative module X, while -5 in the second command is taken as a
    // module coordinate. Both are refused before anything is sent.
    EXPECT_FALSE(
        run(hmElement("CCmdEMMMoveModuleToHoopPosition", hmTag("PositionX", "5000") + hmTag("PositionY", "0"))));
    EXPECT_FALSE(run(hmElement("CCmdEMMMoveModuleToReferencePosition",
                               hmTag("PositionX", "-5") + hmTag("PositionY", "0") + hmTag("IsHoopMove", "0"))));
    EXPECT_EQ(capture.count("Move module failed: coordinates are invalid!"), 1) << capture.text();
    EXPECT_TRUE(capture.contains("CCmdEMMMoveModuleToHoopPosition: Move module failed: coordinates are invalid!"));
}

TEST_F(HoopMoveTest, DriveRunningMoveFollowsItsVariable) {
    makeHelpers();
    attach(4);
    threads_.runOn(script_, [&] {
        MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender sender;
        sender.send(1, 0);
    });
    threads_.drain();
    struct Case {
        bool acknowledge;
        double value;
        const char* text;
    };
    // The value of the variable that ends the waiting is tested together with the state reached: 1
    // while the module has not acknowledged, 0 after it has. In both rows the command fails, sends
    // error code 4 and names its state in the trace.
    const Case cases[] = {{false, 1, "myState == EMMCmd::ePending"}, {true, 0, "myState == EMMCmd::eAcknowledged"}};
    for (const Case& c : cases) {
        module_->answer([&](const std::string& d) -> std::optional<std::string> {
            if (c.acknowledge && !d.empty()) return hmBytes({0x06});
            return std::nullopt;
        });
        log_->errors.clear();
        testsupport::TraceCapture capture;
        CMDI::CCmdExecuter* executer =
            start(hmElement("CCmdEMMMoveModuleDriveRunning",
                            hmTag("PositionX", "10") + hmTag("PositionY", "10") + hmTag("Variable", "Drive")));
        threads_.advance(500);  // no time-out of its own
        EXPECT_EQ(outcome(), -1);
        // The command watches a variable of its own session, so the value is set in the context of
        // this executer, not in a global place.
        threads_.runOn(script_,
                       [&] { executer->getSession()->getVariableContext(true)->setVariable("Drive", c.value); });
        threads_.drain();
        EXPECT_EQ(finish(executer), 0);
        EXPECT_TRUE(capture.contains("Drive has value " + std::to_string(static_cast<int>(c.value)) + " "));
        EXPECT_TRUE(capture.contains(c.text));
        EXPECT_EQ(log_->errors, std::vector<int32_t>{4});
    }
    // The final answer ends it.
    answerMoves();
    EXPECT_TRUE(
        run(hmElement("CCmdEMMExtMoveModuleDriveRunning", hmTag("PositionX", "10") + hmTag("PositionY", "10") +
                                                              hmTag("RampSetId", "2") + hmTag("Variable", "Drive"))));
}

TEST_F(HoopMoveTest, HoopTypeCommandSetsTheHoopAndItsVariable) {
    makeHelpers();
    int code = 4;
    module_->answer([&](const std::string& d) -> std::optional<std::string> {
        // The code is put into the low half of a digit: 4 becomes 0x34. The lambda refers to the
        // local variable, so assigning 0 to it further down changes the next answer without a new
        // script.
        if (d == "F") return hmBytes({'f', 0x30 | code});
        return std::nullopt;
    });
    const std::string query =
        hmElement("CCmdEMMGetAndSetHoopType", hmTag("HoopType", "Hoop") + hmTag("TimeoutMs", "250"));
    CMDI::CCmdExecuter* executer = start(query);
    EXPECT_EQ(variable(executer, "Hoop"), 4);
    EXPECT_EQ(finish(executer), 1);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(18));
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(14));
    code = 0;
    executer = start(query);
    // Code 0 is written to the variable as type 1. The two condition items swap as well: 18 is
    // fulfilled without a hoop and 14 with one.
    EXPECT_EQ(variable(executer, "Hoop"), 1);
    EXPECT_EQ(finish(executer), 1);
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(18));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(14));
    // An answer with another letter must make the command fail straight away; run() passes no
    // ticks, so waiting for the time-out would be reported.
    module_->answer([](const std::string&) -> std::optional<std::string> { return hmBytes({'x', 0}); });
    EXPECT_FALSE(run(query));
}

TEST_F(HoopMoveTest, EepromCommandsRefuseUnknownNamesAndWaitForThePublication) {
    makeHelpers();
    // The commands look names up in this list, so without it even the valid names below would be
    // refused.
    ASSERT_TRUE(eeprom().readConfiguration(&store_));
    module_->answer([](const std::string& d) -> std::optional<std::string> {
        // This parameter has two data bytes in the list that was read, so the answer is two bytes
        // of data and their checksum.
        if (d == hmBytes({'L', 6})) return hmBytes({0x06, 'l', 6, 0x05, 0x09, 0x05 ^ 0x09});
        return std::nullopt;
    });
    EXPECT_TRUE(run(hmElement("CCmdEMMGetEepromParameter", hmTag("ParamName", "EBY_MODULE_CORRECTION_OFFSET_X"))));
    // The command switches the EEPROM object on for its answer and has to switch it off again. The
    // same is checked at the end for a write that ran into its time-out, as an object left active
    // would take up answers meant for others.
    EXPECT_FALSE(eeprom().isActive());

    testsupport::TraceCapture capture;
    EXPECT_FALSE(run(hmElement("CCmdEMMGetEepromParameter", hmTag("ParamName", "NO_SUCH"))));
    EXPECT_TRUE(capture.contains("Invalid ParamName: NO_SUCH"));
    EXPECT_FALSE(
        run(hmElement("CCmdEMMSetEepromParameter", hmTag("ParamName", "EBY_SPEED_LIMIT") + hmTag("ParamValue", "3"))));
    EXPECT_TRUE(capture.contains("EBY_SPEED_LIMIT is not in module-parameter list"));
    // The module does not confirm the write: failure after 500 ms.
    CMDI::CCmdExecuter* executer = start(hmElement(
        "CCmdEMMSetEepromParameter", hmTag("ParamName", "EBY_MODULE_TIME_POWER_ON") + hmTag("ParamValue", "3")));
    threads_.advance(49);
    EXPECT_EQ(outcome(), -1);
    threads_.advance(2);
    EXPECT_EQ(finish(executer), 0);
    EXPECT_FALSE(eeprom().isActive());
}

namespace {

// Records the embroidery requests the hoop-status commands send.
class HmRequests : public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionReceiver,
                   public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver {
public:
    void onMsgEBYMoveHoopToPosition(const EBYI::CMsgEBYMoveHoopToPosition& message) override {
        moves.push_back({message.getPositionX(), message.getPositionY()});
    }
    void onMsgEBYMoveToDefinedPosition(const EBYI::CMsgEBYMoveToDefinedPosition& message) override {
        defined.push_back(message.getPositionId());
    }
    // Filled on "Scripts" without a lock, so the test reads both vectors and destroys the object
    // on that thread.
    std::vector<std::pair<int32_t, int32_t>> moves;
    std::vector<int32_t> defined;
};

}  // namespace

TEST_F(HoopMoveTest, HoopStatusCommandsEndOnTheNextStatus) {
    std::unique_ptr<HmRequests> requests;
    threads_.runOn(script_, [&] { requests = std::make_unique<HmRequests>(); });

    // Calibration: "MovingStatus" 1 succeeds, 2 fails, nothing within 10000 ms fails.
    for (const auto& [status, expected] : std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}) {
        CMDI::CCmdExecuter* executer = start(hmElement("CCmdEBYCalibrateModule"));
        EXPECT_EQ(outcome(), -1);
        hoopStatus(0, 0, status);
        EXPECT_EQ(finish(executer), expected) << status;
    }
    CMDI::CCmdExecuter* executer = start(hmElement("CCmdEBYCalibrateModule"));
    // 998 and 1 ticks are 9990 ms, and the command still waits. The next tick completes the 10000
    // ms.
    threads_.tickOnly(998);
    threads_.advance(1);
    EXPECT_EQ(outcome(), -1);
    threads_.advance(1);
    EXPECT_EQ(finish(executer), 0);

    // A relative move starts from the last hoop status; without one it fails at once.
    EBYI::CMsgEBYHoopStatus::channel().resetForTest();
    EXPECT_FALSE(run(hmElement("CCmdEBYMoveModuleRelative", hmTag("OffsetX", "-100") + hmTag("OffsetY", "0"))));
    threads_.runOn(script_, [&] { EXPECT_TRUE(requests->moves.empty()); });
    // The first command publishes a status at (250, 7) and the second starts from it: 250 - 100 =
    // 150, with Y staying at 7. The list of moves holds this one alone, as the move without a
    // status sent none.
    executer = start(hmElement("CCmdEBYClearHoopStatus", hmTag("PositionX", "250") + hmTag("PositionY", "7")) +
                     hmElement("CCmdEBYMoveModuleRelative", hmTag("OffsetX", "-100") + hmTag("OffsetY", "0")));
    const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> cleared = EBYI::CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(cleared.isNull());
    EXPECT_EQ(cleared->getHoopType(), 1);
    EXPECT_FALSE(cleared->getXSensorIsOk());
    hoopStatus(150, 7, 3);  // whatever the moving status
    EXPECT_EQ(finish(executer), 1);
    threads_.runOn(script_, [&] { EXPECT_EQ(requests->moves, (std::vector<std::pair<int32_t, int32_t>>{{150, 7}})); });

    // The defined position: done at once without a machine-side hoop; with one
    // it waits without limit unless "MoveTimeoutMs" is given, and fails on 2.
    EXPECT_TRUE(run(hmElement("CCmdEBYMoveHoopToDefinedPosition", hmTag("PositionId", "1"))));
    makeHelpers();
    executer = start(hmElement("CCmdEBYMoveHoopToDefinedPosition", hmTag("PositionId", "2")));
    threads_.tickOnly(5000);
    threads_.advance(1);
    EXPECT_EQ(outcome(), -1);
    hoopStatus(0, 0, 2);
    EXPECT_EQ(finish(executer), 0);
    executer =
        start(hmElement("CCmdEBYMoveHoopToDefinedPosition", hmTag("PositionId", "3") + hmTag("MoveTimeoutMs", "100")));
    // 100 ms are 10 ticks, so 11 are enough to run into the given time-out.
    threads_.advance(11);
    EXPECT_EQ(finish(executer), 0);
    // A negative id names no defined position: it fails at once with the reason, nothing sent.
    testsupport::TraceCapture trace;
    EXPECT_FALSE(run(hmElement("CCmdEBYMoveHoopToDefinedPosition", hmTag("PositionId", "-1"))));
    EXPECT_TRUE(
        trace.contains("Request refused, PositionId -1 names no defined position of the hoop, nothing sent: "
                       "CMsgEBYMoveToDefinedPosition"))
        << trace.text();
    threads_.runOn(script_, [&] {
        EXPECT_EQ(requests->defined, (std::vector<int32_t>{2, 3}));
        // Destroyed on the thread that made it, before the fixture takes its threads down.
        requests.reset();
    });
}

TEST_F(HoopMoveTest, HoopPositionsIntoVariables) {
    const auto query = [](int cmdId) {
        return hmElement("CCmdEBYGetHoopPosition",
                         hmTag("CmdId", std::to_string(cmdId)) + hmTag("PositionX", "X") + hmTag("PositionY", "Y"));
    };
    EXPECT_FALSE(run(query(2)));  // no machine-side hoop
    makeHelpers();
    attach(10);  // 260 x 400 mm: centre (1300, 2000), start (929, 2000), bobbin change (1300, 0)
    struct Case {
        int cmdId;
        int outcome;
        double x, y;
    };
    // Each row gives the expected outcome and both variables. The ids 3, 7 and -1 fail and the
    // variables read 0, while 6 also gives 0 and 0 but succeeds, so the variables alone do not
    // tell a failure. Id 0 falls back to the centre's Y of 2000 as long as there is no hoop
    // status.
    const Case cases[] = {{1, 1, 1300, 0}, {2, 1, 1300, 2000}, {4, 1, 929, 2000}, {0, 1, 1300, 2000},
                          {3, 0, 0, 0},    {7, 0, 0, 0},       {-1, 0, 0, 0},     {6, 1, 0, 0}};
    for (const Case& c : cases) {
        CMDI::CCmdExecuter* executer = start(query(c.cmdId));
        EXPECT_EQ(variable(executer, "X"), c.x) << c.cmdId;
        EXPECT_EQ(variable(executer, "Y"), c.y) << c.cmdId;
        EXPECT_EQ(finish(executer), c.outcome) << c.cmdId;
    }
    // "CmdId" 0 takes Y from the last hoop status.
    hoopStatus(10, 20);
    CMDI::CCmdExecuter* executer = start(query(0));
    EXPECT_EQ(variable(executer, "Y"), 20);
    EXPECT_EQ(finish(executer), 1);
    // Without an attached hoop only "CmdId" 6 answers.
    attach(0);
    EXPECT_FALSE(run(query(4)));
    EXPECT_TRUE(run(query(6)));
}

namespace {

// A planned drive-speed item with fixed values.
class HmItem : public EBYI::IEbyDesign::IDriveSpeedItem {
public:
    // Getters that return 0 here are not read back by the tests. The others have distinct values,
    // so a value that ends up in the wrong variable is noticed.
    int32_t getAuxValue1() override { return 0; }
    int32_t getAuxValue2() override { return 0; }
    int32_t getMoveX() override { return 0; }
    int32_t getMoveY() override { return 0; }
    int32_t getDesiredSpeed() override { return 0; }
    int32_t getDriveSpeed() override { return 640; }
    double getBaseReleaseAngle() override { return 10.0; }
    double getEfRelease() override { return 212.5; }
    int32_t getPositionX() override { return -35; }
    int32_t getPositionY() override { return 120; }
    int32_t getRampSetId() override { return 3; }
    int32_t getStitchIndex() override { return -2; }  // read back as unsigned
    int32_t getStitchLength() override { return 27; }
    std::string getDescription() override { return "item"; }
    int32_t getStopReason() override { return 4; }
    double getThreadTension() override { return 0.0; }
    bool getUseExtMoveCmd() override { return true; }
};

// A published design: its stitch count and item as the test sets them, and
// the buffer operations it was asked for.
class HmDesign : public EBYI::IEbyDesign {
public:
    void initialize(SYMI::CConfirmationTokenPtr) override {}
    void confirmPhase(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void clearDriveSpeedItems() override { record("empty"); }
    IDriveSpeedItem* getFirstDriveSpeedItem() override { return hasItem ? &item : nullptr; }
    int32_t getCurrentLayerIndex() override { return 2; }
    int32_t getLayerRemainingMinutes() override { return 7; }
    uint32_t getStitchCount() override { return stitches; }
    uint32_t getCurrentStitchIndex() override { return 0; }
    int32_t getStitchX(uint32_t) override { return 0; }
    int32_t getStitchY(uint32_t) override { return 0; }
    int32_t getTotalRemainingMinutes() override { return 30; }
    void loadDriveSpeedItems() override { record("load"); }
    void processDriveSpeedItems() override { record("process"); }

    // Hands over the recorded calls and empties the list under one lock, so each row of a table
    // sees the operations of its own run.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        return std::exchange(calls_, {});
    }

    // Set by the test thread and read by the commands on theirs, hence atomic.
    std::atomic<uint32_t> stitches{0};
    std::atomic<bool> hasItem{false};
    HmItem item;

private:
    void record(const char* call) {
        std::lock_guard<std::mutex> guard(mutex_);
        calls_.push_back(call);
    }
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

class ModuleCommandTest : public HoopMoveTest {
protected:
    void SetUp() override {
        HoopMoveTest::SetUp();
        makeHelpers();
    }
    void TearDown() override {
        // The design is a member of this fixture, so its pointer is withdrawn before the base
        // class takes the rest down.
        EBYI::IEbyDesign::setInstance(nullptr);
        HoopMoveTest::TearDown();
    }
    // The last hoop status as "type moving x y sensorX sensorY", or "none".
    static std::string lastHoopStatus() {
        const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> last = EBYI::CMsgEBYHoopStatus::getLastMessage();
        // Written as text so that a status that was never sent can be compared the same way as one
        // with values.
        if (last.isNull()) return "none";
        return std::to_string(last->getHoopType()) + " " + std::to_string(last->getMovingStatus()) + " " +
               std::to_string(last->getPosInHoopX()) + " " + std::to_string(last->getPosInHoopY()) + " " +
               (last->getXSensorIsOk() ? "ok" : "-") + " " + (last->getYSensorIsOk() ? "ok" : "-");
    }

    HmDesign design_;
};

// The values in these two elements are names of script variables that receive the data, not the
// data itself.
const std::string kStitchData = hmElement(
    "CCmdEMMStitchDataToVariable", hmTag("PositionX", "X") + hmTag("PositionY", "Y") + hmTag("StitchLength", "Length") +
                                       hmTag("StitchIndex", "Index") + hmTag("StopReason", "Stop"));
const std::string kMoveParameters =
    hmElement("CCmdEMMModuleMoveParametersToVariable", hmTag("DriveSpeed", "Speed") + hmTag("EfRelease", "Release") +
                                                           hmTag("UseExtMoveCmd", "Ext") + hmTag("RampSetId", "Ramp"));

}  // namespace

TEST_F(ModuleCommandTest, DesignCommandsNeedAPublishedDesign) {
    struct Case {
        std::string command;
        bool withoutStitches;  // outcome with a design of no stitches but an item
        bool withoutItem;      // outcome with stitches but no item
    };
    // The first three commands depend on the stitch count and ignore a missing item; the last two
    // depend on the first item and ignore a stitch count of 0. Without a design all of them fail,
    // and with both stitches and an item all succeed.
    const Case cases[] = {
        {hmElement("CCmdEMMDesignLoaded"), false, true},
        {hmElement("CCmdEMMStitchingStatus"), false, true},
        {hmElement("CCmdEMMInitialiseStitchDataBuffer", hmTag("Setting", "1")), false, true},
        {kStitchData, true, false},
        {kMoveParameters, true, false},
    };
    for (const Case& c : cases) {
        EBYI::IEbyDesign::setInstance(nullptr);
        EXPECT_FALSE(run(c.command)) << c.command;
        EBYI::IEbyDesign::setInstance(&design_);
        design_.stitches = 0;
        design_.hasItem = true;
        EXPECT_EQ(run(c.command), c.withoutStitches) << c.command;
        design_.stitches = 12;
        design_.hasItem = false;
        EXPECT_EQ(run(c.command), c.withoutItem) << c.command;
        design_.hasItem = true;
        EXPECT_TRUE(run(c.command)) << c.command;
    }
}

TEST_F(ModuleCommandTest, TheFirstItemGoesIntoTheNamedVariables) {
    EBYI::IEbyDesign::setInstance(&design_);
    design_.hasItem = true;
    CMDI::CCmdExecuter* executer = start(kStitchData + kMoveParameters);
    // Both commands run in one script and write to the same session, so the variables are read
    // together. The stitch index -2 comes back as 4294967296 - 2 = 4294967294 and the flag as 1.
    const std::vector<std::pair<const char*, double>> expected = {
        {"X", -35},         {"Y", 120}, {"Length", 27}, {"Index", 4294967294.0}, {"Stop", 4}, {"Speed", 640},
        {"Release", 212.5}, {"Ext", 1}, {"Ramp", 3}};
    for (const auto& [name, value] : expected) EXPECT_EQ(variable(executer, name), value) << name;
    EXPECT_EQ(finish(executer), 1);
}

TEST_F(ModuleCommandTest, TheBufferSettingChoosesTheDesignOperation) {
    EBYI::IEbyDesign::setInstance(&design_);
    design_.stitches = 3;
    struct Case {
        int setting;
        bool succeeds;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, true, {"empty"}}, {1, true, {"load"}}, {2, true, {"process"}}, {3, false, {}}, {-1, false, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(run(hmElement("CCmdEMMInitialiseStitchDataBuffer", hmTag("Setting", std::to_string(c.setting)))),
                  c.succeeds)
            << c.setting;
        // A setting outside 0 to 2 must fail without having touched the design.
        EXPECT_EQ(design_.take(), c.calls) << c.setting;
    }
}

TEST_F(ModuleCommandTest, StitchingStatusCarriesTheLastStitchIndexAndTheDesignTimes) {
    EBYI::IEbyDesign::setInstance(&design_);
    design_.stitches = 3;
    // The index comes from the published parameter, not from the design, whose own current index
    // is fixed at 0: the second row expects 42. A parameter without a value counts as 0.
    for (const auto& [index, expected] :
         std::vector<std::pair<PARI::CVariant*, uint32_t>>{{nullptr, 0u}, {new PARI::CVariant(int32_t{42}), 42u}}) {
        publish(557, index);  // EBY_STITCH_INDEX
        ASSERT_TRUE(run(hmElement("CCmdEMMStitchingStatus")));
        const MMU::CRcPtr<EBYI::CMsgEBYStitchingStatus> status = EBYI::CMsgEBYStitchingStatus::getLastMessage();
        ASSERT_FALSE(status.isNull());
        EXPECT_EQ(status->getStitchIndex(), expected);
        EXPECT_EQ(status->getLayerIndex(), 2u);
        EXPECT_EQ(status->getLayerTime(), 7);
        EXPECT_EQ(status->getTotalTime(), 30);
    }
}

TEST_F(ModuleCommandTest, HoopStatusesFromTheCommands) {
    const std::string set = hmElement("CCmdEMMSetHoopPositions",
                                      hmTag("PositionX", "15") + hmTag("PositionY", "-6") + hmTag("MovingStatus", "3"));
    const std::string cancelled = hmElement("CCmdEMMCmdUserCancelled");
    // Before any status: a status of hoop 1 at 0, 0 with both sensors not ok.
    EBYI::CMsgEBYHoopStatus::channel().resetForTest();
    EXPECT_TRUE(run(cancelled));
    EXPECT_EQ(lastHoopStatus(), "1 2 0 0 - -");
    EBYI::CMsgEBYHoopStatus::channel().resetForTest();
    EXPECT_TRUE(run(set));
    // With no earlier status the command takes over the moving status 3 but not the given
    // position, which stays at 0, 0.
    EXPECT_EQ(lastHoopStatus(), "1 3 0 0 - -");
    // After one: the machine-side hoop's type and the given position, the sensors
    // as calibrated; the cancel repeats the last status as stopped.
    attach(4);
    EXPECT_TRUE(run(set));
    EXPECT_EQ(lastHoopStatus(), "4 3 15 -6 ok ok");
    threads_.runOn(script_, [] {
        // Item 9 decides both sensor flags of the next status; once it is not fulfilled both turn
        // to "-".
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(9, false, false);
    });
    threads_.drain();
    EXPECT_TRUE(run(set));
    EXPECT_EQ(lastHoopStatus(), "4 3 15 -6 - -");
    EXPECT_TRUE(run(cancelled));
    EXPECT_EQ(lastHoopStatus(), "4 2 15 -6 - -");
    // Without a machine-side hoop only the first status can be made.
    EBYI::IEbyHoop::clearInstanceForTest();
    // The failed command must not publish anything, so the cancelled status is still the last one.
    EXPECT_FALSE(run(set));
    EXPECT_EQ(lastHoopStatus(), "4 2 15 -6 - -");
}

// A move the user cancelled leaves the module not ready for a command, which names why the hoop
// stays still; a status of another kind leaves that as it is, the next completed move ends it.
TEST_F(ModuleCommandTest, ACancelledMoveLeavesTheModuleNotReadyUntilAMoveCompletes) {
    constexpr int32_t kReadyForCommand = 8;  // "EmbroideryModuleReadyForCommand"
    const auto set = [](const char* status) {
        return hmElement("CCmdEMMSetHoopPositions",
                         hmTag("PositionX", "0") + hmTag("PositionY", "0") + hmTag("MovingStatus", status));
    };
    const auto ready = [] { return CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kReadyForCommand); };
    attach(4);
    // An item that nobody has announced counts as fulfilled, so the module is ready from the
    // start.
    EXPECT_TRUE(ready()) << "not announced before a cancel";
    EXPECT_TRUE(run(hmElement("CCmdEMMCmdUserCancelled")));
    EXPECT_FALSE(ready());
    EXPECT_TRUE(run(set("3")));
    // Moving statuses 3 and 0 neither end nor renew the block; only the 1 after them does.
    EXPECT_TRUE(run(set("0")));
    EXPECT_FALSE(ready());
    EXPECT_TRUE(run(set("1")));
    EXPECT_TRUE(ready());
}

TEST_F(ModuleCommandTest, TheStartPositionIsTestedAgainstTheAttachedHoop) {
    attach(10);  // 260 x 400 mm
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case& c : {Case{2600, 4000, true}, Case{0, 0, true}, Case{2601, 4000, false}, Case{0, -1, false}}) {
        CMDI::CCmdExecuter* executer =
            start(hmElement("CCmdEMMEbyStartPositionIsInHoopArea",
                            hmTag("HoopType", "Type") + hmTag("PositionX", std::to_string(c.x)) +
                                hmTag("PositionY", std::to_string(c.y)) + hmTag("StitchIndex", "0")));
        // The variable holds 1 in every row, whether the position is inside or not; the answer
        // about the area is the success or failure of the command.
        EXPECT_EQ(variable(executer, "Type"), 1) << c.x << ", " << c.y;
        EXPECT_EQ(finish(executer), c.inside ? 1 : 0) << c.x << ", " << c.y;
    }
    EBYI::IEbyHoop::clearInstanceForTest();
    EXPECT_FALSE(
        run(hmElement("CCmdEMMEbyStartPositionIsInHoopArea", hmTag("HoopType", "Type") + hmTag("PositionX", "0") +
                                                                 hmTag("PositionY", "0") + hmTag("StitchIndex", "0"))));
}

TEST_F(ModuleCommandTest, ExtendedReferenceMoveSendsTheRampSet) {
    attach(4);
    hoopStatus(250, 300);
    const auto move = [](int x, int y) {
        return hmElement("CCmdEMMExtMoveModuleToReferencePosition",
                         hmTag("PositionX", std::to_string(x)) + hmTag("PositionY", std::to_string(y)) +
                             hmTag("RampSetId", "5") + hmTag("TimeoutMs", "500"));
    };
    // Already there: done without a request.
    EXPECT_TRUE(run(move(250, 300)));
    EXPECT_TRUE(module_->requests().empty());
    answerMoves();
    EXPECT_TRUE(run(move(260, 300)));
    const auto requests = module_->requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[0].first.size(), 9u);
    EXPECT_EQ(requests[0].first[0], 'M');
    // The bytes follow the letter and the four coordinate bytes; the ramp set 5 is the middle one
    // of the three.
    EXPECT_EQ(requests[0].first.substr(5, 3), hmBytes({0, 5, 1}));
    EXPECT_EQ(requests[1], (std::pair<std::string, int32_t>{"", 9}));
    // No answer: the time-out ends it.
    module_->answer([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    testsupport::TraceCapture capture;
    CMDI::CCmdExecuter* executer = start(move(270, 300));
    threads_.advance(49);
    EXPECT_EQ(outcome(), -1);
    threads_.advance(2);
    EXPECT_EQ(finish(executer), 0);
    EXPECT_TRUE(capture.contains("CCmdEMMExtMoveModuleToReferencePosition: Move module failed: no initial response"))
        << capture.text();
}

TEST_F(ModuleCommandTest, OffsetMoveWaitsASecondForTheModule) {
    attach(5);
    hoopStatus(100, 200);
    const auto offset = [](int x, int y) {
        return hmElement("CCmdEMMMoveModuleOffset",
                         hmTag("OffsetX", std::to_string(x)) + hmTag("OffsetY", std::to_string(y)));
    };
    // No correction has been published, so offsets of 0 and 0 change nothing, and the command
    // fails rather than succeeds.
    EXPECT_FALSE(run(offset(0, 0)));  // nothing to correct: no request
    EXPECT_TRUE(module_->requests().empty());
    answerMoves();
    EXPECT_TRUE(run(offset(7, -3)));
    const auto requests = module_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first[0], 'D');
    // A refusal ends it at once; no answer after 1000 ms.
    module_->answer([](const std::string&) -> std::optional<std::string> { return hmBytes({0x15}); });
    // Each offset in X differs from the one before, since the 7 of the completed move is published
    // by now and asking for it again would fail without reaching the module.
    EXPECT_FALSE(run(offset(9, -3)));
    module_->answer([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    CMDI::CCmdExecuter* executer = start(offset(11, -3));
    threads_.advance(99);
    EXPECT_EQ(outcome(), -1);
    threads_.advance(2);
    EXPECT_EQ(finish(executer), 0);
}

namespace {

// Design files on the storage devices of the working folder.
class LoadDesignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EBYI::registerCreators(); }
    void SetUp() override {
        script_ = threads_.thread("Scripts");
        // The top folders serve as the devices and the rest as their content. The files differ in
        // case from the paths the test asks for, in the name as well as in the extension.
        folder_.shell("mkdir -p EBY_PC_CARD/Designs/Flowers EBY_PC_CARD/Other PC_CARD");
        folder_.write("EBY_PC_CARD/Rose.exp", std::string(8, '\1'));
        folder_.write("EBY_PC_CARD/Designs/Flowers/tulip.EXP", std::string(8, '\2'));
        // The device manager must be there before the devices are created, and TearDown() goes the
        // other way round: devices first, then the manager.
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        SDDWin32::createWin32Devices();
        threads_.drain();
    }
    void TearDown() override {
        SDDWin32::deleteWin32Devices();
        threads_.drain();
        SDDI::IDeviceMGR::deleteInstance();
    }
    int load(const std::string& path) {
        const std::string text = "<root><CCmdComposite><Commands>" +
                                 hmElement("CCmdEBYLoadDesign", hmTag("Path", path)) +
                                 "</Commands></CCmdComposite></root>";
        CMDI::CCmdExecuter* executer = nullptr;
        threads_.runOn(script_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString(text));
        });
        cmditest::ExecuterClient client;
        executer->run(&client, false);
        // Reading devices and folders takes several rounds of messages, so time is advanced tick
        // by tick until the script has reported a result, at most 50 times. If it never does, the
        // outcome is -1 and matches no row.
        for (int i = 0; i < 50 && client.successes.load() + client.failures.load() == 0; ++i) threads_.advance(1);
        const int outcome = client.successes.load() == 1 ? 1 : client.failures.load() == 1 ? 0 : -1;
        // The client lives on the stack, so the script must be stopped and the threads drained
        // before this function returns.
        executer->terminate();
        threads_.drain();
        return outcome;
    }

    cmditest::Threads threads_;
    cmditest::WorkingFolder folder_;
    OMThread* script_ = nullptr;
};

}  // namespace

TEST_F(LoadDesignTest, PathsAreSplitAndFileNamesMatchWithoutCase) {
    struct Case {
        const char* path;
        int outcome;
        const char* warning;
    };
    // The part before the first slash names the device, the last part the file and those between
    // them the folders. An empty part between two slashes is skipped. The search uses the name in
    // capitals, as the warning <ROSE.EXP> shows, and a path ending in a slash looks for a file
    // with an empty name.
    const Case cases[] = {
        {"EBY_PC_CARD/ROSE.exp", 1, nullptr},
        {"EBY_PC_CARD/Designs/Flowers/Tulip.exp", 1, nullptr},
        {"EBY_PC_CARD/Designs//Flowers/tulip.exp", 1, nullptr},
        {"EBY_PC_CARD/Designs/Trees/oak.exp", 0, "CCmdLoadEbyData::visitFolder: folder not found <Trees>"},
        {"EBY_PC_CARD/Other/rose.exp", 0, "CCmdLoadEbyData::visitFolder: file not found <ROSE.EXP>"},
        {"EBY_PC_CARD/", 0, "CCmdLoadEbyData::visitFolder: file not found <>"},
        {"Rose.exp", 0, "CCmdLoadEbyData::onExecute: no deviceName found <Rose.exp> (no / character found)"},
        {"NO_CARD/Rose.exp", 0, "CCmdLoadEbyData::deviceNotificationReceiveDevice: device is null!"},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        EXPECT_EQ(load(c.path), c.outcome) << c.path;
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.warning)) << c.path << "\n" << capture.text();
        }
    }
}

}  // namespace emmcmdng_tests
