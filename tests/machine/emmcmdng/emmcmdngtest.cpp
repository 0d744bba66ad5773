// The module protocol's byte rules, the module position and parameter access,
// and the direct module commands and raw exchanges run by the script engine
// against a module the test plays on the "EMM" thread.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../base/cmdi/cmditestsupport.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/ccmdexecuter.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/ebyiregistration.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/emmcmdregistration.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/emmcmdngregistration.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/plainhoop.h"
#include "support/tracecapture.h"

namespace emmcmdng_tests {

using namespace EMMCmdNG;
namespace protocol = EMMCmd::protocol;

namespace {

// Takes int values so that cases can list bytes above 0x7F without a cast apiece. The string is
// built by push_back, so zero bytes stay inside it and count in its size; a text literal with a
// zero byte would be cut short there.
std::string b(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

}  // namespace

TEST(ModuleProtocolTest, ChecksumsAndNumbersOfTheExamples) {
    // The extended move to X 2600, Y 4060 with parameters 0, 5, 1.
    std::string move(1, 'M');
    // 2600 is 0x0A28 and 4060 is 0x0FDC, so the high byte goes first: 0A 28 0F DC. The XOR of the
    // eight bytes 4D 0A 28 0F DC 00 05 01 is B8, which is appended as the ninth.
    protocol::appendBigEndian(move, 2600, 2);
    protocol::appendBigEndian(move, 4060, 2);
    move += b({0, 5, 1});
    move.push_back(static_cast<char>(protocol::xorChecksum(move)));
    EXPECT_EQ(move, b({0x4D, 0x0A, 0x28, 0x0F, 0xDC, 0x00, 0x05, 0x01, 0xB8}));

    // The block checksum brings the byte sum to a multiple of 256. Here 0x50 + 0xAA + 0xBB + 0xCC
    // + 0xDD is 0x35E, and 0x35E + 0xA2 is 0x400. For the bare header, 0x50 + 0xB0 is 0x100.
    EXPECT_EQ(protocol::blockChecksum(b({'P', 0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD})), 0xA2);
    EXPECT_EQ(protocol::blockChecksum(b({'P', 0, 0, 0, 0})), 0xB0);
    const std::string eeprom = b({0x06, 'l', 6, 0x05, 0x00, 0x00, 0x09, 0x0C});
    // The two numbers bound the XOR as a half-open range: bytes 3 to 6 are 05 00 00 09, which give
    // 0x0C. The stored checksum at the end stays out; with it the result would be 0.
    EXPECT_EQ(protocol::xorChecksum(eeprom, 3, eeprom.size() - 1), 0x0C);
    // 0xFF38 has its top bit set and reads as 56 - 256 = -200. The second argument skips the
    // letter that opens an answer.
    EXPECT_EQ(protocol::readSigned16(b({'v', 0xFF, 0x38}), 1), -200);
    EXPECT_EQ(protocol::readBigEndian(b({'d', 0x03, 0xE8}), 1, 2), 1000u);
    EXPECT_EQ(protocol::readBigEndian(b({1}), 0, 4), 0x01000000u);  // missing bytes count as 0

    // Codes without a text of their own, here 999 and 1020, fall back to one common message, while
    // 65535 has its own entry.
    const std::map<int32_t, std::string> texts = {
        {1013, "ERR_POS_OUT_OF_RANGE: Received coordinates are out of range"},
        {65535, "ERR_UNDEF: Undefined error"},
        {999, "Error code missing"},
        {1020, "Error code missing"},
    };
    for (const auto& [code, text] : texts) {
        // A new capture for each code, so that a text reported for an earlier code cannot satisfy
        // the check of a later one.
        testsupport::TraceCapture capture;
        CModulePosition::reportModuleError(code);
        EXPECT_TRUE(capture.contains("EMMCmdNG/Error/Default> " + text)) << code << capture.text();
    }
    testsupport::TraceCapture capture;
    // Code 0 stands for no error and must leave the trace empty.
    CModulePosition::reportModuleError(0);
    EXPECT_EQ(capture.text(), "");
}

namespace {

// The plain hoop with its centre and start point where a case puts them.
class TestHoop : public testsupport::PlainHoop {
public:
    int32_t getHoopCentreX() override { return centreX; }
    int32_t getHoopCentreY() override { return centreY; }
    int32_t getStartPointX() override { return startX; }
    int32_t getStartPointY() override { return startY; }
    int32_t startX = 0;
    int32_t startY = 0;
    // With the start point at 0, the centre moves just the lower bound of the range check: X has
    // 1671 - 2 * 500 = 671 steps to spare below, Y has 2000 - 2 * 600 = 800.
    int32_t centreX = 500;
    int32_t centreY = 600;
};

}  // namespace

TEST(ModulePositionTest, ConversionsAndTheExchangePosition) {
    CModulePosition* position = CModulePosition::getInstance();
    // Without a hoop the conversion yields 0 and the range check refuses, so callers get a defined
    // result before a hoop is set.
    EXPECT_EQ(position->hoopToModuleX(100), 0);  // no hoop
    EXPECT_FALSE(position->isXInRange(0));
    TestHoop hoop;
    EBYI::IEbyHoop::setInstance(&hoop);
    // The module position is 1671 - x, and a result outside 0 to 2600 is then moved one unit
    // toward the range. So 1672 gives -1 and becomes 0, 1673 gives -2 and becomes -1, -930 gives
    // 2601 and becomes 2600, and -931 stays outside at 2601.
    const std::vector<std::pair<int32_t, int32_t>> xs = {{0, 1671},  {1671, 0},    {1672, 0},
                                                         {1673, -1}, {-930, 2600}, {-931, 2601}};
    for (const auto& [x, module] : xs) EXPECT_EQ(position->hoopToModuleX(x), module) << x;
    EXPECT_EQ(position->hoopToModuleY(0), 2000);
    EXPECT_EQ(position->hoopToModuleY(-2061), 4060);  // 4061 moved down by one
    // Range of a correction offset: exchange + start - 2 centre + offset >= 0, exchange + start + offset <= max.
    EXPECT_TRUE(position->isXInRange(0));
    // 1671 + 0 + 930 is 2601, one above the maximum of 2600.
    EXPECT_FALSE(position->isXInRange(930));
    // 2000 + 0 - 1200 - 801 is -1 and fails; an offset of -800 in the next check reaches exactly
    // 0, which still counts as in range.
    EXPECT_FALSE(position->isYInRange(-801));
    EXPECT_TRUE(position->isYInRange(-800));

    testsupport::TraceCapture capture;
    EMMCmdNG::trace.source().setThreshold(4);
    // The position is traced when it changes, not on every call: setting 1672 a second time must
    // add no line, so the count below stays at 1.
    position->setModuleX(1672);
    position->setModuleX(1672);
    position->setModuleY(1999);
    EMMCmdNG::trace.source().resetThreshold();
    EXPECT_EQ(capture.count("Module Position X = 1672"), 1);
    EXPECT_EQ(capture.count("Module Position Y = 1999"), 1);
    // The exchange position is 1671, 2000 and allows one unit of deviation on either axis: 1672,
    // 1999 is still inside it, while X 1673 further down is two units off and fails although Y is
    // exact.
    EXPECT_TRUE(position->isInHoopExchangePosition());
    // The way back to hoop coordinates has no one-unit correction: 1671 - 1672 is -1.
    EXPECT_EQ(position->getHoopX(), -1);
    position->setModuleX(1673);
    position->setModuleY(2000);
    EXPECT_FALSE(position->isInHoopExchangePosition());
    // The registered pointer refers to the local hoop, so it has to be cleared before the test
    // returns. The position object is deleted too, so that its coordinates do not reach the next
    // test.
    EBYI::IEbyHoop::clearInstanceForTest();
    CModulePosition::deleteInstance();
}

// Hoop positions at the ends of 32-bit numbers convert without overflow to module positions
// beyond the range, which a move refuses; the refusal names the first field beyond the travel and
// keeps the conversion's unit toward the range (-1 and max + 1 still move to 0 and max).
TEST(ModulePositionTest, ExtremeHoopPositionsStayBeyondTheRangeAndAreRefused) {
    CModulePosition* position = CModulePosition::getInstance();
    EXPECT_EQ(position->getRefusalOfHoopPosition(INT32_MIN, INT32_MIN), "");  // no hoop
    TestHoop hoop;
    hoop.startX = INT32_MAX;
    hoop.startY = INT32_MIN;
    EBYI::IEbyHoop::setInstance(&hoop);
    // The true result, 1671 + 2147483647 + 2147483648, is far above 32 bits and is limited to
    // INT32_MAX. A wrapped sum could land inside the travel and pass as a valid target.
    EXPECT_EQ(position->hoopToModuleX(INT32_MIN), INT32_MAX);
    EXPECT_EQ(position->hoopToModuleY(INT32_MAX), INT32_MIN);
    EXPECT_FALSE(position->isXInRange(INT32_MAX));
    EXPECT_FALSE(position->isYInRange(INT32_MIN));
    position->setModuleX(INT32_MIN);
    // The reverse conversion is limited the same way, with the module position at the low end and
    // the start point at the high end.
    EXPECT_EQ(position->getHoopX(), INT32_MAX);
    EXPECT_FALSE(position->isInHoopExchangePosition());
    // The refusal cases use the plain 1671 - x and 2000 - y, so the start point goes back to 0
    // first.
    hoop.startX = 0;
    hoop.startY = 0;
    const struct {
        int32_t x, y;
        const char* refusal;
    } cases[] = {
        {0, 0, ""},
        {1672, -2061, ""},  // -1 and 4061, moved into the range
        {-930, 0, ""},
        {1673, 0, "PositionX 1673 takes the module beyond its travel of 0 to 2600"},
        {-931, 0, "PositionX -931 takes the module beyond its travel of 0 to 2600"},
        {INT32_MIN, INT32_MIN, "PositionX -2147483648 takes the module beyond its travel of 0 to 2600"},
        {0, INT32_MAX, "PositionY 2147483647 takes the module beyond its travel of 0 to 4060"},
        {0, -2062, "PositionY -2062 takes the module beyond its travel of 0 to 4060"},
    };
    // When both axes are out of range, as with INT32_MIN twice, the text names X and leaves Y out.
    // The numbers quoted are the hoop position that was passed in, not the converted module
    // position.
    for (const auto& c : cases)
        EXPECT_EQ(position->getRefusalOfHoopPosition(c.x, c.y), c.refusal) << c.x << ", " << c.y;
    EBYI::IEbyHoop::clearInstanceForTest();
    CModulePosition::deleteInstance();
}

TEST(ModulePositionTest, OneInstanceForConcurrentFirstUsers) {
    // Both instances are removed first so that the threads below compete to create them rather
    // than find them ready.
    CModulePosition::deleteInstance();
    CEbyParameterAccess::deleteInstance();
    std::vector<CModulePosition*> positions(8, nullptr);
    std::vector<CEbyParameterAccess*> accesses(8, nullptr);
    std::vector<std::thread> users;
    // Each thread writes its own slot of vectors that already have their full size, so the vectors
    // need no lock. The setModuleX calls run against one shared object and put its concurrent use
    // to the test as well.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        users.emplace_back([&, i] {
            positions[i] = CModulePosition::getInstance();
            accesses[i] = CEbyParameterAccess::getInstance();
            positions[i]->setModuleX(static_cast<int32_t>(i));
        });
    }
    // The slots may be read only after the joins; until then a thread may still be writing its
    // own.
    for (std::thread& user : users) user.join();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i], positions[0]);
        EXPECT_EQ(accesses[i], accesses[0]);
    }
    // Defaults while nothing was published.
    EXPECT_EQ(accesses[0]->getSpeedLimitMax(), 1000);
    EXPECT_EQ(accesses[0]->getSpeedLimitMin(), 100);
    EXPECT_TRUE(accesses[0]->isDraftModeEnabled());
    EXPECT_EQ(accesses[0]->getSliderPosition(), 100);
    EXPECT_FALSE(accesses[0]->insertBastingStitches());
    CModulePosition::deleteInstance();
    CEbyParameterAccess::deleteInstance();
}

