// The parameter controller through an in-memory port 1: listening sends the
// current value at once and every announcement after it, the value formats,
// change and save requests, and the records it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "pac/cparametercontroller.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/poolcheck.h"
#include "support/protocolport.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace pac_tests {

using MMU::CRcPtrConst;
using PAC::CParameterController;
using namespace PARI;

namespace {

// The owner of the test's parameters: takes change requests, clamps 241 to
// 0-100 and publishes the result, as a packer does.
class Owner : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
              public CMsgPARParameterChanged::CMsgPARParameterChangedSender,
              public CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    // The owner subscribes to ids 241 and 5 alone, so a change test needs one of these two. SetUp
    // constructs it on the owner's thread.
    Owner() {
        CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(241);
        CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(5);
    }
    // Records the value as the controller forwarded it, before any limit is applied, so a test can
    // tell the request from the outcome: a request of 500 for 241 is noted as 500 and published as
    // 100.
    void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override {
        const CRcPtrConst<CParameter> request = message.getParameter();
        int32_t value = request->getValue(CParameter::TEMP, true)->asLong();
        requests.push_back(value);
        // Id 5 has no limits here and is published back exactly as requested.
        if (request->getId() == 241) value = value < 0 ? 0 : (value > 100 ? 100 : value);
        publish(request->getId(), new CVariant(value));
    }
    void onMsgPARSaveParameterSettings(const CMsgPARSaveParameterSettings&) override { ++saves; }
    // The value comes from new and goes straight into the new CParameter; no caller in these tests
    // deletes it afterwards.
    void publish(uint16_t id, CVariant* value) {
        CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
            CRcPtrConst<CParameter>(new CParameter(id, value)));
    }

    std::vector<int32_t> requests;
    int saves = 0;
};

// Packs each word as four bytes in the machine's own byte order, with no length in front: {1, 241}
// becomes a record of 8 bytes. The replies taken from the port do carry a length, see texts().
std::string ints(const std::vector<uint32_t>& values) {
    std::string record;
    for (uint32_t v : values) record.append(reinterpret_cast<const char*>(&v), sizeof v);
    return record;
}

// The texts of value records; a record whose length field does not match is kept whole.
std::vector<std::string> texts(const std::vector<std::string>& records) {
    std::vector<std::string> out;
    for (const std::string& r : records) {
        // Stays 0 for a record of fewer than two bytes, which then cannot match a size of 2 and is
        // reported as bad.
        uint16_t length = 0;
        if (r.size() >= 2) std::memcpy(&length, r.data(), 2);
        // "4 241 50" has 8 characters, so its record must be 10 bytes long. The prefix on a
        // mismatch makes the comparison in the test fail and shows the raw bytes.
        out.push_back(r.size() == static_cast<size_t>(length) + 2 ? r.substr(2) : "bad record: " + r);
    }
    return out;
}

class Controller : public testing::Test {
protected:
    // The order matters: delivery runs before any object subscribes, each object is built on the
    // thread it belongs to, and the port is opened before the behaviour starts.
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        thread = threads.thread("PAC", 13);
        owner = threads.thread("Owner", 25);
        // The lines below use the pointer, so runOn must have finished the job by the time it
        // returns.
        threads.runOn(thread, [this] { controller = new CParameterController(thread); });
        threads.runOn(owner, [this] { parameters = std::make_unique<Owner>(); });
        ASSERT_TRUE(controller->openPort(&protocol));
        port = protocol.port(1);
        // A fatal failure here keeps the test body from running, so no test reaches feed() or
        // sent() with a null port. TearDown still runs.
        ASSERT_NE(nullptr, port);
        if (startsAtOnce) start();
    }
    void start() {
        // The assertion leaves only the lambda when it fails; the test is marked as failed but
        // goes on with the drain.
        threads.runOn(thread, [this] { ASSERT_TRUE(controller->startBehavior()); });
        threads.drain();
    }
    // Drains first so that nothing still queued meets a deleted object, then terminates and
    // deletes the controller on its own thread, and the owner on the owner's thread.
    void TearDown() override {
        threads.drain();
        threads.runOn(thread, [this] {
            controller->doTerminate();
            delete controller;
        });
        threads.runOn(owner, [this] { parameters.reset(); });
        threads.drain();
    }
    // Hands over one record and waits until its consequences have settled, so the caller can check
    // the replies directly. Tests that need several records waiting at once call port->feed
    // themselves.
    void feed(const std::vector<uint32_t>& values) {
        port->feed(ints(values));
        threads.drain();
    }
    void publish(uint16_t id, CVariant* value) {
        // Capturing by reference relies on the job being done before this function returns.
        threads.runOn(owner, [&] { parameters->publish(id, value); });
        threads.drain();
    }
    // Takes the written records away from the port, so each call shows just what was sent since
    // the previous one.
    std::vector<std::string> sent() { return texts(port->takeWritten()); }

    // Declared first and therefore destroyed last, after the port objects that the threads may
    // have worked with.
    msgitest::Threads threads;
    testsupport::FakeSerialProtokollMGR protocol;
    OMThread* thread = nullptr;
    OMThread* owner = nullptr;
    CParameterController* controller = nullptr;
    std::unique_ptr<Owner> parameters;
    testsupport::ProtocolPort* port = nullptr;
    bool startsAtOnce = true;
};

