// The parameter messages: per-id receiver lists, the table of last published
// parameters, traces, pools, and messages from outside without a valid parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "mmu/poolregistry.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace pari_tests {

using MMU::CRcPtr;
using MMU::CRcPtrConst;
using msgitest::Log;
using msgitest::Threads;
using namespace PARI;

namespace {

using testsupport::poolsOtherThanParameters;

// Synchronous receivers: handled on the sending thread, in list order.
class Requests : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // A synchronous receiver runs inside the sender's call, so the log order is the order of the
    // receiver list and does not depend on thread scheduling.
    Requests(std::string name, Log<std::string>& log) : name_(std::move(name)), log_(log) { setSynchronous(true); }
    void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override {
        log_.add(name_ + ":" + std::to_string(message.getParameter()->getId()));
    }

private:
    std::string name_;
    Log<std::string>& log_;
};

// The value goes in as the default. Tests read it back with getValue(TEMP, true), which falls
// through to the default when no TEMP value is set.
CRcPtrConst<CParameter> longParam(uint16_t id, int32_t value) {
    return CRcPtrConst<CParameter>(new CParameter(id, new CVariant(value)));
}

// The table of last published parameters keeps parameter records for good.
class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // Published parameters stay in the table after a test, so the pool check has to leave the
        // parameter pools out.
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        // The smaller number is the more urgent one: a receiver of the thread with 5 is served
        // before one of the thread with 27.
        client = threads.thread("Client", 25);
        urgent = threads.thread("Urgent", 5);
        relaxed = threads.thread("Relaxed", 27);
    }
    // Sends from the client thread and then drains the threads, so results captured by reference
    // can be checked as soon as this returns.
    void onClient(testsupport::FunctionRef fn) {
        threads.runOn(client, fn);
        threads.drain();
    }

    Threads threads;
    OMThread* client = nullptr;
    OMThread* urgent = nullptr;
    OMThread* relaxed = nullptr;
    Log<std::string> log;
};

}  // namespace

TEST_F(Messages, RequestsReachTheSubscribersOfTheirIdByPriority) {
    std::unique_ptr<Requests> low, high;
    // A receiver takes its priority from the thread that creates it. The low one is created and
    // subscribed first, so the expected order high, low cannot come from the order of
    // subscription.
    threads.runOn(relaxed, [&] { low = std::make_unique<Requests>("low", log); });
    threads.runOn(urgent, [&] { high = std::make_unique<Requests>("high", log); });
    low->subscribe(3, true);
    low->subscribe(7, true);
    low->subscribe(7, true);  // once only
    high->subscribe(7, true);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(7), 2u);
    // Starts as true so that the check below proves send() returned false: nobody is subscribed to
    // id 5.
    bool taken5 = true;
    onClient([&] {
        CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
        sender.send(longParam(7, 1));
        taken5 = sender.send(longParam(5, 1));
    });
    EXPECT_FALSE(taken5);
    EXPECT_EQ(log.values(), (std::vector<std::string>{"high:7", "low:7"}));

    low->subscribe(7, false);
    // Unsubscribing twice changes nothing further; the one receiver left for id 7 is the high one.
    low->subscribe(7, false);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(7), 1u);
    // Destroyed on the thread that created it. Its subscription to id 3 is still open, and the
    // destructor has to remove it.
    threads.runOn(relaxed, [&] { low.reset(); });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(3), 0u);
    threads.runOn(urgent, [&] { high.reset(); });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(7), 0u);
}

TEST_F(Messages, AnnouncementsAreRecordedWithoutReceivers) {
    // The table lasts for the whole program, so no other test here may announce 600 or 601. The
    // ids -1 and 685 lie outside the table and must give null as well.
    EXPECT_TRUE(CMsgPARParameterChanged::getCurrentParameter(600).isNull());
    EXPECT_TRUE(CMsgPARParameterChanged::getCurrentParameter(-1).isNull());
    EXPECT_TRUE(CMsgPARParameterChanged::getCurrentParameter(685).isNull());
    onClient([&] { CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(longParam(600, 12)); });
    CRcPtrConst<CParameter> current = CMsgPARParameterChanged::getCurrentParameter(600);
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(current->getValue(CParameter::TEMP, true)->asLong(), 12);

    // Nothing to step from: no request.
    std::unique_ptr<Requests> owner;
    threads.runOn(urgent, [&] { owner = std::make_unique<Requests>("owner", log); });
    // An increment starts from the last published value, and 601 has none. The owner is subscribed
    // so that an empty log shows nothing was sent, not that nobody listened.
    owner->subscribe(601, true);
    onClient([&] { CMsgPARChangeParameter::CMsgPARChangeParameterSender().sendIncrement(601, 5); });
    EXPECT_EQ(log.size(), 0u);
    threads.runOn(urgent, [&] { owner.reset(); });
}