namespace {

// The module: answers each request on the "EMM" thread as the test scripts it.
class FakeModule : public EBYI::CMsgEBYSendData::CMsgEBYSendDataReceiver {
public:
    using Answer = std::function<std::optional<std::string>(const std::string& data)>;

    // Runs on the thread that created the object. The request is recorded even if no reply
    // follows, so a test can check what was asked in time-out cases too.
    void onMsgEBYSendData(const EBYI::CMsgEBYSendData& message) override {
        std::optional<std::string> reply;
        {
            // The scripted answer is called with the mutex held, so it must not call answer() or
            // requests() on this object; the mutex is not recursive.
            std::lock_guard<std::mutex> guard(mutex_);
            requests_.push_back({message.getDataToSend(), message.getResponseSize()});
            if (answer_) reply = answer_(message.getDataToSend());
        }
        // A reply goes out only if its length is exactly what the request asked for. Otherwise the
        // module stays silent, and the command under test sees a missing answer instead of a wrong
        // one; scripted answers must therefore have the right length. Sending comes after the lock
        // is released, so no receiver runs under it.
        if (reply && static_cast<int32_t>(reply->size()) == message.getResponseSize()) sender_.send(*reply);
    }
    // Replaces the script for later requests and keeps those already recorded. An empty function
    // makes the module silent.
    void answer(Answer answer) {
        std::lock_guard<std::mutex> guard(mutex_);
        answer_ = std::move(answer);
    }
    // Returns a copy made under the lock, so the caller can inspect it while the module thread
    // goes on recording. The list grows over the whole test and is not reset by answer().
    std::vector<std::pair<std::string, int32_t>> requests() {
        std::lock_guard<std::mutex> guard(mutex_);
        return requests_;
    }

private:
    std::mutex mutex_;
    Answer answer_;
    std::vector<std::pair<std::string, int32_t>> requests_;
    EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender sender_;
};

// Collects the published states in order. The list has no lock: it is filled on the script thread,
// and tests read it after run() has drained the threads.
class SensorLog : public EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateReceiver {
public:
    void onMsgEBYModuleSensorsActiveState(const EBYI::CMsgEBYModuleSensorsActiveState& message) override {
        states.push_back({message.getXAxisSensorIsActive(), message.getYAxisSensorIsActive()});
    }
    std::vector<std::pair<bool, bool>> states;
};

// Names the command class in the v attribute and puts its attributes in the body. Nothing is
// escaped here or in tag(), which lets a value carry nested entries, as the Data lists do.
std::string element(const std::string& cls, const std::string& body = "") {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

std::string tag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

constexpr int kEmbroideryModuleCalibrated = 9;

class ModuleCommandsTest : public ::testing::Test {
protected:
    // Done once for the suite, before the first script text that names these command classes is
    // loaded.
    static void SetUpTestSuite() {
        EBYI::registerCreators();
        EMMCmd::registerCreators();
        EMMCmdNG::registerCreators();
    }
    void SetUp() override {
        script_ = threads_.thread("Scripts");
        emm_ = threads_.thread("EMM");
        // The receivers are created on the threads where they are to get their messages: the
        // module on "EMM", the sensor log on "Scripts" beside the commands.
        threads_.runOn(emm_, [&] { module_ = std::make_unique<FakeModule>(); });
        threads_.runOn(script_, [&] { sensors_ = std::make_unique<SensorLog>(); });
    }
    void TearDown() override {
        // The receivers are destroyed on the threads that created them. Deleting the two shared
        // objects afterwards makes the next test start without a known module position.
        threads_.runOn(emm_, [&] { module_.reset(); });
        threads_.runOn(script_, [&] { sensors_.reset(); });
        CModulePosition::deleteInstance();
        CEbyParameterAccess::deleteInstance();
    }

    // Runs the commands as one script; ticks of 10 ms follow. True on success.
    bool run(const std::string& commands, uint32_t ticks = 0) {
        const std::string text = "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
        CMDI::CCmdExecuter* executer = nullptr;
        // The executer is created and loaded on the script thread. The lambda fills the local
        // pointer by reference, so it must have finished before run() is called on it.
        threads_.runOn(script_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString(text)) << text;
        });
        cmditest::ExecuterClient client;
        executer->run(&client, false);
        threads_.drain();
        // Time-outs pass only through these ticks. A case that expects one must give enough of
        // them: 11 ticks are 110 ms and cover a time-out of 100 ms.
        if (ticks > 0) threads_.advance(ticks);
        const bool ok = client.successes.load() == 1;
        // Exactly one result must have arrived. A script still waiting for an answer, for example
        // because too few ticks were given, fails here rather than passing as an expected failure.
        EXPECT_EQ(client.successes.load() + client.failures.load(), 1) << text;
        // The client is a local object the executer was given by address, so the executer is ended
        // and the threads are drained before the client goes out of scope.
        executer->terminate();
        threads_.drain();
        return ok;
    }
    void answer(FakeModule::Answer answer) { module_->answer(std::move(answer)); }
    // Answers each request by its data; other requests stay unanswered.
    void answerWith(std::map<std::string, std::string> answers) {
        // The map is captured by value because the function is kept by the module and used long
        // after this call has returned.
        answer([answers](const std::string& data) -> std::optional<std::string> {
            auto it = answers.find(data);
            if (it == answers.end()) return std::nullopt;
            return it->second;
        });
    }
    static int32_t lastErrorCode() {
        // -1 tells that no error message was published yet, as distinct from a published 0. The
        // last message stays in place, so a test reads it directly after the run it belongs to.
        MMU::CRcPtr<EBYI::CMsgEBYErrorCode> last = EBYI::CMsgEBYErrorCode::getLastMessage();
        return last.isNull() ? -1 : last->getErrorCode();
    }