// The port is open before the controller's behaviour starts (the host may
// connect while the program starts).
class ControllerNotYetStarted : public Controller {
protected:
    // The fixture is constructed before SetUp is called, so the flag is already false when SetUp
    // reads it. The test then calls start() itself.
    ControllerNotYetStarted() { startsAtOnce = false; }
};

using Texts = std::vector<std::string>;

// A record starts with a command word and an id: 1 listens, 2 stops and 3 requests a change, with
// the value as third word. Replies are texts that begin with 4, then the id and the value.
TEST_F(Controller, ListeningSendsTheCurrentValueAtOnceAndEveryChangeUntilStopped) {
    publish(241, new CVariant(int32_t{50}));
    EXPECT_TRUE(sent().empty());

    feed({1, 241});
    EXPECT_EQ(Texts{"4 241 50"}, sent());
    feed({3, 241, 30});
    EXPECT_EQ(Texts{"4 241 30"}, sent());
    feed({3, 241, 500});
    EXPECT_EQ(Texts{"4 241 100"}, sent());
    // All bits set is read as the signed value -1, which the owner raises to 0.
    feed({3, 241, 0xFFFFFFFF});
    EXPECT_EQ(Texts{"4 241 0"}, sent());
    EXPECT_EQ((std::vector<int32_t>{30, 500, -1}), parameters->requests);

    // Listening twice sends the current value twice, later announcements once.
    feed({1, 241});
    EXPECT_EQ(Texts{"4 241 0"}, sent());
    publish(241, new CVariant(int32_t{7}));
    EXPECT_EQ(Texts{"4 241 7"}, sent());

    // Stopping ends the announcements but not the right to change: the request for 20 still
    // reaches the owner, while its new value is no longer sent.
    feed({2, 241});
    feed({3, 241, 20});
    EXPECT_EQ((std::vector<int32_t>{30, 500, -1, 20}), parameters->requests);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Controller, ValueRecordsCarryTheTextOfTheValueType) {
    // With "4 260 " in front the reply has 306 characters, so its length needs both bytes of the
    // length field.
    const std::string longText(300, 'x');
    struct Case {
        uint16_t id;
        CVariant* value;
        std::string text;
    };
    // Each value is handed over by exactly one publish in the loop. The large float is a power of
    // two, so its text shows no rounding.
    const Case cases[] = {
        {65, new CVariant(0.0f), "4 65 0.000000"},
        {66, new CVariant(0.5f), "4 66 0.500000"},
        {67, new CVariant(-1099511627776.0f), "4 67 -1099511627776.000000"},
        {68, new CVariant(true), "4 68 1"},
        {69, new CVariant(false), "4 69 0"},
        {259, new CVariant("Speed 12.5000 rpm "), "4 259 Speed 12.5000 rpm "},
        {260, new CVariant(longText), "4 260 " + longText},  // beyond 51 characters: sent whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // None of these ids has been published before, so listening alone sends nothing and the
        // one expected record comes from the publish.
        feed({1, c.id});
        publish(c.id, c.value);
        EXPECT_EQ(Texts{c.text}, sent());
    }
}

