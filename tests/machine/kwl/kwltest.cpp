// The add-on device link against a scripted device: packages, the link
// statechart, CMP and SP exchanges, application scripts and the manager, each
// on the "KWL" thread with the manual tick.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "kwl/ckwl_sp.h"
#include "kwl/ckwl_sp_changeparam.h"
#include "kwl/ckwlcontroller.h"
#include "kwl/ckwlinterpreter.h"
#include "kwl/ckwlmgr.h"
#include "kwl/ckwluart.h"
#include "kwl/kwltrace.h"
#include "kwli/cmsgkwlappconnected.h"
#include "kwli/cmsgkwlpackage.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pla/czipfilehandler.h"
#include "scripteduart.h"
#include "support/fakeiopoints.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/erunmodes.h"
#include "symi/imanagercb.h"
#include "uimsg/cmsguicmessageboxshow.h"
#include "ussi/cmsgussstate.h"

namespace kwl_tests {

namespace {

using kwltest::bytes;
using kwltest::hex;
using kwltest::kPing;
using Package = KWLI::CKWLPackage;
using PackagePtr = KWLI::CKWLPackagePtr;

// The length 09 covers the byte 08, seven letters and the closing zero.
const std::string kIdentification = "AA 00 00 09 08 43 4F 52 56 41 4E 45 00 ";

// The test's side of the bus, on its own thread: logs what the link and the
// interpreter send, injects messages, and owns parameters 1, 18 and 54.
class Observer : public KWLI::CMsgKWLPackage::CMsgKWLPackageReceiver,
                 public KWLI::CMsgKWLPackage::CMsgKWLPackageSender,
                 public KWLI::CMsgKWLAppConnected::CMsgKWLAppConnectedReceiver,
                 public KWLI::CMsgKWLAppConnected::CMsgKWLAppConnectedSender,
                 public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                 public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                 public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender,
                 public USSI::CMsgUSSState::CMsgUSSStateSender {
public:
    Observer() {
        // Change requests are received by parameter id. A write to an id outside these three finds
        // no owner here.
        for (int id : {1, 18, 54}) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgKWLPackage(const KWLI::CMsgKWLPackage& m) override {
        // A message may come without a package. It is logged as "null" so that it still shows up
        // in the order of events.
        packages.add(m.getPackage().isNull() ? std::string("null") : hex(m.getPackage()->getData()));
    }
    void onMsgKWLAppConnected(const KWLI::CMsgKWLAppConnected& m) override {
        connects.add(m.getApp() + (m.getConnected() ? "=1" : "=0"));
    }
    void onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& m) override {
        boxes.add(std::to_string(m.getBoxType()) + " " + m.getText());
    }
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& m) override {
        items.add(std::to_string(m.getConditionItem()) + (m.getFulFilled() ? "=1" : "=0"));
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        std::string text;
        // The value is compared as text. The loop below takes off trailing blanks, so the log
        // holds entries such as 1=900.
        m.getParameter()->getValue(PARI::CParameter::DEFAULT, true)->toString(text);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        changes.add(std::to_string(m.getKey()) + "=" + text);
        // Acts as the parameter's owner: publishing the requested value is what confirms a write.
        // With confirm off the write stays pending until it times out.
        if (confirm)
            publish(m.getKey(), new PARI::CVariant(*m.getParameter()->getValue(PARI::CParameter::DEFAULT, true)));
    }
    // Takes a newly made value and passes it into the parameter that is sent; callers do not
    // delete it.
    void publish(int32_t id, PARI::CVariant* value) {
        CMsgPARParameterChangedSender::send(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
    }

    bool confirm = true;
    msgitest::Log<std::string> packages, connects, boxes, items, changes;
};

// Counts both outcomes, so the manager test can check that each token it hands out is confirmed
// exactly once.
class Confirmations : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// Builds the link and the interpreter on the KWL thread and the observer on another, so messages
// cross threads as they do in the machine. Time moves through advanceMs alone. The helpers that
// drain return once the posted work is done.
class KwlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        CMDI::registerCreators();
        KWL::trace.source().setThreshold(TCSI::TL_INFO);
        KWL::scriptTrace.source().setThreshold(TCSI::TL_INFO);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The point must be registered before the link is made, because the link looks it up by
        // the name "uartPS2".
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartPS2", static_cast<IOPI::IUartDevice*>(&uart));
        // The working folder: AppData beside the program's folder.
        ::mkdir(folder.file("AppData").c_str(), 0755);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder.file("prog")));
        kwl = threads.thread("KWL", 13);
        obs = threads.thread("OBS", 25);
        // The observer comes first, so it already listens when the link and the interpreter begin
        // to send.
        threads.runOn(obs, [this] { observer = std::make_unique<Observer>(); });
        threads.runOn(kwl, [this] {
            link = std::make_unique<KWL::CKWLUART>("uartPS2", kwl);
            interpreter = std::make_unique<KWL::CKWLInterpreter>(kwl);
            link->initializeUart();
            // The behaviour starts here, but the link stays silent until start is called.
            ASSERT_TRUE(link->startBehavior());
        });
        threads.drain();
    }
    void TearDown() override {
        threads.drain();
        // Link and interpreter go on the thread that made them, and before the points and the file
        // factory they use.
        threads.runOn(kwl, [this] {
            link.reset();
            interpreter.reset();
        });
        threads.runOn(obs, [this] { observer.reset(); });
        threads.drain();
        FSAI::IAbstractFactory::deleteInstance();
        IOPI::IIOPointMGR::deleteInstance();
        KWL::trace.source().resetThreshold();
        KWL::scriptTrace.source().resetThreshold();
    }

    void advanceMs(uint32_t ms) {
        // Ticks are 10 ms, and messages are drained once after the last one. Several periods may
        // pass in a single call.
        for (uint32_t i = 0; i < ms / 10; ++i) threads.advance(1);
        threads.drain();
    }
    void startLink() {
        threads.runOn(kwl, [this] { link->start(); });
        threads.drain();
    }
    // Started, pinged (777 ms) and answered with an identification.
    void connect() {
        startLink();
        // 78 ticks make 780 ms, the first tick at or past the 777 ms after which the link pings.
        advanceMs(780);
        // Also empties the output, so that later checks do not find this ping.
        ASSERT_EQ(hex(uart.takeWritten()), hex(kPing));
        device(bytes({0xAA, 0x00, 0x00, 0x09, 0x08, 'C', 'O', 'R', 'V', 'A', 'N', 'E', 0x00}));
        ASSERT_STREQ(link->getState(), "ping");
    }
    void device(const std::string& data) {
        // Draining lets the link read the bytes and send its replies before the caller looks.
        uart.queue(data);
        threads.drain();
    }
    // What the machine writes for one SP request of the device.
    std::string sp(const std::string& payload) {
        // Throws away earlier output such as pings, so the result belongs to this request.
        uart.takeWritten();
        // The length is stated in two halves of seven bits: 5 bytes give 00 05 and 200 bytes would
        // give 01 48. This keeps both halves below 0x80.
        device(bytes({0xAA, 0x01, static_cast<int>(payload.size() / 128), static_cast<int>(payload.size() % 128)}) +
               payload);
        return hex(uart.takeWritten());
    }
    void inject(const std::string& data) {
        // Sent from the observer's thread, so the package reaches link and interpreter over the
        // bus and not over the line.
        threads.runOn(obs, [&] { observer->CMsgKWLPackageSender::send(PackagePtr(new Package(data))); });
        threads.drain();
    }
    void appConnected(const std::string& app, bool connected) {
        // Does not drain, so a test can post several changes before the KWL thread handles them.
        threads.runOn(obs, [&] { observer->CMsgKWLAppConnectedSender::send(app, connected); });
    }
    void onObs(testsupport::FunctionRef fn) {
        threads.runOn(obs, fn);
        threads.drain();
    }
    // The archive in the working folder.
    void writeScriptArchive(const std::string& archive, const std::string& member, const std::string& content) {
        // Writes an archive with this single member. A second call with the same archive name
        // would replace it rather than add to it.
        kwltest::writeZip(folder.file("AppData/" + archive), {{member, content}});
    }
    void writeScriptArchive() {
        writeScriptArchive("vnscripts.zip", "enter.xml",
                           kwltest::readFile(std::string(TQX_VNSCRIPTS_SOURCE) + "/enter.xml"));
    }
    std::vector<std::string> connects() { return observer->connects.values(); }

    testsupport::TempDir folder;
    msgitest::Threads threads;
    // Gone before the framework ends: its open archives are counted in a pool.
    PLA::CZIPFileHandler zip;
    // Declared before the link, so it is destroyed after it and the link's device stays valid.
    kwltest::ScriptedUart uart;
    OMThread* kwl = nullptr;
    OMThread* obs = nullptr;
    std::unique_ptr<Observer> observer;
    std::unique_ptr<KWL::CKWLUART> link;
    std::unique_ptr<KWL::CKWLInterpreter> interpreter;
};