    cmditest::Threads threads_;
    cmditest::WorkingFolder folder_;
    OMThread* script_ = nullptr;
    OMThread* emm_ = nullptr;
    std::unique_ptr<FakeModule> module_;
    std::unique_ptr<SensorLog> sensors_;
};

}  // namespace

TEST_F(ModuleCommandsTest, SensorStatesFromTheStatusAnswer) {
    // In the third byte 0x08 marks the X sensor and 0x10 the Y sensor: 0x18 reports both as
    // active, and 0x08 below leaves Y inactive.
    answerWith({{"S", b({'s', 0x00, 0x18})}});
    EXPECT_TRUE(run(element("CCmdEMMGetModuleSensorsActiveState")));
    answerWith({{"S", b({'s', 0x00, 0x08})}});
    EXPECT_TRUE(run(element("CCmdEMMGetModuleSensorsActiveState")));
    EXPECT_EQ(sensors_->states, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}}));
    MMU::CRcPtr<EBYI::CMsgEBYModuleSensorsActiveState> last = EBYI::CMsgEBYModuleSensorsActiveState::getLastMessage();
    ASSERT_FALSE(last.isNull());
    EXPECT_FALSE(last->getYAxisSensorIsActive());
    EXPECT_EQ(module_->requests().back(), (std::pair<std::string, int32_t>{"S", 3}));
    // An answer of another kind: error code 8.
    answerWith({{"S", b({'x', 0x00, 0x18})}});
    EXPECT_FALSE(run(element("CCmdEMMGetModuleSensorsActiveState")));
    EXPECT_EQ(lastErrorCode(), 8);
}

