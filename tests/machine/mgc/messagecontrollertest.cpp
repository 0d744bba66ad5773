/*
 * Drives the message controller through two fake serial ports and checks what it writes back. A
 * request on port 6 names a message class; the controller sends that message and answers on port 6
 * with its text and serial number. A subscription on port 5 makes messages of a class come out
 * there as copies. A watcher on another thread receives CMsgValue as well, so serial numbers can
 * be compared with those delivered. The fixture takes the manager through its life cycle on the
 * manager's own thread and drains the threads between steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aodi/aodiregistration.h"
#include "aodi/cmsgaodstartplayingwavefile.h"
#include "mgc/cmessagecontrollermgr.h"
#include "mgc/cmessagereceiver.h"
#include "mgc/cmessagesender.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "msgi/msgiregistration.h"
#include "spdi/iserialprotokollmgr.h"
#include "support/nullsystem.h"
#include "support/protocolport.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "usp/cmsguspcombination.h"
#include "usp/uspregistration.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace mgc_tests {

using namespace MGC;
using msgitest::Log;
using msgitest::Threads;

namespace {

// Stands in for the system manager, which takes the protocol's registration.
using FakeSystem = testsupport::NullSystemMGR;

// Counts how the initialisation token is answered; SetUp() requires one confirmation before a case
// begins.
class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// What another package receives of CMsgValue: name, value and serial number.
class ValueWatcher : public MSGI::CMsgValue::CMsgValueReceiver {
public:
    explicit ValueWatcher(Log<std::string>& log) : log_(log) {}
    void onMsgValue(const MSGI::CMsgValue& m) override {
        // A value of 2.5 gives "abc=2.500000#" followed by the serial number; serialOf() cuts at
        // the '#'.
        log_.add(m.getName() + "=" + std::to_string(m.getValue()) + "#" + std::to_string(m.getSerialNumber()));
    }

private:
    Log<std::string>& log_;
};

// One record: the text as a string of 16-bit length.
std::string record(const std::string& text) {
    std::string bytes;
    // The low byte comes first: a text of 300 bytes, 0x012C, begins with 2C 01. Two bytes hold
    // lengths up to 65535.
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.push_back(static_cast<char>(text.size() >> 8));
    return bytes + text;
}

// The reverse of record(): compares the stored length with the size the record really has, then
// strips the two bytes.
std::vector<std::string> texts(const std::vector<std::string>& records) {
    std::vector<std::string> out;
    for (const std::string& r : records) {
        EXPECT_GE(r.size(), 2u);
        // The casts keep a byte of 0x80 or more from turning negative where char is signed: C8 00
        // is read as 200.
        const std::size_t length = static_cast<uint8_t>(r[0]) | (static_cast<uint8_t>(r[1]) << 8);
        EXPECT_EQ(length + 2, r.size());
        out.push_back(r.substr(2));
    }
    return out;
}

// The answer to a request from which no message could be made: serial number -1 and an empty class
// name.
const std::string kNullReply =
    "<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>\r\n<MessageName>\"\"</MessageName>\r\n";

const std::string kValueRequest =
    "<Message TYPE=\"CMsgValue\">\r\n"
    "  <Name>\"abc\"</Name>\r\n"
    "  <Value>2.5</Value>\r\n"
    "</Message>\r\n";

// The same message as the controller writes it. The value comes back in exponent form with a blank
// behind it, so a reply cannot be compared with the request text itself.
const std::string kValueMessage =
    "<Message TYPE=\"CMsgValue\">\r\n"
    "  <Name>\"abc\"</Name>\r\n"
    "  <Value>2.500000e+000 </Value>\r\n"
    "</Message>\r\n";

// The serial number a reply or copy carries.
std::string serialIn(const std::string& text) {
    const std::size_t at = text.find("<MessageId>");
    // A text without the element gives "?", and an expected reply built with that will not match
    // the real one.
    if (at == std::string::npos) return "?";
    // 11 is the length of "<MessageId>". The number ends at the blank behind it, so "<MessageId>42
    // </MessageId>" gives "42".
    const std::size_t start = at + 11;
    return text.substr(start, text.find(' ', start) - start);
}

// A registration of 1 starts the copies of the named class, 0 ends them.
std::string subscription(int registration, const std::string& name) {
    return "<Register>" + std::to_string(registration) + " </Register>\r\n<MessageName>\"" + name +
           "\"</MessageName>\r\n";
}

class MessageControllerTest : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // These registrations let a message be made from its class name. A name that is not among
        // them, such as CMsgNoSuchClass, ends in the null reply.
        MSGI::registerCreators();
        AODI::registerCreators();
        USP::registerCreators();
        // Set before the manager resolves its relations, which fails without a protocol instance,
        // as the last case shows.
        SPDI::ISerialProtokollMGR::setInstance(&protocol_);
        manager_ = std::make_unique<CMessageControllerMGR>();
        manager_->registerWithThreadManager();
        EXPECT_STREQ("MGC", manager_->getName());
        EXPECT_EQ(13u, manager_->getDefaultPriority());
        onManager([&] {
            manager_->doCreateSubSystem();
            EXPECT_TRUE(manager_->doResolveRelations());
            EXPECT_TRUE(manager_->doReadConfiguration());
        });
        threads_.drain();
        // Lets a derived fixture feed the ports between configuration and start; the base version
        // does nothing.
        beforeInitialize();
        onManager([&] {
            manager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
            manager_->doStart();
        });
        threads_.drain();
        ASSERT_EQ(1, outcome_.done);
        // Fatal checks, because the helpers below use both ports without looking for null.
        ASSERT_NE(nullptr, protocol_.port(5));
        ASSERT_NE(nullptr, protocol_.port(6));
        watcherThread_ = threads_.thread("Watcher");
        // Created on the Watcher thread and destroyed there by TearDown(), so both ends of its
        // life run on one thread.
        threads_.runOn(watcherThread_, [&] { watcher_ = std::make_unique<ValueWatcher>(values_); });
    }
    void TearDown() override {
        threads_.runOn(watcherThread_, [&] { watcher_.reset(); });
        // Comes before the protocol instance is cleared, because the manager closes its ports
        // while it terminates.
        terminate();
        SPDI::ISerialProtokollMGR::clearInstance();
    }
    void terminate() {
        // A case may have called terminate() itself; the call from TearDown() then finds no
        // manager and returns.
        if (!manager_) return;
        onManager([&] { manager_->doTerminate(); });
        // Drained before the manager is deleted, so that work set off by doTerminate() still finds
        // it alive.
        threads_.drain();
        manager_.reset();
    }
    void onManager(testsupport::FunctionRef fn) { threads_.runOn(manager_->getThread(), fn); }
    // The ports are open and the behaviour has not started yet.
    virtual void beforeInitialize() {}
    // A request on port 6; answers the replies written.
    std::vector<std::string> send(const std::string& text) {
        // Feeds one record, waits until the threads are idle and takes what port 6 has written, so
        // that one request's replies are not mixed with the next one's.
        protocol_.port(6)->feed(record(text));
        threads_.drain();
        return texts(protocol_.port(6)->takeWritten());
    }
    void subscribe(int registration, const std::string& name) {
        protocol_.port(5)->feed(record(subscription(registration, name)));
        threads_.drain();
    }
    // Reads port 5 alone; copies and the replies that send() returns therefore stay apart.
    std::vector<std::string> copies() { return texts(protocol_.port(5)->takeWritten()); }
    std::string serialOf(std::size_t entry) {
        // at() throws if the watcher has seen fewer messages, instead of reading past the end.
        const std::string v = values_.values().at(entry);
        return v.substr(v.find('#') + 1);
    }

    testsupport::ConsoleTrace console_;
    FakeSystem system_;
    testsupport::FakeSerialProtokollMGR protocol_;
    Threads threads_;
    Outcome outcome_;
    // Declared after the ports, the threads and the outcome, so if it is still set when the
    // fixture is destroyed, the manager goes before the things it uses.
    std::unique_ptr<CMessageControllerMGR> manager_;
    OMThread* watcherThread_ = nullptr;
    Log<std::string> values_;
    std::unique_ptr<ValueWatcher> watcher_;
};

}  // namespace

namespace {

// A host's requests on both ports taken on the controller's thread after the
// ports opened and before the behaviour started.
class RequestsBeforeTheStart : public MessageControllerTest {
protected:
    void beforeInitialize() override {
        protocol_.port(5)->feed(record(subscription(1, "CMsgValue")));
        protocol_.port(6)->feed(record(kValueRequest));
        threads_.drain();
        // Taken at once, so a reply written too early lands in early_ and is not mistaken for one
        // written after the start.
        early_ = texts(protocol_.port(6)->takeWritten());
    }
    std::vector<std::string> early_;
};

}  // namespace

TEST_F(RequestsBeforeTheStart, AreCarriedOutOnceTheBehaviourStarted) {
    EXPECT_TRUE(early_.empty());
    // Written during the last part of SetUp(), when the waiting request was carried out; this case
    // has sent nothing itself so far.
    const std::vector<std::string> replies = texts(protocol_.port(6)->takeWritten());
    ASSERT_EQ(1u, replies.size());
    EXPECT_NE(std::string::npos, replies[0].find("<MessageName>\"CMsgValue\"</MessageName>")) << replies[0];
    // The subscription taken before the start copies the messages sent after it.
    send(kValueRequest);
    // One copy belongs to the request fed before the start, the other to the one just sent.
    EXPECT_EQ(2u, copies().size());
}

TEST_F(MessageControllerTest, SendsAMessageByNameAndAnswersWithItsSerial) {
    const std::vector<std::string> replies = send(kValueRequest);
    ASSERT_EQ(1u, values_.size());
    EXPECT_EQ("abc=2.500000", values_.values()[0].substr(0, 12));
    ASSERT_EQ(1u, replies.size());
    // A reply is the message as the controller writes it, then the serial number under which the
    // watcher received it, then the class name.
    EXPECT_EQ(
        kValueMessage + "<MessageId>" + serialOf(0) + " </MessageId>\r\n<MessageName>\"CMsgValue\"</MessageName>\r\n",
        replies[0]);
    EXPECT_TRUE(copies().empty());  // no reply on port 5 for a send, nor for anything without subscription
}

TEST_F(MessageControllerTest, MessagesWithoutFieldsAndWithSeveral) {
    const std::vector<std::string> stop = send("<Message TYPE=\"CMsgAODStopPlayingWaveFile\"/>");
    ASSERT_EQ(1u, stop.size());
    // The watcher does not receive this class, so the serial number is taken from the reply itself
    // and the check is on the form around it.
    EXPECT_EQ("<Message TYPE=\"CMsgAODStopPlayingWaveFile\">\r\n</Message>\r\n<MessageId>" + serialIn(stop[0]) +
                  " </MessageId>\r\n<MessageName>\"CMsgAODStopPlayingWaveFile\"</MessageName>\r\n",
              stop[0]);

    subscribe(1, "CMsgAODStartPlayingWaveFile");
    // The request has no line breaks or indentation; the reply is laid out afresh with one field
    // to a line.
    const std::vector<std::string> start = send(
        "<Message TYPE=\"CMsgAODStartPlayingWaveFile\"><FileName>\"beep.wav\"</FileName><SoundEnum>0</SoundEnum>"
        "<Repeat>3</Repeat></Message>");
    ASSERT_EQ(1u, start.size());
    const std::string message =
        "<Message TYPE=\"CMsgAODStartPlayingWaveFile\">\r\n"
        "  <FileName>\"beep.wav\"</FileName>\r\n"
        "  <SoundEnum>0 </SoundEnum>\r\n"
        "  <Repeat>3 </Repeat>\r\n"
        "</Message>\r\n";
    const std::string serial = serialIn(start[0]);
    EXPECT_EQ(message + "<MessageId>" + serial +
                  " </MessageId>\r\n<MessageName>\"CMsgAODStartPlayingWaveFile\"</MessageName>\r\n",
              start[0]);
    // A copy lacks the class name that ends a reply but carries the same serial number.
    EXPECT_EQ(std::vector<std::string>{message + "<MessageId>" + serial + " </MessageId>\r\n"}, copies());
}

TEST_F(MessageControllerTest, RequestsWithoutAWholeMessageGetTheNullReply) {
    ASSERT_EQ(81u, kNullReply.size());
    const char* const requests[] = {
        "<Register>1 </Register>\r\n",                                                   // no "Message" element
        "<Message TYPE=\"CMsgNoSuchClass\">\r\n  <Name>\"x\"</Name>\r\n</Message>\r\n",  // unknown class
        "<Message TYPE=\"CMsgValue\">\r\n  <Name>\"abc\"</Name>\r\n</Message>\r\n",      // a field missing
        "<Message TYPE=\"CMsgValue\">\r\n  <Name>\"abc\"</Name>\r\n  <Value>2.5",        // cut short
        "",
    };
    for (const char* request : requests) {
        testsupport::TraceCapture capture;
        EXPECT_EQ(std::vector<std::string>{kNullReply}, send(request)) << request;
    }
    // Neither the CMsgValue with a missing field nor the one cut short was sent half filled: the
    // watcher received nothing.
    EXPECT_EQ(0u, values_.size());
    // A record that does not even hold its string.
    protocol_.port(6)->feed(std::string("\x10", 1));
    threads_.drain();
    // The single byte is half of a length prefix, yet the host still gets an answer and is not
    // left waiting.
    EXPECT_EQ(std::vector<std::string>{kNullReply}, texts(protocol_.port(6)->takeWritten()));
}

TEST_F(MessageControllerTest, SubscribedClassesAreCopiedWithTheSerialOfTheReply) {
    subscribe(1, "CMsgValue");
    subscribe(1, "CMsgValue");                              // twice: still one copy per message
    EXPECT_TRUE(protocol_.port(5)->takeWritten().empty());  // no reply to a subscription
    const std::vector<std::string> replies = send(kValueRequest);
    ASSERT_EQ(1u, values_.size());
    const std::string serial = serialOf(0);
    EXPECT_EQ(std::vector<std::string>{kValueMessage + "<MessageId>" + serial + " </MessageId>\r\n"}, copies());
    ASSERT_EQ(1u, replies.size());
    // Delivery, copy and reply agree on the number, so a host can match its request on port 6 with
    // the copy on port 5.
    EXPECT_NE(std::string::npos, replies[0].find("<MessageId>" + serial + " </MessageId>"));

    // A message of another sender is copied too.
    threads_.runOn(watcherThread_, [] { MSGI::CMsgValue::CMsgValueSender().send("x", 1.0); });
    threads_.drain();
    const std::vector<std::string> other = copies();
    ASSERT_EQ(1u, other.size());
    EXPECT_NE(std::string::npos, other[0].find("<Name>\"x\"</Name>\r\n  <Value>1.000000e+000 </Value>"));

    // Register 0 ends the copies; subscribing again reuses the receiver.
    CMessageReceiver::CReceiver* receiver = nullptr;
    // The address is noted on the controller's thread and compared after the second subscription;
    // a newly made receiver would show as a different one.
    onManager([&] { receiver = manager_->getReceiver()->findReceiver("CMsgValue"); });
    subscribe(0, "CMsgValue");
    send(kValueRequest);
    EXPECT_TRUE(copies().empty());
    subscribe(1, "CMsgValue");
    onManager([&] { EXPECT_EQ(receiver, manager_->getReceiver()->findReceiver("CMsgValue")); });
    send(kValueRequest);
    EXPECT_EQ(1u, copies().size());
}

TEST_F(MessageControllerTest, RegisterZeroAndUnknownClassesMakeNoCopies) {
    // Taken as a starting value, so receivers that other parts of the process may have do not
    // disturb the comparison.
    const uint32_t receivers = AODI::CMsgAODStartPlayingWaveFile::getReceiverCount();
    subscribe(0, "CMsgAODStartPlayingWaveFile");
    onManager([&] {
        // Ending a subscription that was not there still makes a receiver for a known class, but
        // leaves it detached, so the class's receiver count stays the same.
        CMessageReceiver::CReceiver* r = manager_->getReceiver()->findReceiver("CMsgAODStartPlayingWaveFile");
        ASSERT_NE(nullptr, r);
        EXPECT_FALSE(r->isAttached());
    });
    EXPECT_EQ(receivers, AODI::CMsgAODStartPlayingWaveFile::getReceiverCount());
    send(
        "<Message TYPE=\"CMsgAODStartPlayingWaveFile\"><FileName>\"\"</FileName><SoundEnum>1</SoundEnum>"
        "<Repeat>1</Repeat></Message>");
    EXPECT_TRUE(copies().empty());

    testsupport::TraceCapture capture;
    subscribe(1, "CMsgNoSuchClass");
    EXPECT_TRUE(capture.contains("MGC/Error/Default> No message class of that name: CMsgNoSuchClass"));
    // Unlike register 0 on a known class, an unknown name leaves no receiver behind, just the
    // trace line.
    onManager([&] { EXPECT_EQ(nullptr, manager_->getReceiver()->findReceiver("CMsgNoSuchClass")); });
    EXPECT_TRUE(copies().empty());

    // The combination message carries the processor's own tree, which the processor goes on
    // changing while a copy would be written on this thread.
    const uint32_t combinationReceivers = USP::CMsgUSPCombination::getReceiverCount();
    subscribe(1, "CMsgUSPCombination");
    EXPECT_TRUE(
        capture.contains("MGC/Error/Default> Messages of that class are not copied to a host: "
                         "CMsgUSPCombination"));
    onManager([&] { EXPECT_EQ(nullptr, manager_->getReceiver()->findReceiver("CMsgUSPCombination")); });
    // The refusal happens before anything is attached to the class.
    EXPECT_EQ(combinationReceivers, USP::CMsgUSPCombination::getReceiverCount());
}

TEST_F(MessageControllerTest, TerminateClosesThePortsAndDetachesTheReceivers) {
    // The watcher is already in this number; the one added below is the controller's own receiver.
    const uint32_t receivers = MSGI::CMsgValue::getReceiverCount();
    subscribe(1, "CMsgValue");
    EXPECT_EQ(receivers + 1, MSGI::CMsgValue::getReceiverCount());
    terminate();
    EXPECT_EQ(receivers, MSGI::CMsgValue::getReceiverCount());
    // Each port is opened once and closed once, 5 before 6 both times.
    EXPECT_EQ((std::vector<uint8_t>{5, 6}), protocol_.opened());
    EXPECT_EQ((std::vector<uint8_t>{5, 6}), protocol_.closed());
    // Later messages of the class reach no copy through the deleted owner.
    threads_.runOn(watcherThread_, [] { MSGI::CMsgValue::CMsgValueSender().send("late", 1.0); });
    threads_.drain();
    // The watcher still gets "late", so the message was really delivered and the controller's
    // receiver was no longer among its targets.
    EXPECT_EQ(1u, values_.size());
}

namespace {

// A global, because the pool callback is a plain function and has no place for an object of the
// test.
std::vector<std::string> gEmptyPools;
// A pool without a name is noted as an empty text, so it still makes the list non-empty.
void noteEmptyPool(const char* name, int32_t) { gEmptyPools.emplace_back(name != nullptr ? name : ""); }

}  // namespace

// Records that come in a burst, while the controller's thread is busy, are served by one event per
// port, and the replies and copies sent meanwhile by one event per port: no event pool runs empty.
TEST_F(MessageControllerTest, ABurstOfRequestsIsAnsweredInOrderWithoutEmptyingAPool) {
    // Two cases share this list, so each clears it first.
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    testsupport::TraceCapture capture;
    constexpr int kRequests = 100;
    // The feeding runs on the controller's thread and so keeps it busy: the hundred records pile
    // up until the function returns. The last one, i = 99, is odd and subscribes.
    onManager([&] {
        // Subscribed and unsubscribed in turn, ending subscribed.
        for (int i = 0; i < kRequests; ++i)
            protocol_.port(5)->feed(record(subscription(i % 2 == 0 ? 0 : 1, "CMsgValue")));
    });
    threads_.drain();
    onManager([&] {
        for (int i = 0; i < kRequests; ++i)
            protocol_.port(6)->feed(record(i % 2 == 0 ? kValueRequest : "<Message TYPE=\"CMsgNoSuchClass\"/>"));
    });
    threads_.drain();
    // Taken off before the checks, so the list covers the two bursts and nothing later.
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
    const std::vector<std::string> replies = texts(protocol_.port(6)->takeWritten());
    ASSERT_EQ(static_cast<std::size_t>(kRequests), replies.size());
    // Requests with an even index are valid, so 50 of the 100 reach the watcher, and the same 50
    // are copied.
    ASSERT_EQ(static_cast<std::size_t>(kRequests / 2), values_.size());
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE(i);
        if (i % 2 != 0) {
            EXPECT_EQ(kNullReply, replies[i]);
            continue;
        }
        // Request i is valid request number i / 2: reply 6 must carry the serial number of the
        // watcher's entry 3. A reply out of order would show a different one.
        EXPECT_EQ(kValueMessage + "<MessageId>" + serialOf(i / 2) +
                      " </MessageId>\r\n<MessageName>\"CMsgValue\"</MessageName>\r\n",
                  replies[i]);
    }
    EXPECT_EQ(static_cast<std::size_t>(kRequests / 2), copies().size());
}

// Lost streams and failed deliveries on both ports, in a burst while the controller's thread is
// busy, are stood for by one waiting event per port: no pool runs empty and both ports serve on.
TEST_F(MessageControllerTest, ABurstOfFailuresEmptiesNoPoolAndThePortsServeOn) {
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    testsupport::TraceCapture capture;
    constexpr int kFailures = 100;
    // The second round shows that a port can report losses again after the waiting event of the
    // first round was handled.
    for (int round = 0; round < 2; ++round) {
        onManager([&] {
            for (int i = 0; i < kFailures; ++i) {
                protocol_.port(5)->loseStream();
                protocol_.port(6)->loseStream();
            }
        });
        threads_.drain();
    }
    // From here on the port reports its writes as failed, which gives a burst of failed deliveries
    // in place of lost streams.
    protocol_.port(6)->setOutcome(testsupport::ProtocolPort::Outcome::Failed);
    onManager([&] {
        for (int i = 0; i < kFailures; ++i) protocol_.port(6)->feed(record(kValueRequest));
    });
    threads_.drain();
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
    EXPECT_FALSE(capture.contains("MemoryPoolLow")) << capture.text();
    // The port keeps what it was given even when it reports failure, so one reply for each of the
    // 100 requests is found, and taking them leaves the port empty for the last part.
    EXPECT_EQ(static_cast<std::size_t>(kFailures), texts(protocol_.port(6)->takeWritten()).size());

    // Writes succeed again; an ordinary subscription and request must now work as if nothing had
    // happened.
    protocol_.port(6)->setOutcome(testsupport::ProtocolPort::Outcome::Sent);
    subscribe(1, "CMsgValue");
    const std::vector<std::string> replies = send(kValueRequest);
    ASSERT_EQ(1u, replies.size());
    EXPECT_NE(std::string::npos, replies[0].find("<MessageName>\"CMsgValue\"</MessageName>")) << replies[0];
    EXPECT_EQ(1u, copies().size());
}

// Stands outside the fixture because no protocol instance may be set here; the fixture's
// TearDown() clears the one its cases used.
TEST(MessageControllerMGR, ResolveFailsWithoutTheSerialProtocol) {
    Threads threads;
    FakeSystem system;
    CMessageControllerMGR manager;
    // Must come first, since the thread used in the next call is the manager's own.
    manager.registerWithThreadManager();
    threads.runOn(manager.getThread(), [&] {
        manager.doCreateSubSystem();
        EXPECT_FALSE(manager.doResolveRelations());
        // Terminating has to work after a failed resolve too, with neither initialisation nor
        // start before it.
        manager.doTerminate();
    });
    threads.drain();
}

}  // namespace mgc_tests