TEST_F(Messages, IncrementClampsOnlyWithBothLimits) {
    // Filled on the client thread by the synchronous receiver, and read only after onClient has
    // drained the threads.
    std::vector<int32_t> seen;
    class Capture : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    public:
        explicit Capture(std::vector<int32_t>& out) : out_(out) { setSynchronous(true); }
        void onMsgPARChangeParameter(const CMsgPARChangeParameter& m) override {
            out_.push_back(m.getParameter()->getValue(CParameter::TEMP, true)->asLong());
        }
        std::vector<int32_t>& out_;
    };
    std::unique_ptr<Capture> owner;
    threads.runOn(urgent, [&] { owner = std::make_unique<Capture>(seen); });
    owner->subscribe(611, true);
    owner->subscribe(612, true);
    onClient([&] {
        CMsgPARParameterChanged::CMsgPARParameterChangedSender announce;
        // Both start at 98 and are raised by 5 to 103. Id 611 has the limits 0 and 100 and is cut
        // to 100; id 612 lacks a minimum, so its maximum is not applied and 103 goes out.
        announce.send(CRcPtrConst<CParameter>(
            new CParameter(611, new CVariant(int32_t{98}), new CVariant(int32_t{0}), new CVariant(int32_t{100}))));
        announce.send(CRcPtrConst<CParameter>(
            new CParameter(612, new CVariant(int32_t{98}), nullptr, new CVariant(int32_t{100}))));
        CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
        sender.sendIncrement(611, 5);
        sender.sendIncrement(612, 5);
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{100, 103}));
    threads.runOn(urgent, [&] { owner.reset(); });
}

TEST_F(Messages, TraceOfARequestWithoutValueEndsInNull) {
    testsupport::TraceCapture trace;
    TCSI::CTraceSource& source = CMsgPARChangeParameter::channel().getTraceSource();
    // The trace source belongs to the channel and outlives this test, so the threshold is reset
    // further down.
    source.setThreshold(4);
    onClient([&] {
        CRcPtr<CParameter> empty(new CParameter(1));
        // Removing the default leaves the parameter without a value in any layer, which the trace
        // has to show as NULL.
        empty->setDefaultValue(nullptr);
        CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(empty.asConst());
        CMsgPARChangeParameter::CMsgPARChangeParameterSender().sendLong(1, 5);
    });
    const std::string out = trace.text();
    source.resetThreshold();
    EXPECT_NE(out.find(": SEW_MAX_SPEED=NULL"), std::string::npos) << out;
    // The blank after the 5 makes sure the whole number is matched, not the beginning of a longer
    // one such as 50.
    EXPECT_NE(out.find(": SEW_MAX_SPEED=5 "), std::string::npos) << out;
}