TEST_F(ModuleCommandsTest, CalibrationItemFollowsTheStatusAnswer) {
    // Never published counts as fulfilled: a calibrated module announces nothing.
    answerWith({{"S", b({'s', 0x06, 0x00})}});
    EXPECT_TRUE(run(element("CCmdEMMGetAndSetModuleSensorsState")));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::getLast(kEmbroideryModuleCalibrated).has_value());
    EXPECT_EQ(lastErrorCode(), 0);
    // The second byte decides: 0x06 and 0x02 differ in bit 0x04, which marks the module as
    // calibrated. Once unfulfilled has been published, the return to 0x06 has to be published as
    // well.
    answerWith({{"S", b({'s', 0x02, 0x00})}});
    EXPECT_TRUE(run(element("CCmdEMMGetAndSetModuleSensorsState")));
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kEmbroideryModuleCalibrated));
    answerWith({{"S", b({'s', 0x06, 0x00})}});
    EXPECT_TRUE(run(element("CCmdEMMGetAndSetModuleSensorsState")));
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kEmbroideryModuleCalibrated));
    answerWith({{"S", b({'?', 0x06, 0x00})}});
    EXPECT_FALSE(run(element("CCmdEMMGetAndSetModuleSensorsState")));
    EXPECT_EQ(lastErrorCode(), 8);
}