TEST_F(Controller, NullValuesAndVectorsAreNotSent) {
    testsupport::TraceCapture trace;
    // Both ids are listened to first, so the missing replies are due to the values and not to a
    // missing subscription.
    feed({1, 70});
    feed({1, 71});
    publish(70, new CVariant());
    publish(71, new CVariant(std::vector<int32_t>{1, 2}));
    publish(71, new CVariant(std::vector<double>{1.5}));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(trace.contains("Parameter 70 is Null -> not sent!"));
    // One trace for the integer vector and one for the double vector; the null value has its own
    // message.
    EXPECT_EQ(2, trace.count("Parameter Type is not supported!"));
}

TEST_F(Controller, ANeverPublishedIdSendsNothingUntilItsFirstAnnouncement) {
    // Without a current value there is nothing to send at once, yet the subscription stands and
    // catches the first announcement.
    feed({1, 300});
    EXPECT_TRUE(sent().empty());
    publish(300, new CVariant(int32_t{3}));
    EXPECT_EQ(Texts{"4 300 3"}, sent());
}

TEST_F(Controller, RecordsWaitingTogetherAreCarriedOutInOrder) {
    publish(5, new CVariant(int32_t{1200}));
    publish(241, new CVariant(int32_t{60}));
    // Fed without a drain in between, so the records can wait together. The order shows in the
    // result: were the stop for 5 carried out before the listen, 1300 would be sent further down.
    port->feed(ints({1, 5}));
    port->feed(ints({1, 241}));
    port->feed(ints({2, 5}));
    threads.drain();
    EXPECT_EQ((Texts{"4 5 1200", "4 241 60"}), sent());
    EXPECT_EQ(0u, port->waitingCount());
    publish(5, new CVariant(int32_t{1300}));
    publish(241, new CVariant(int32_t{61}));
    EXPECT_EQ(Texts{"4 241 61"}, sent());
}

// A record taken on the controller's thread before its behaviour started is
// carried out once it has started.
TEST_F(ControllerNotYetStarted, ARecordThatCameBeforeTheStartIsCarriedOutOnceStarted) {
    publish(241, new CVariant(int32_t{50}));
    // The drain inside feed() lets the controller's thread take up the record while the behaviour
    // is not yet running; the empty result shows that it is held back.
    feed({1, 241});
    EXPECT_TRUE(sent().empty());
    start();
    EXPECT_EQ(Texts{"4 241 50"}, sent());
    // The reply alone would not show that the record has also left the port's queue.
    EXPECT_EQ(0u, port->waitingCount());
    publish(241, new CVariant(int32_t{51}));
    EXPECT_EQ(Texts{"4 241 51"}, sent());
}

TEST_F(Controller, SaveAsksEveryOwnerToStoreAndAnswersNothing) {
    // The argument has to be present but its value makes no difference: 1234 and 0 each lead to
    // one save.
    feed({5, 1234});
    feed({5, 0});
    EXPECT_EQ(2, parameters->saves);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Controller, AFailedConnectionDropsEverySubscription) {
    feed({1, 241});
    feed({1, 5});
    // Discards whatever the two listens sent, so that the later check sees only what follows the
    // failure.
    sent();
    controller->onConnectionFailed();
    threads.drain();
    publish(241, new CVariant(int32_t{9}));
    publish(5, new CVariant(int32_t{9}));
    EXPECT_TRUE(sent().empty());
    // The 9 was announced while nobody listened and is still the current value that a new listen
    // receives.
    feed({1, 241});
    EXPECT_EQ(Texts{"4 241 9"}, sent());
}