TEST(KwlPackageTest, AccessorsReadTheWireLayoutAndStayInsideThePackage) {
    // The second byte holds protocol 1 and flag 0x20, which marks the extended header. Source 00
    // 01 and destination 00 00 follow the length, and the payload starts at the ninth byte.
    Package sp(bytes({0xAA, 0x21, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x10, 0x11, 0x12, 0x13}));
    EXPECT_TRUE(sp.isValid());
    EXPECT_EQ(sp.getProtocolId(), 1);
    // The length counts the payload without the eight header bytes.
    EXPECT_EQ(sp.getLength(), 4);
    EXPECT_FALSE(sp.hasSmallHeader());
    EXPECT_EQ(sp.getSource(), 1);
    EXPECT_EQ(sp.getDestination(), 0);
    EXPECT_EQ(sp.getPayloadByte(0), 0x10);
    EXPECT_EQ(sp.getPayloadByte(3), 0x13);
    EXPECT_EQ(sp.getPayloadByte(4), 0);  // beyond the payload
    EXPECT_EQ(sp.getPayloadByte(-1), 0);

    Package small(bytes({0xAA, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_TRUE(small.hasSmallHeader());
    // A small header has no address bytes, so both addresses read -1, which no real address can
    // equal.
    EXPECT_EQ(small.getSource(), -1);
    EXPECT_EQ(small.getDestination(), -1);
    EXPECT_EQ(small.getPayloadCount(), 1);

    // Stated longer than it is: only the bytes held count.
    Package shortOne(bytes({0xAA, 0x01, 0x00, 0x05, 0x01}));
    // The stated length is reported as it stands; getPayloadCount is the figure to use as a bound
    // when reading.
    EXPECT_EQ(shortOne.getLength(), 5);
    EXPECT_EQ(shortOne.getPayloadCount(), 1);

    // Two packages with the flags 0x40 and 0x80, one with a wrong start byte and one shorter than
    // the four header bytes.
    for (const std::string& data : {bytes({0xAA, 0x40, 0x00, 0x00}), bytes({0xAA, 0x80, 0x00, 0x00}),
                                    bytes({0x55, 0x00, 0x00, 0x00}), bytes({0xAA, 0x00, 0x00})}) {
        Package invalid(data);
        EXPECT_FALSE(invalid.isValid()) << hex(data);
        EXPECT_EQ(invalid.getProtocolId(), -1);
        EXPECT_EQ(invalid.getLength(), -1);
        EXPECT_FALSE(invalid.hasSmallHeader());
        EXPECT_EQ(invalid.getPayloadByte(0), 0);
    }
}

TEST_F(KwlTest, TheSendTraceListsEveryByteAndMarksInvalidPackages) {
    KWLI::CMsgKWLPackage::channel().getTraceSource().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    inject(bytes({0xAA, 0x20, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01, 0x08, 'C', 'O', 'R', 'V', 'A', 'N', 'E', 0x00}));
    // An invalid package is still sent over the bus; the trace marks it.
    inject(bytes({0xAA, 0x40, 0x00, 0x00}));
    KWLI::CMsgKWLPackage::channel().getTraceSource().resetThreshold();
    EXPECT_TRUE(capture.contains(": AA 20 00 09 00 00 00 01 08 43 4F 52 56 41 4E 45 00 "));
    EXPECT_TRUE(capture.contains("AA 40 00 00 invalid package"));
    // A message made by name carries no package; both receivers ignore it.
    threads.runOn(obs, [&] { observer->CMsgKWLPackageSender::send(KWLI::CMsgKWLPackage::create(true)); });
    threads.drain();
    // Nothing was written to the line, neither for the package addressed elsewhere by its flags
    // nor for the empty message.
    EXPECT_EQ(uart.takeWritten(), "");
}

TEST_F(KwlTest, TheLinkPingsConnectsOnAStartByteAndStampsReceivedPackages) {
    startLink();
    // Starting does not ping at once; the link first waits out the 777 ms.
    EXPECT_STREQ(link->getState(), "wait");
    EXPECT_EQ(uart.baudrate, KWL::CKWLUART::kBaudrate);
    advanceMs(700);
    // 700 ms is still short of the 777 ms; the next 100 ms pass it.
    EXPECT_EQ(uart.takeWritten(), "");
    advanceMs(100);
    EXPECT_EQ(hex(uart.takeWritten()), hex(kPing));
    EXPECT_STREQ(link->getState(), "waitanswer");
    // No answer within 200 ms: waiting again, the next ping 777 ms later.
    advanceMs(250);
    // 250 ms after the check the answer time of 200 ms is over, and the missing answer leads back
    // to waiting without a new connection message.
    EXPECT_STREQ(link->getState(), "wait");
    advanceMs(800);
    EXPECT_EQ(hex(uart.takeWritten()), hex(kPing));

    // An SP package: stamped source 1, destination 0.
    device(bytes({0xAA, 0x01, 0x00, 0x04, 0x10, 0x11, 0x12, 0x13}));
    // The start byte is enough to connect; the package may be of another kind than the
    // identification.
    EXPECT_STREQ(link->getState(), "ping");
    // The first entry comes from starting the link, which announces the application as not
    // connected.
    EXPECT_EQ(connects(), (std::vector<std::string>{"vn=0", "vn=1"}));
    // Flags 0x20: the extended header read is replaced; 0x40: read whole, passed on, invalid.
    device(bytes({0xAA, 0x21, 0x00, 0x02, 0x05, 0x06, 0x07, 0x08, 0x30, 0x31}));
    // The four address bytes sent by the device are 05 to 08, but the bus shows 00 01 00 00: the
    // device cannot choose its own address.
    device(bytes({0xAA, 0x40, 0x00, 0x01, 0x05, 0x06, 0x07, 0x08, 0x33}));
    // The small header of the first package grows by four bytes, and 01 becomes 21 through the
    // flag. In the last one 40 becomes 60 while the length stays 1.
    EXPECT_EQ(observer->packages.values(),
              (std::vector<std::string>{"AA 21 00 04 00 01 00 00 10 11 12 13 ", "AA 21 00 02 00 01 00 00 30 31 ",
                                        "AA 60 00 01 00 01 00 00 33 "}));
}

TEST_F(KwlTest, BrokenInputIsSkippedAndTheReceiverRecovers) {
    connect();
    testsupport::TraceCapture capture;
    // A byte before the start byte is skipped; the package after it is read.
    device(bytes({0x55, 0xAA, 0x01, 0x00, 0x01, 0x20}));
    // 85 is the skipped byte 0x55 in decimal.
    EXPECT_TRUE(capture.contains("StartOfPackage-Byte expected but received: 85"));
    EXPECT_EQ(observer->packages.values().back(), "AA 21 00 01 00 01 00 00 20 ");
    // 0xAA in the payload: dropped.
    const size_t seen = observer->packages.size();
    device(bytes({0xAA, 0x01, 0x00, 0x02, 0x20, 0xAA}));
    EXPECT_TRUE(capture.contains("StartOfPackage-Byte found in payload"));
    // The package is complete by its length, but a start byte inside the payload means that bytes
    // were lost, so it is not passed on.
    EXPECT_EQ(observer->packages.size(), seen);
    // 0xAA in the header, a length of 0 and a length half above 0x7F never
    // complete: the package times out after 2000 ms and the receiver restarts.
    for (const std::string& header :
         {bytes({0xAA, 0x01, 0xAA, 0x01}), bytes({0xAA, 0x01, 0x00, 0x00}), bytes({0xAA, 0x01, 0xFF, 0xFF})}) {
        capture.clear();
        // The receiver is left in the middle of a package: nothing in these headers leads to a
        // complete one.
        device(header);
        EXPECT_STREQ(link->getState(), "waitPackage") << hex(header);
        // 1900 ms stays below the limit of 2000 ms and the following 200 ms pass it.
        advanceMs(1900);
        EXPECT_STREQ(link->getState(), "waitPackage");
        advanceMs(200);
        EXPECT_TRUE(capture.contains("UART: Entire Package not received within 1 seconds")) << hex(header);
        EXPECT_STREQ(link->getState(), "ping");
        // The receiver reads a start byte again.
        EXPECT_EQ(uart.openRead(), 1u);
        device(bytes({0xAA, 0x01, 0x00, 0x01, 0x21}));
        EXPECT_EQ(observer->packages.values().back(), "AA 21 00 01 00 01 00 00 21 ");
    }
    // Each of the three broken headers was followed by one good package, and nothing else reached
    // the bus.
    EXPECT_EQ(observer->packages.size(), seen + 3);
    // A line error restarts the receiver; the state stays.
    capture.clear();
    // Reported by the device, not by data: the receiver starts over while the connection is kept.
    uart.error(IOPI::IUartDeviceCB::eError_Overrun);
    threads.drain();
    EXPECT_TRUE(capture.contains("Error on UART: 3"));
    EXPECT_STREQ(link->getState(), "ping");
}

TEST_F(KwlTest, ConnectedPingsEverySecondAndThreeUnansweredPingsPrecedeTheDisconnect) {
    connect();
    uart.takeWritten();
    // The ping period while connected is 1000 ms, so the extra 50 ms make sure that the first ping
    // is out.
    advanceMs(1050);
    EXPECT_EQ(hex(uart.takeWritten()), hex(kPing));
    advanceMs(2000);
    // Two more pings follow although the first has no answer; the link still counts as connected.
    EXPECT_EQ(hex(uart.takeWritten()), hex(kPing + kPing));
    EXPECT_STREQ(link->getState(), "ping");
    // Time since the last data is now 3550 ms, past the 3500 ms after which the link gives up.
    advanceMs(500);
    EXPECT_STREQ(link->getState(), "wait");
    EXPECT_EQ(connects(), (std::vector<std::string>{"vn=0", "vn=1", "vn=0"}));
}

TEST_F(KwlTest, PackagesForTheDeviceAreWrittenShortOneAtATimeAndBounded) {
    connect();
    uart.takeWritten();
    // Addressed to 1 with the extended header: written in the short form; a
    // small header is written unchanged.
    inject(bytes({0xAA, 0x21, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x41, 0x42}));
    // Flag 0x20 and the four address bytes are taken out; length and payload stay as they were.
    EXPECT_EQ(hex(uart.takeWritten()), "AA 01 00 02 41 42 ");
    inject(bytes({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x41}));  // not for the device
    EXPECT_EQ(uart.takeWritten(), "");

    testsupport::TraceCapture capture;
    // The device now accepts a write without reporting it as sent, so the packages behind it have
    // to queue.
    uart.holdWrites(true);
    for (int i = 0; i < 40; ++i) inject(bytes({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, i}));
    // Of 40 packages 32 are kept and the last 8 are dropped, so the oldest ones keep their place.
    EXPECT_EQ(link->getPendingCount(), KWL::CKWLUART::kMaxPending);
    EXPECT_EQ(capture.count("PendingSendlist full: package dropped"), 8);
    // A package stays at the head of the list while it is written, and the next one waits for the
    // sent report.
    EXPECT_EQ(hex(uart.takeWritten()), "AA 01 00 01 00 ");  // only the head is being written
    uart.holdWrites(false);
    // Each report releases one package. 40 reports are more than the 32 packages, so the surplus
    // meets an empty list.
    for (int i = 0; i < 40; ++i) {
        uart.reportSent();
        threads.drain();
    }
    EXPECT_EQ(link->getPendingCount(), 0u);
    // The head was taken from the output above. The other 31 packages are five bytes each in the
    // short form.
    EXPECT_EQ(uart.takeWritten().size(), 31u * 5u);
    EXPECT_TRUE(capture.contains("PendingSendList empty"));

    // A payload the header cannot state is never written.
    inject(bytes({0xAA, 0x21, 0x7F, 0x7F, 0x00, 0x00, 0x00, 0x01}) + std::string(16384, 'x'));
    // Two halves of at most 0x7F state up to 127 * 128 + 127 = 16383 bytes, and this payload is
    // one byte longer.
    EXPECT_EQ(uart.takeWritten(), "");
    EXPECT_TRUE(capture.contains("UART: package of 16392 bytes dropped"));
    EXPECT_EQ(link->getPendingCount(), 0u);

    // Not queued while the link is stopped.
    threads.runOn(kwl, [this] { link->stop(); });
    threads.drain();
    // A package kept now would reach the device at the next start, long after it was meant.
    inject(bytes({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x41}));
    EXPECT_EQ(link->getPendingCount(), 0u);
    EXPECT_EQ(uart.takeWritten(), "");
}

TEST_F(KwlTest, StartAndStopPostOnlyOnChangeAndStoppedIgnoresTheLine) {
    testsupport::TraceCapture capture;
    threads.runOn(kwl, [this] { link->stop(); });  // without a start: nothing
    threads.drain();
    EXPECT_EQ(capture.count("CKWLUart is stopped!"), 0);
    // Both starts run in one call, so the second one comes before the first has been handled.
    threads.runOn(kwl, [this] {
        link->start();
        link->start();
    });
    threads.drain();
    // One trace for two starts: the second does not post another event.
    EXPECT_EQ(capture.count("CKWLUart is running"), 1);
    threads.runOn(kwl, [this] { link->stop(); });
    threads.drain();
    EXPECT_STREQ(link->getState(), "stopped");
    // Stopping takes the link's callback off the device.
    EXPECT_EQ(uart.cb(), nullptr);
    // A report may already be on its way when the link stops. It is called directly here, and the
    // stopped state has to ignore it.
    link->onDataReceived();  // a late report
    advanceMs(5000);
    EXPECT_STREQ(link->getState(), "stopped");
    EXPECT_EQ(uart.takeWritten(), "");
}

TEST_F(KwlTest, RandomBytesLeaveTheLinkConsistentAndBounded) {
    connect();
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(52);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string noise;
    for (int i = 0; i < 20000; ++i) noise.push_back(static_cast<char>(byte(random)));
    testsupport::TraceCapture capture;
    // 40 pieces with 100 ms between them, so ping and package timers run out in the middle of the
    // noise as well.
    for (size_t at = 0; at < noise.size(); at += 500) {
        device(noise.substr(at, 500));
        advanceMs(100);
        EXPECT_LE(link->getPendingCount(), KWL::CKWLUART::kMaxPending);
    }
    // Longer than the 5000 ms of a pending parameter write and the 3500 ms of a silent line, so
    // both have ended before the last checks.
    advanceMs(6000);
    EXPECT_LE(KWL::CKWL_SP_ChangeParam::getPendingCount(), 685u);
    // The line still carries a whole exchange.
    uart.takeWritten();
    // Longer than the 777 ms wait, so a disconnected link has sent a ping and listens for the
    // answer.
    advanceMs(800);
    device(bytes({0xAA, 0x00, 0x00, 0x01, 0x00}));
    // Searched for and not compared, because pings may stand before it in the output.
    EXPECT_NE(hex(uart.takeWritten()).find(kIdentification), std::string::npos);
}

TEST_F(KwlTest, CmpIdentifiesTheMachineAndUnknownProtocolsGetAType2Answer) {
    connect();
    testsupport::TraceCapture capture;
    uart.takeWritten();
    device(kPing);
    // A ping from the device is answered with the identification, not with a ping.
    EXPECT_EQ(hex(uart.takeWritten()), kIdentification);
    EXPECT_TRUE(capture.contains("CMP Protocol field: 0x0"));
    device(bytes({0xAA, 0x00, 0x00, 0x01, 0x09}));  // type 1: accepted, no answer
    EXPECT_EQ(uart.takeWritten(), "");
    device(bytes({0xAA, 0x00, 0x00, 0x01, 0x12}));
    EXPECT_TRUE(capture.contains("CMP Protocol: unknown type: 2"));
    // The length is 0, so the payload has no byte to choose an answer by.
    inject(bytes({0xAA, 0x20, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}));  // no field byte: no answer
    EXPECT_EQ(uart.takeWritten(), "");
    device(bytes({0xAA, 0x05, 0x00, 0x01, 0x00}));
    // The answer is a CMP package, protocol 0, although the request named protocol 5.
    EXPECT_EQ(hex(uart.takeWritten()), "AA 00 00 01 12 ");
    EXPECT_TRUE(capture.contains("Unknown ProtocolID: 5 received"));
}

TEST_F(KwlTest, SpReadsParametersAndTheStatusByte) {
    connect();
    // Brings the interpreter to a known state, since the status byte is put together from the
    // messages it has seen.
    onObs([this] {
        observer->CMsgMACSystemModeChangedSender::send(SYMI::RM_SERVICE, 137);
        for (int item : {21, 34, 36}) observer->CMsgCCVConditionItemStateChangedSender::send(item, true, false);
        observer->publish(54, new PARI::CVariant(false));
        observer->publish(55, new PARI::CVariant(false));
        observer->USSI::CMsgUSSState::CMsgUSSStateSender::send(false);
    });
    testsupport::TraceCapture capture;
    // Session 200 (0x01 0x48), read of id 0: the flags as a decimal text.
    EXPECT_EQ(sp(bytes({0x01, 0x48, 0x00, 0x00, 0x00})), "AA 01 00 07 01 48 40 00 31 33 00 ");
    EXPECT_TRUE(
        capture.contains("SP:Value Needle 1 Foot 0 UThread 1 LThread 1 Busy 0 SafetyCircuit 0 Drive 0 FeedDog 0"));
    onObs([this] { observer->CMsgMACSystemModeChangedSender::send(SYMI::RM_SEWING, 1); });
    // Leaving service for sewing sets Busy, which adds 16: 13 becomes 29, the bytes 32 39.
    EXPECT_EQ(sp(bytes({0x00, 0x01, 0x00, 0x00, 0x00})), "AA 01 00 07 00 01 40 00 32 39 00 ");

    // A string value without its quotes; a never published id and one beyond
    // the table answer an empty text.
    onObs([this] { observer->publish(18, new PARI::CVariant("pattern")); });
    // The length 0C is 12: four bytes of session, command and status, seven letters and the
    // closing zero.
    EXPECT_EQ(sp(bytes({0x00, 0x02, 0x00, 0x00, 0x12})), "AA 01 00 0C 00 02 40 00 " + hex("pattern") + "00 ");
    EXPECT_EQ(sp(bytes({0x00, 0x03, 0x00, 0x05, 0x2A})), "AA 01 00 05 00 03 40 00 00 ");  // 682
    // The id 7F 7F is 127 * 128 + 127 = 16383, beyond the table. The device still gets status 0
    // and an empty text; the trace alone tells the difference.
    EXPECT_EQ(sp(bytes({0x00, 0x04, 0x00, 0x7F, 0x7F})), "AA 01 00 05 00 04 40 00 00 ");
    EXPECT_TRUE(capture.contains("SP:readParameter: Undefined ParamID SessionId: 4"));

    // Requests shorter than their command and unknown commands get no answer.
    for (const std::string& request :
         {bytes({0x00}), bytes({0x00, 0x01}), bytes({0x00, 0x01, 0x00}), bytes({0x00, 0x01, 0x00, 0x00}),
          bytes({0x00, 0x01, 0x01, 0x00}), bytes({0x00, 0x01, 0x07, 0x00, 0x01})}) {
        // A read needs five bytes: two of session, the command and two of id. Without them there
        // is no complete request to answer.
        EXPECT_EQ(sp(request), "") << hex(request);
    }
}

TEST_F(KwlTest, SpWritesAreConfirmedOnceAndAWriteStillPendingGetsNoAnswer) {
    connect();
    testsupport::TraceCapture capture;
    // Bool: "0" sends false, any other first character true; confirmed by the owner.
    EXPECT_EQ(sp(bytes({0x00, 0x01, 0x01, 0x00, 0x36, '0'})), "AA 01 00 04 00 01 41 00 ");
    // The id 00 36 is parameter 54. The answer repeats the session, carries 41 for command 01 and
    // ends with status 0 for success.
    EXPECT_EQ(sp(bytes({0x00, 0x02, 0x01, 0x00, 0x36, 't', 'r', 'u', 'e'})), "AA 01 00 04 00 02 41 00 ");
    EXPECT_EQ(observer->changes.values(), (std::vector<std::string>{"54=0", "54=1"}));
    // The value it already has: success at once, no request.
    EXPECT_EQ(sp(bytes({0x00, 0x03, 0x01, 0x00, 0x36, '1'})), "AA 01 00 04 00 03 41 00 ");
    // The owner need not be asked when its published value equals the requested one; the change
    // log therefore keeps its two entries.
    EXPECT_TRUE(capture.contains("SP:writeParameter: value is already set"));
    EXPECT_EQ(observer->changes.size(), 2u);

    // Unconfirmed: a second write within 5000 ms is not answered, the first
    // fails at the timeout.
    observer->confirm = false;
    // The answer depends on the owner's confirmation, which is switched off, so the request stays
    // pending.
    EXPECT_EQ(sp(bytes({0x00, 0x04, 0x01, 0x00, 0x01, '9', '0', '0'})), "");
    // One write at a time is tracked for a parameter. The second value is not sent on, and the
    // device gets no answer for session 5.
    EXPECT_EQ(sp(bytes({0x00, 0x05, 0x01, 0x00, 0x01, '8', '0', '0'})), "");
    EXPECT_TRUE(capture.contains("SP:writeParameter: SEW_MAX_SPEED already pending"));
    advanceMs(4000);
    // Clears the pings written during the first four seconds, before the time-out at 5000 ms is
    // passed.
    uart.takeWritten();
    advanceMs(1100);
    // The late answer carries session 4, the first write, with status 1 for failure. Pings may
    // surround it, so it is searched for.
    EXPECT_NE(hex(uart.takeWritten()).find("AA 01 00 04 00 04 41 01 "), std::string::npos);
    EXPECT_TRUE(capture.contains("SP:writeParameter: failed with timeout"));
    // 900 is the last request the owner saw; 800 did not reach it.
    EXPECT_EQ(observer->changes.values().back(), "1=900");

    // Failures answered at once: invalid id, empty value, unparsable number, no owner.
    for (const std::string& request :
         {bytes({0x00, 0x06, 0x01, 0x00, 0x00, '1'}), bytes({0x00, 0x06, 0x01, 0x00, 0x36}),
          bytes({0x00, 0x06, 0x01, 0x00, 0x01, 'x'}), bytes({0x00, 0x06, 0x01, 0x00, 0x37, '1'})}) {
        // Each answer carries status 1 at once and leaves nothing pending. That is why session 6
        // can be used four times in a row.
        EXPECT_EQ(sp(request), "AA 01 00 04 00 06 41 01 ") << hex(request);
    }
    EXPECT_TRUE(capture.contains("SP:writeParameter invalid Parameter ID: 0"));
    EXPECT_TRUE(capture.contains("SP:writeParameter: TQX_PRESSER_FOOT_IS_UP has empty value"));
}

TEST_F(KwlTest, SpScriptNamesAreCheckedAndAMissingScriptIsAnsweredWithFailure) {
    EXPECT_EQ(KWL::CKWL_SP::toScriptPath("test"), "test.xml");
    EXPECT_EQ(KWL::CKWL_SP::toScriptPath("test.xml"), "test.xml");
    // The part before the colon names the archive and the part after it the member, joined by a
    // bar.
    EXPECT_EQ(KWL::CKWL_SP::toScriptPath("vn:enter"), "vnscripts.zip|enter.xml");
    // The names come from the device, so path separators, parent folders, capitals in the prefix,
    // blanks, bars and empty halves are turned away before a file is opened.
    for (const char* refused : {"", "../x", "a/b", "a\\b", "VN:x", "a:b:c", ":x", "vn:", "a b", "x|y"}) {
        EXPECT_EQ(KWL::CKWL_SP::toScriptPath(refused), "") << refused;
    }
    connect();
    testsupport::TraceCapture capture;
    // Connecting starts the application script, whose archive does not exist in this test and
    // raises a box too. The checks count from here.
    const size_t boxes = observer->boxes.size();  // the application's own, without its archive
    // The name ends at the first zero byte, so the z after it is not part of it.
    EXPECT_EQ(sp(bytes({0x00, 0x09, 0x02, 't', 'e', 's', 't', 0x00, 'z'})), "AA 01 00 04 00 09 42 01 ");
    ASSERT_EQ(observer->boxes.size(), boxes + 1);
    EXPECT_EQ(observer->boxes.values().back(), "1 Failed to load script: test.xml");
    EXPECT_TRUE(capture.contains("Script: test.xml failed"));
    EXPECT_EQ(sp(bytes({0x00, 0x0A, 0x02, '.', '.', '/', 'x'})), "AA 01 00 04 00 0A 42 01 ");
    // A refused name is answered with failure but shows no message box, unlike a script that
    // cannot be loaded.
    EXPECT_EQ(observer->boxes.size(), boxes + 1);

    // A script that exists runs and is answered when it ends.
    writeScriptArchive("tsscripts.zip", "quick.xml",
                       "<root><CCmdComposite><Commands><Element v=\"CCmdTrace\"><Level>Info</Level><Text>quick</Text>"
                       "</Element></Commands></CCmdComposite></root>");
    // The answer is sent when the script ends. This one only writes a trace, so it is finished
    // when sp returns.
    EXPECT_EQ(sp(bytes({0x00, 0x0B, 0x02, 't', 's', ':', 'q', 'u', 'i', 'c', 'k'})), "AA 01 00 04 00 0B 42 00 ");
    EXPECT_TRUE(capture.contains("SP: execute script: tsscripts.zip|quick.xml"));
    EXPECT_TRUE(capture.contains("Script: tsscripts.zip|quick.xml finished successfully"));
}

TEST_F(KwlTest, ApplicationScriptsRunWhileConnectedAndRestartAfterAnAbort) {
    writeScriptArchive();
    testsupport::TraceCapture capture;
    appConnected("vn", true);
    // Posted before the first has been handled, so both arrive one after the other.
    appConnected("vn", true);  // the second start is ignored in started
    threads.drain();
    EXPECT_EQ(capture.count("Application: vn started"), 1);
    ASSERT_EQ(interpreter->getAppScripts().size(), 1u);
    EXPECT_STREQ(interpreter->getAppScripts()[0]->getState(), "started");

    appConnected("vn", false);
    threads.drain();
    EXPECT_TRUE(capture.contains("Application: vn terminated successfully"));
    // The entry stays in the list after the script ended, ready for the next connection of this
    // application.
    EXPECT_STREQ(interpreter->getAppScripts()[0]->getState(), "idle");

    // Connect, disconnect, connect during the abort: restarted with a fresh run.
    capture.clear();
    // Calling the handler directly keeps the three changes within one piece of work on the KWL
    // thread. The abort cannot finish in between, which is the situation this step needs.
    threads.runOn(kwl, [this] {
        for (bool connected : {true, false, true}) {
            KWLI::CMsgKWLAppConnected message("vn", connected);
            interpreter->onMsgKWLAppConnected(message);
        }
    });
    threads.drain();
    EXPECT_TRUE(capture.contains("Application: vn restarting pending"));
    // Both starts come after the clear: the first connection and the restart once the abort is
    // over.
    EXPECT_EQ(capture.count("Application: vn started"), 2);
    EXPECT_STREQ(interpreter->getAppScripts()[0]->getState(), "started");

    // An application never connected: nothing; a missing archive: a message box.
    appConnected("xy", false);
    appConnected("ab", true);
    threads.drain();
    EXPECT_EQ(observer->boxes.values(), std::vector<std::string>{"1 Failed to load script: abscripts.zip|enter.xml"});
    // The entries are "vn" and "ab". Disconnecting the unknown "xy" has added none.
    ASSERT_EQ(interpreter->getAppScripts().size(), 2u);
    // The failed load does not send the application back to idle; it waits there for the
    // disconnect.
    EXPECT_STREQ(interpreter->getAppScripts()[1]->getState(), "started");
    appConnected("ab", false);
    threads.drain();
    EXPECT_STREQ(interpreter->getAppScripts()[1]->getState(), "idle");
}

TEST_F(KwlTest, ApplicationNamesAreCheckedAndAtMostEightAreKept) {
    testsupport::TraceCapture capture;
    // An empty name, one of 17 letters, one with a blank and one with path characters. The name
    // becomes part of an archive name, so it is checked first.
    for (const std::string& bad : {std::string(), std::string(17, 'a'), std::string("v n"), std::string("../x")}) {
        appConnected(bad, true);
    }
    for (int i = 0; i < 100; ++i) {
        // app0 to app7 take the eight places and the later ones are refused, also with valid
        // names.
        appConnected("app" + std::to_string(i), true);
        threads.drain();
    }
    threads.drain();
    EXPECT_EQ(capture.count("Application name refused: "), 4);
    EXPECT_EQ(interpreter->getAppScripts().size(), KWL::CKWLInterpreter::kMaxApplications);
    // 100 names less the 8 kept leave 92 refusals, and the malformed names are counted by their
    // own trace.
    EXPECT_EQ(capture.count("Application refused, 8 are known: "), 92);
}

TEST_F(KwlTest, EnteringThreadRegulatorPublishesBothThreadSensorsAsInserted) {
    onObs([this] {
        for (int item : {34, 36}) observer->CMsgCCVConditionItemStateChangedSender::send(item, false, false);
    });
    observer->items.values();
    // The observer receives the two messages it has just sent as well, so the checks count from
    // here.
    const size_t before = observer->items.size();
    onObs([this] { observer->CMsgMACSystemModeChangedSender::send(SYMI::RM_SERVICE, 144); });
    // The mode next to the thread regulator must not publish anything.
    EXPECT_EQ(observer->items.size(), before);
    onObs([this] { observer->CMsgMACSystemModeChangedSender::send(SYMI::RM_SERVICE, 145); });
    const std::vector<std::string> items = observer->items.values();
    ASSERT_EQ(items.size(), before + 2);
    // Item 36 is published before item 34, and the checks fix this order.
    EXPECT_EQ(items[before], "36=1");
    EXPECT_EQ(items[before + 1], "34=1");
}

TEST_F(KwlTest, TheManagerStartsTheLinkExceptInServiceAndProductionTestAndPowersTheDevice) {
    Confirmations confirmations;
    // The supply point is optional: without it the manager still has to come up and run the link.
    for (bool withSupply : {false, true}) {
        // Declared before the manager and local to the pass, so it outlives the manager's use of
        // it.
        testsupport::FakeDigitalOutput supply;
        if (withSupply) IOPI::IIOPointMGR::getInstance()->registerIOPoint("doMollvaneUsbSupplyOn", &supply);
        KWL::CKWLMGR manager;
        manager.setThread(kwl);
        testsupport::TraceCapture capture;
        const auto run = [&](testsupport::FunctionRef fn) {
            threads.runOn(kwl, fn);
            threads.drain();
        };
        // Each call hands out one token, which counts towards the total at the end.
        const auto enter = [&](int32_t runMode) {
            run([&] {
                manager.doEnterRunMode(runMode, 0,
                                       SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations)));
                manager.doStart();
            });
        };
        // The order matters: the link and the controller are made first, then the points are
        // looked up, and initialising switches the supply on.
        run([&] {
            manager.doCreateSubSystem();
            EXPECT_TRUE(manager.doResolveRelations());
            EXPECT_TRUE(manager.doReadConfiguration());
            manager.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations)));
        });
        EXPECT_EQ(manager.getUsbSupply() != nullptr, withSupply);
        // Without registration the output is not touched and keeps its 0.
        EXPECT_EQ(supply.value, withSupply ? 1u : 0u);
        EXPECT_STREQ(manager.getController()->getState(), "initialized");
        // Initialising does not start the link; entering a run mode does.
        EXPECT_STREQ(manager.getLink()->getState(), "stopped");

        enter(SYMI::RM_SEWING);
        EXPECT_STREQ(manager.getLink()->getState(), "wait");
        for (int32_t stopping : {SYMI::RM_SERVICE, SYMI::RM_PRODUCTION_TEST}) {
            // Clearing ensures that the stop and the disconnect found below belong to this round.
            capture.clear();
            enter(stopping);
            EXPECT_TRUE(capture.contains("CKWLUart is stopped!"));
            EXPECT_STREQ(manager.getLink()->getState(), "stopped");
            enter(SYMI::RM_EMBROIDERY);
            EXPECT_STREQ(manager.getLink()->getState(), "wait");
            // Starting again announces the disconnected state anew, so listeners begin from a
            // known point.
            EXPECT_TRUE(capture.contains("State Disconnected"));
        }
        run([&] {
            manager.doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations)));
            manager.doTerminate();
        });
        // Terminating destroys the link, on the thread it worked on.
        EXPECT_EQ(manager.getLink(), nullptr);
        manager.setThread(nullptr);
        // The output is gone at the end of this pass, so its registration must not remain.
        if (withSupply) IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("doMollvaneUsbSupplyOn");
    }
    EXPECT_EQ(confirmations.failed, 0);
    // Seven tokens in each pass: one for initialising, five for entering run modes and one for
    // preparing to terminate. Sewing is entered once, and each stopping mode is followed by
    // embroidery.
    EXPECT_EQ(confirmations.done, 2 * 7);
}

}  // namespace

}  // namespace kwl_tests