TEST_F(ModuleCommandsTest, WaitCmdConfirmationReadsTheModuleErrorCode) {
    // Despite its name, the ErrorCode attribute holds how many error bytes follow the expected
    // response, not a code.
    const auto wait = [](const std::string& expected, const std::string& errorBytes) {
        return element("CCmdEMMWaitCmdConfirmation",
                       tag("ExpectedResponse", expected) + tag("ErrorCode", errorBytes) + tag("TimeoutMs", "100"));
    };
    testsupport::TraceCapture capture;
    // The command sends an empty request and just waits. It asks for 3 bytes, one for "d" and two
    // for the error code; 0x03E8 is 1000, which is reported with its text and fails the command.
    answerWith({{"", b({'d', 0x03, 0xE8})}});
    EXPECT_FALSE(run(wait("d", "2")));
    EXPECT_TRUE(capture.contains("ERR_RAMPCHK_SHIFT_TOO_SMALL: Selected movement was too small"));
    EXPECT_EQ(module_->requests().back(), (std::pair<std::string, int32_t>{"", 3}));
    answerWith({{"", b({'d', 0x00, 0x00})}});
    EXPECT_TRUE(run(wait("d", "2")));
    EXPECT_FALSE(run(wait("dd", "2")));
    // An error code of more than 4 bytes or below 0 fails before any exchange.
    const std::size_t asked = module_->requests().size();
    for (const char* bad : {"5", "-1"}) {
        capture.clear();
        EXPECT_FALSE(run(wait("d", bad)));
        EXPECT_TRUE(
            capture.contains("CCmdEMMWaitCmdConfirmation: ErrorCode " + std::string(bad) + " is outside 0 to 4"))
            << capture.text();
    }
    EXPECT_EQ(module_->requests().size(), asked);
}