TEST_F(Controller, RefusedRecordsChangeNothingAndAnswerNothing) {
    // Gives 241 a known value, so the last check can show that no refused record altered it.
    publish(241, new CVariant(int32_t{40}));
    struct Case {
        const char* name;
        std::string record;
        const char* traced;
    };
    // Three kinds of refusal: unknown commands, ids out of range (0, 685 and above) and records
    // that are too short. The byte strings pass their length explicitly because they contain a
    // zero byte, at which a plain literal would end. The half value makes 10 bytes where a change
    // needs 12.
    const Case cases[] = {
        {"command 0", ints({0, 241}), "unknown command 0"},
        {"command 4", ints({4, 241}), "unknown command 4"},
        {"command 6", ints({6, 241, 1}), "unknown command 6"},
        {"listen to id 0", ints({1, 0}), "invalid Parameter 0"},
        {"listen to id 685", ints({1, 685}), "invalid Parameter 685"},
        {"listen to id 0xFFFF", ints({1, 0xFFFF}), "invalid Parameter 65535"},
        {"stop id 685", ints({2, 685}), "invalid Parameter 685"},
        {"change id 0", ints({3, 0, 5}), "invalid Parameter 0"},
        {"change id 0xFFFF", ints({3, 0xFFFF, 5}), "invalid Parameter 65535"},
        {"empty record", std::string(), "short record"},
        {"half a command word", std::string("\x01\x00", 2), "short record"},
        {"listen without id", ints({1}), "short record of command 1"},
        {"change without value", ints({3, 241}), "short record of command 3"},
        {"change with half a value", ints({3, 241}) + std::string("\x05\x00", 2), "short record of command 3"},
        {"save without argument", ints({5}), "short record of command 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the trace of an earlier refusal cannot satisfy a later
        // one.
        testsupport::TraceCapture trace;
        port->feed(c.record);
        threads.drain();
        EXPECT_TRUE(trace.contains(c.traced)) << trace.text();
        EXPECT_TRUE(sent().empty());
    }
    // The short change and save records must not have reached the owner in part.
    EXPECT_TRUE(parameters->requests.empty());
    EXPECT_EQ(0, parameters->saves);
    // The refusals left the controller working.
    feed({1, 241});
    EXPECT_EQ(Texts{"4 241 40"}, sent());
}

namespace {

// Global because the callback is a plain function pointer and carries no context; the test clears
// it before use.
std::vector<std::string> gEmptyPools;
void noteEmptyPool(const char* name, int32_t) { gEmptyPools.emplace_back(name != nullptr ? name : ""); }

}  // namespace

// Records that come in a burst while the controller's thread is busy (as many records in one write
// of the host), the replies sent for them and failures of the connection are stood for by one
// waiting event of each kind: every record is served, no event pool runs empty, and the
// controller serves on.
TEST_F(Controller, ABurstOfRecordsRepliesAndFailuresEmptiesNoPoolAndEveryRecordIsServed) {
    publish(241, new CVariant(int32_t{7}));
    gEmptyPools.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&noteEmptyPool);
    testsupport::TraceCapture trace;
    constexpr int kBurst = 100;
    // Feeding from a job on the controller's own thread keeps that thread occupied, so all 100
    // records are waiting before the first can be served.
    threads.runOn(thread, [&] {
        for (int i = 0; i < kBurst; ++i) port->feed(ints({1, 241}));
    });
    threads.drain();
    // The parentheses build 100 equal texts; one lost or doubled reply changes the count.
    EXPECT_EQ(Texts(kBurst, "4 241 7"), sent());
    threads.runOn(thread, [&] {
        for (int i = 0; i < kBurst; ++i) controller->onConnectionFailed();
    });
    threads.drain();
    // Unhooked before the checks, so that pools running empty in later tests do not write to the
    // list.
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_TRUE(gEmptyPools.empty()) << testing::PrintToString(gEmptyPools);
    EXPECT_FALSE(trace.contains("MemoryPool")) << trace.text();
    EXPECT_EQ(0u, port->waitingCount());
    // The failure dropped the subscription; the next record is served.
    publish(241, new CVariant(int32_t{8}));
    EXPECT_TRUE(sent().empty());
    feed({1, 241});
    EXPECT_EQ(Texts{"4 241 8"}, sent());
}

// A termination asked for while the system still creates its subsystems reaches the controller
// before its port was opened: it has nothing to give back and ends quietly.
TEST(ControllerTermination, BeforeThePortIsOpenedItGivesNothingBack) {
    msgitest::Threads threads;
    OMThread* thread = threads.thread("PAC", 13);
    // There is no expectation: the test passes when construction, termination and deletion run
    // through without a port ever having been opened.
    threads.runOn(thread, [thread] {
        auto* controller = new CParameterController(thread);
        controller->doTerminate();
        delete controller;
    });
}

}  // namespace

}  // namespace pac_tests