TEST_F(Messages, NinthSaveRequestWhileEightAreInUseIsNotSent) {
    std::vector<CMsgPARSaveParameterSettings*> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(CMsgPARSaveParameterSettings::create(true));
        // The extra reference keeps the message in use, so eight of them exhaust the supply and
        // the next send finds none.
        held.back()->addRef();
    }
    uint32_t serial = 0;
    onClient([&] { serial = CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    // This serial is the result of a send that did not take place; a real send returns a different
    // one.
    EXPECT_EQ(serial, 0xFFFFFFFFu);
    held.back()->release();
    // Taken off the list because its reference is already given back; the loop at the end must
    // release only the seven others.
    held.pop_back();
    onClient([&] { serial = CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    EXPECT_NE(serial, 0xFFFFFFFFu);
    for (auto* m : held) m->release();
}

TEST_F(Messages, MessagesFromOutsideWithoutAValidParameterAreRefused) {
    CMsgPARChangeParameter::registerCreator();
    std::unique_ptr<Requests> owner;
    threads.runOn(urgent, [&] { owner = std::make_unique<Requests>("owner", log); });
    // Subscribed to all ids, so a refused message that was delivered after all would show up in
    // the log, whatever its id.
    owner->subscribeAll(true);

    // The binary form of a request, its parameter id then made one no table covers.
    std::string bytes;
    {
        CMsgPARChangeParameter request(longParam(684, 3));
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        out.writeComplexType(&request);
        writer.flush();
    }
    // 684 is 0x02AC, stored low byte first as AC 02. The first match is taken as the id, so these
    // two bytes must not occur earlier in the stream.
    const auto pos = bytes.find(std::string("\xAC\x02", 2));
    ASSERT_NE(pos, std::string::npos);
    std::string bad = bytes;
    // 9999 is 0x270F, so its bytes are 0F 27. The length stays the same and the rest of the stream
    // remains readable.
    bad[pos] = '\x0F';
    bad[pos + 1] = '\x27';  // 9999

    // Fills an existing message from the bytes and returns the stream state, which tells a good
    // message from one with a bad format.
    auto readInto = [](const std::string& stream, MSGI::IMessage* message) {
        SERI::CBinaryBufferReader reader(stream.data(), static_cast<int32_t>(stream.size()));
        SERI::CByteStream2Obj in(&reader, nullptr);
        in.readComplexType(message);
        return in.getState();
    };
    auto* good = dynamic_cast<CMsgPARChangeParameter*>(MSGI::IMsgFactory::instance().create("CMsgPARChangeParameter"));
    auto* refused =
        dynamic_cast<CMsgPARChangeParameter*>(MSGI::IMsgFactory::instance().create("CMsgPARChangeParameter"));
    ASSERT_NE(good, nullptr);
    ASSERT_NE(refused, nullptr);
    // The unpatched bytes go through first, which shows that the changed id alone causes the
    // refusal of the second message.
    EXPECT_EQ(readInto(bytes, good), SERI::IStreamer::eGood);
    EXPECT_EQ(good->getParameter()->getValue(CParameter::TEMP, true)->asLong(), 3);
    EXPECT_EQ(readInto(bad, refused), SERI::IStreamer::eBadFormat);
    EXPECT_TRUE(refused->getParameter().isNull());

    // Each flag starts as the opposite of what is expected, so a send that does not set it fails
    // the test.
    bool goodTaken = false, refusedTaken = true;
    onClient([&] {
        CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
        // The sender class's own send() takes a parameter and hides the base version; the
        // qualified call is needed to send a message that already exists.
        sender.MSGI::IMsgSender::send(good, nullptr, &goodTaken);
        sender.MSGI::IMsgSender::send(refused, nullptr, &refusedTaken);
    });
    EXPECT_TRUE(goodTaken);
    EXPECT_FALSE(refusedTaken);
    EXPECT_EQ(log.values(), (std::vector<std::string>{"owner:684"}));
    threads.runOn(urgent, [&] { owner.reset(); });
}

// A value that is not finite, in any layer or limit, or as an element of a list of reals: both
// classes name it as the refusal of a host's message; finite values at the ends are taken.
TEST(ParameterRefusals, AValueThatIsNotFiniteIsTheRefusal) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto real = [](float value) { return CRcPtr<CParameter>(new CParameter(15, new CVariant(value))); };
    const CRcPtr<CParameter> tmp = real(1.0f);
    // The default stays at a finite 1.0, so only a check that also covers the TEMP layer can
    // refuse this one. The minimum of -inf below does the same for the limits.
    tmp->setTempValue(new CVariant(nan));
    const CRcPtr<CParameter> min = real(1.0f);
    min->setMinValue(new CVariant(-inf));
    const struct {
        // Holds a reference of its own, as the pointers returned by real() in the table are
        // temporaries that end with its initialization.
        CRcPtrConst<CParameter> parameter;
        // Start of the expected text, empty when the value is taken. The NaN cases stop before the
        // number, because its printed form differs between C libraries, for example nan and -nan.
        const char* refusal;
    } cases[] = {
        {CRcPtrConst<CParameter>(real(1.0e30f).get()), ""},
        {CRcPtrConst<CParameter>(real(-0.0f).get()), ""},
        {longParam(684, INT32_MIN), ""},
        {CRcPtrConst<CParameter>(new CParameter(373, new CVariant(std::vector<double>{-1e300, 1e300}))), ""},
        {CRcPtrConst<CParameter>(real(inf).get()),
         "Parameter SEW_THREAD_TENSION_OFFSET Def inf is not a finite number"},
        {CRcPtrConst<CParameter>(tmp.get()), "Parameter SEW_THREAD_TENSION_OFFSET Tmp "},
        {CRcPtrConst<CParameter>(min.get()), "Parameter SEW_THREAD_TENSION_OFFSET Min -inf is not a finite number"},
        {CRcPtrConst<CParameter>(new CParameter(373, new CVariant(std::vector<double>{1.0, std::nan("")}))),
         "Parameter TQX_ALLOWED_NEEDLE_BAR_RANGE Def "},
    };
    for (const auto& c : cases) {
        CMsgPARChangeParameter request(c.parameter);
        CMsgPARParameterChanged announcement(c.parameter);
        const std::string refusal = request.getRefusal();
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, "") << c.parameter->getName();
        } else {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // next line then checks the common ending.
            EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
            EXPECT_NE(refusal.find(" is not a finite number"), std::string::npos) << refusal;
        }
        // Both message classes must give the same text, so a host gets the same reason whichever
        // one it sent.
        EXPECT_EQ(announcement.getRefusal(), refusal);
    }
}

}  // namespace pari_tests