TEST_F(ModuleCommandsTest, SendDataComparesTheLastValue) {
    // The last value of Data is the expected answer and the others are sent: 68 and 1 go out as 44
    // 01, and the reply must be 6. One byte of reply is asked for.
    const std::string data = tag("Data", "<e>68</e><e>1</e><e>6</e>") + tag("TimeoutMs", "100");
    answerWith({{b({0x44, 0x01}), b({0x06})}});
    EXPECT_TRUE(run(element("CCmdEMMSendData", data)));
    EXPECT_EQ(module_->requests().back(), (std::pair<std::string, int32_t>{b({0x44, 0x01}), 1}));
    answerWith({{b({0x44, 0x01}), b({0x15})}});
    EXPECT_FALSE(run(element("CCmdEMMSendData", data)));
    testsupport::TraceCapture capture;
    EXPECT_FALSE(run(element("CCmdEMMSendData", tag("Data", ""))));
    EXPECT_TRUE(capture.contains("CCmdEMMSendData: Data holds no value")) << capture.text();
}

TEST_F(ModuleCommandsTest, SendFileDataSendsBlocksUntilTheFileEnds) {
    folder_.shell("mkdir -p Firmware");
    // The literal is split after \x01 because the hex escape would otherwise take the digits of
    // "01" as well. The nine leading bytes do not appear in the blocks sent, nor do the line ends.
    folder_.write("Firmware/module.hex", std::string("\x01"
                                                     "01.02.03") +
                                             "AABB\r\nCCDD");
    const auto send = [](const std::string& blockSize, const std::string& timeout) {
        return element("CCmdEMMSendFileData", tag("FileName", "module.hex") + tag("FileLocation", "Firmware") +
                                                  tag("BlockSize", blockSize) + tag("TimeoutMs", timeout));
    };
    answer([](const std::string&) -> std::optional<std::string> { return b({0x06}); });
    EXPECT_TRUE(run(send("8", "100")));
    std::vector<std::pair<std::string, int32_t>> blocks = module_->requests();
    ASSERT_EQ(blocks.size(), 2u);
    // BlockSize counts hex digits of the file, so 8 gives 4 data bytes. A block is "P", a
    // four-byte offset with the high byte first, the data, and the block checksum.
    EXPECT_EQ(blocks[0].first, b({'P', 0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0xA2}));
    // The first block used up the file, and a further block at offset 4 follows, filled with 0xFF.
    // Its sum is 0x50 + 4 + 4 * 0xFF = 0x450, hence the checksum 0xB0.
    EXPECT_EQ(blocks[1].first, b({'P', 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xB0}));
    // Again from the beginning; 0xD0 waits for a further byte.
    int answered = 0;
    answer(
        [&answered](const std::string&) -> std::optional<std::string> { return b({++answered == 1 ? 0xD0 : 0x06}); });
    EXPECT_TRUE(run(send("8", "100")));
    blocks = module_->requests();
    // Two requests from the first run and three from this one: the first block answered by 0xD0,
    // an empty request that waits for one more byte and gets 0x06, and the second block.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[2].first, blocks[0].first);
    EXPECT_EQ(blocks[3], (std::pair<std::string, int32_t>{"", 1}));
    // 0x11 and 0x53 end the download; so does any other byte, and no answer.
    for (int code : {0x11, 0x53, 0x42}) {
        answer([code](const std::string&) -> std::optional<std::string> { return b({code}); });
        EXPECT_FALSE(run(send("8", "100"))) << code;
    }
    answer(nullptr);
    // The silent module leaves the command to its time-out of 100 ms, which the 11 ticks exceed.
    EXPECT_FALSE(run(send("8", "100"), 11));
    // Limits of the attributes fail before any exchange.
    const std::size_t asked = module_->requests().size();
    testsupport::TraceCapture capture;
    // BlockSize must be 1 to 65536 and TimeoutMs 1 to 65535; the values tried lie just outside
    // these limits or far beyond them.
    EXPECT_FALSE(run(send("0", "100")));
    EXPECT_FALSE(run(send("65537", "100")));
    EXPECT_FALSE(run(send("2147483647", "100")));
    EXPECT_FALSE(run(send("8", "0")));
    EXPECT_FALSE(run(send("8", "70000")));
    EXPECT_EQ(module_->requests().size(), asked);
    EXPECT_TRUE(capture.contains("CCmdEMMSendFileData: BlockSize 0 is not above 0")) << capture.text();
    EXPECT_TRUE(capture.contains("CCmdEMMSendFileData: BlockSize 2147483647 is above the limit of 65536"))
        << capture.text();
    EXPECT_TRUE(capture.contains("CCmdEMMSendFileData: TimeoutMs 0 is outside 1 to 65535")) << capture.text();
    // A file outside the working folder is not read.
    EXPECT_FALSE(run(element("CCmdEMMSendFileData", tag("FileName", "passwd") + tag("FileLocation", "/etc") +
                                                        tag("BlockSize", "8") + tag("TimeoutMs", "100"))));
    EXPECT_EQ(module_->requests().size(), asked);
}

TEST_F(ModuleCommandsTest, FirmwareVersionMustMatchTheFileHeader) {
    folder_.shell("mkdir -p Firmware");
    folder_.write("Firmware/good.hex", std::string("\x07"
                                                   "01.02.03") +
                                           "AA\r\n");
    folder_.write("Firmware/other.hex", std::string("\x07"
                                                    "01.02.04") +
                                            "AA\r\n");
    folder_.write("Firmware/short.hex",
                  "\x07"
                  "01.0");
    // The answer carries the version without the dots of the file header. Its checksum is the XOR
    // over the letter and the digits: 1, 2 and 3 cancel out, which leaves 0x69, the code of "i".
    std::string version = "i010203";
    version.push_back(static_cast<char>(protocol::xorChecksum(version)));
    answerWith({{"I", version}});
    const auto check = [](const std::string& file) {
        return element("CCmdEMMGetFirmwareVersion", tag("FileName", file) + tag("FileLocation", "Firmware"));
    };
    EXPECT_TRUE(run(check("good.hex") + check("good.hex")));  // the file is read from its start each time
    // The version read from the module is published as temporary value of parameter 449, with a
    // "V" and the dots put back in.
    MMU::CRcPtrConst<PARI::CParameter> published = PARI::CMsgPARParameterChanged::getCurrentParameter(449);
    ASSERT_FALSE(published.isNull());
    EXPECT_EQ(published->getValue(PARI::CParameter::TEMP, true)->asString(), "V01.02.03");
    EXPECT_FALSE(run(check("other.hex")));
    testsupport::TraceCapture capture;
    // The header of this file breaks off after "01.0", which is reported as a read failure and not
    // as a version mismatch.
    EXPECT_FALSE(run(check("short.hex")));
    EXPECT_TRUE(capture.contains("Unable to read firmware version-nr. from flash-memory")) << capture.text();
    // The correct checksum is 0x69, so 0 makes the answer invalid although its version matches the
    // file.
    version.back() = 0;  // wrong checksum
    answerWith({{"I", version}});
    EXPECT_FALSE(run(check("good.hex")));
}

TEST_F(ModuleCommandsTest, ModulePositionFromTheTwoAnswers) {
    // 0x0687 is 1671 and 0x07D0 is 2000, the exchange position itself. The answers have four
    // bytes; with three the fake module would stay silent.
    answerWith({{"V", b({'v', 0x06, 0x87, 0})}, {"W", b({'w', 0x07, 0xD0, 0})}});
    // No position has been read in this test yet, so the check fails. In the next script the first
    // command stores the position that the second one then uses.
    EXPECT_FALSE(run(element("CCmdEMMModuleInHoopExchangePosition")));
    EXPECT_TRUE(run(element("CCmdEMMGetModulePosition") + element("CCmdEMMModuleInHoopExchangePosition")));
    EXPECT_EQ(CModulePosition::getInstance()->getModuleX(), 1671);
    EXPECT_EQ(CModulePosition::getInstance()->getModuleY(), 2000);
    EXPECT_EQ(lastErrorCode(), 0);
    // Positions are signed: 0xFFFE reads as -2, not 65534.
    answerWith({{"V", b({'v', 0xFF, 0xFE, 0})}, {"W", b({'w', 0x00, 0x02, 0})}});
    EXPECT_TRUE(run(element("CCmdEMMGetModulePosition")));
    EXPECT_EQ(CModulePosition::getInstance()->getModuleX(), -2);

    testsupport::TraceCapture capture;
    answerWith({{"V", b({'v', 0x00, 0x01, 0})}, {"W", b({'x', 0x00, 0x02, 0})}});
    EXPECT_FALSE(run(element("CCmdEMMGetModulePosition")));
    EXPECT_EQ(lastErrorCode(), 8);
    EXPECT_TRUE(capture.contains("CCmdEMMGetModulePosition::onMsgEBYReceiveData(): error == eProtocol"));
    // "V" is answered and "W" is not, so the command runs into its time-out within the 510 ms of
    // the 51 ticks and publishes 4, where an answer of the wrong kind gave 8.
    answerWith({{"V", b({'v', 0x00, 0x01, 0})}});
    EXPECT_FALSE(run(element("CCmdEMMGetModulePosition"), 51));
    EXPECT_EQ(lastErrorCode(), 4);
}

TEST_F(ModuleCommandsTest, ErrorCodeQueryAndRawExchanges) {
    // An error code of 0 in the answer means success; without an answer the query fails within the
    // 260 ms given below.
    answerWith({{"J", b({'j', 0, 0})}});
    EXPECT_TRUE(run(element("CCmdEMMGetErrorCode")));
    answer(nullptr);
    EXPECT_FALSE(run(element("CCmdEMMGetErrorCode"), 26));

    answerWith({{"C", b({0x06})}, {"X", b({0x15})}});
    EXPECT_TRUE(run(element("CCmdEMMSendDataWaitAcknowledge", tag("DataToSend", "C"))));
    EXPECT_FALSE(run(element("CCmdEMMSendDataWaitAcknowledge", tag("DataToSend", "X"))));
    // No answer: the default time-out of 1 ms.
    EXPECT_FALSE(run(element("CCmdEMMSendDataWaitAcknowledge", tag("DataToSend", "Q")), 1));
    answerWith({{"R", "abc"}});
    EXPECT_TRUE(run(element("CCmdEMMSendDataWaitResponse",
                            tag("DataToSend", "R") + tag("Response", "abc") + tag("TimeoutMs", "100"))));
    EXPECT_EQ(module_->requests().back(), (std::pair<std::string, int32_t>{"R", 3}));
    // "abd" has the same length as "abc", so the module does reply and the failure comes from
    // comparing the content.
    EXPECT_FALSE(run(element("CCmdEMMSendDataWaitResponse",
                             tag("DataToSend", "R") + tag("Response", "abd") + tag("TimeoutMs", "100"))));
}

}  // namespace emmcmdng_tests
