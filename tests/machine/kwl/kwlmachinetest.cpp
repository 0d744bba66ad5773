// The add-on device link in the emulated machine (data/AppData): the manager
// finds "uartPS2" and the USB supply, pings the line with nothing plugged in,
// connects when a scripted device is plugged into the point, runs the device's
// application script and disconnects when the device is unplugged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "kwl/ckwlmgr.h"
#include "kwl/ckwluart.h"
#include "kwl/kwltrace.h"
#include "kwli/cmsgkwlappconnected.h"
#include "kwli/cmsgkwlpackage.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pfe/cexpression.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cunattacheduartoutputpoint.h"
#include "pla/czipfilehandler.h"
#include "scripteduart.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/erunmodes.h"
#include "symi/imanagercb.h"

namespace kwl_tests {

namespace {

using kwltest::bytes;
using kwltest::hex;
using kwltest::kPing;

// The add-on device plugged into the point: it answers each ping with an
// identification request, delivered in the pieces the link reads.
class Device : public PFE::CUnattachedUartOutputPoint::IPeer {
public:
    explicit Device(PFE::CUnattachedUartOutputPoint& point) : point_(point) {}
    // Logs whatever the link writes but answers pings alone, so identification packages and
    // scripts get no reply.
    void onWritten(const std::string& data) override {
        written.add(hex(data));
        if (data != kPing) return;
        // The pieces are the start byte, the other three header bytes with a length of 1, and the
        // payload byte. Together they form AA 00 00 01 00.
        for (const std::string& piece : {bytes({0xAA}), bytes({0x00, 0x00, 0x01}), bytes({0x00})}) {
            point_.deliver(piece.data(), static_cast<int32_t>(piece.size()));
        }
    }
    msgitest::Log<std::string> written;

private:
    PFE::CUnattachedUartOutputPoint& point_;
};

class Connections : public KWLI::CMsgKWLAppConnected::CMsgKWLAppConnectedReceiver {
public:
    void onMsgKWLAppConnected(const KWLI::CMsgKWLAppConnected& m) override {
        log.add(m.getApp() + (m.getConnected() ? "=1" : "=0"));
    }
    msgitest::Log<std::string> log;
};

class Tokens : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    // Failures are counted because the test ends by requiring none; successful confirmations need
    // no record.
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

class KwlMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        CMDI::registerCreators();
        ::mkdir(folder.file("AppData").c_str(), 0755);
        // The factory gets a program folder beside AppData, which is where the archive written
        // next is looked up.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder.file("prog")));
        // The device's archive as the build assembles it.
        kwltest::writeZip(folder.file("AppData/vnscripts.zip"),
                          {{"enter.xml", kwltest::readFile(std::string(TQX_VNSCRIPTS_SOURCE) + "/enter.xml")}});
        // Installed before the machine description is loaded, because the test later finds the
        // points of that description through this manager.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe = threads.thread("PFE", 15);
        kwl = threads.thread("KWL", 13);
        const std::string text = kwltest::readFile(std::string(TQX_APPDATA_SOURCE) + "/EmulatedMachine1.xml");
        ASSERT_FALSE(text.empty());
        // The expressions and the receiver are made on the PFE thread, and TearDown destroys them
        // there too.
        threads.runOn(pfe, [&] {
            space = std::make_unique<PFE::CExpressionNamespace>();
            space->loadText(text, "EmulatedMachine1.xml");
            space->resolve();
            connections = std::make_unique<Connections>();
        });
        manager.setThread(kwl);
    }
    void TearDown() override {
        threads.drain();
        // The manager terminates on its own thread, while the points it uses still exist and
        // before that thread is taken from it.
        run([&] { manager.doTerminate(); });
        manager.setThread(nullptr);
        threads.runOn(pfe, [&] {
            connections.reset();
            space.reset();
        });
        threads.drain();
        IOPI::IIOPointMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }
    void run(testsupport::FunctionRef fn) {
        threads.runOn(kwl, fn);
        threads.drain();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&tokens)); }
    // Entering the mode and starting run in one call on the KWL thread, and the messages they
    // cause are drained afterwards.
    void enter(int32_t runMode) {
        run([&] {
            manager.doEnterRunMode(runMode, 0, token());
            manager.doStart();
        });
    }
    void advanceMs(uint32_t ms) {
        // A tick is 10 ms and the division rounds down, so 25 ms would give two ticks. Messages
        // are not drained here; callers do that where they need it.
        for (uint32_t i = 0; i < ms / 10; ++i) threads.advance(1);
    }

    testsupport::TempDir folder;
    msgitest::Threads threads;
    PLA::CZIPFileHandler zip;
    OMThread* pfe = nullptr;
    OMThread* kwl = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> space;
    std::unique_ptr<Connections> connections;
    Tokens tokens;
    KWL::CKWLMGR manager;
};

TEST_F(KwlMachineTest, TheLinkPingsTheEmptyLineConnectsAPluggedDeviceAndDisconnectsWhenItIsUnplugged) {
    // The checks below look for info-level traces, so both sources are opened for the test and
    // reset at its end.
    KWL::trace.source().setThreshold(TCSI::TL_INFO);
    KWLI::CMsgKWLPackage::channel().getTraceSource().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    run([&] {
        manager.doCreateSubSystem();
        manager.doResolveRelations();
        manager.doInitialize(token());
    });
    EXPECT_FALSE(capture.contains("Failed to find IOPoint"));
    ASSERT_NE(manager.getUsbSupply(), nullptr);
    // Initialising the manager has switched on the supply of the device.
    EXPECT_EQ(space->getExpressions().at("doMollvaneUsbSupplyOn")->getLastValue(), 1.0);

    // Nothing plugged in: pings, no answer, disconnected.
    enter(SYMI::RM_SEWING);
    advanceMs(3000);
    // An unanswered ping costs 777 ms of waiting and 200 ms for the answer. Pings thus fall near
    // 777, 1754 and 2731 ms, three within the 3000 ms.
    EXPECT_GE(capture.count("UART: sendPing"), 3);
    EXPECT_FALSE(capture.contains("State Connected"));
    EXPECT_EQ(connections->log.values(), std::vector<std::string>{"vn=0"});

    // Plugged in: connected, identified, the application script runs.
    auto* point =
        dynamic_cast<PFE::CUnattachedUartOutputPoint*>(IOPI::IIOPointMGR::getInstance()->getIOPoint("uartPS2"));
    ASSERT_NE(point, nullptr);
    Device device(*point);
    point->setPeer(&device);
    // A waiting cycle without answer takes about 977 ms, so one second is enough for a ping to
    // reach the device.
    advanceMs(1000);
    threads.drain();
    EXPECT_TRUE(capture.contains("State Connected"));
    EXPECT_EQ(connections->log.values(), (std::vector<std::string>{"vn=0", "vn=1"}));
    // On the bus the package has the extended header: flag 0x20 in the second byte, source 0 and
    // destination 1.
    EXPECT_TRUE(capture.contains(": AA 20 00 09 00 00 00 01 08 43 4F 52 56 41 4E 45 00 "));
    EXPECT_TRUE(capture.contains("Application: vn started"));
    const std::vector<std::string> written = device.written.values();
    // The device receives the same payload in the short form, without the four address bytes.
    EXPECT_NE(std::find(written.begin(), written.end(), "AA 00 00 09 08 43 4F 52 56 41 4E 45 00 "), written.end());
    advanceMs(5000);  // kept alive by its answers
    // Without answers the link would have dropped within these five seconds.
    EXPECT_STREQ(manager.getLink()->getState(), "ping");

    // Unplugged: disconnected 3.5 s after the last answer.
    point->setPeer(nullptr);
    // Forgets the traces written so far, so that the loop waits for a new disconnect.
    capture.clear();
    int elapsed = 0;
    while (!capture.contains("State Disconnected") && elapsed < 5000) {
        advanceMs(100);
        threads.drain();
        elapsed += 100;
    }
    // The last answer may be up to a second old when the device is unplugged, so of the 3500 ms at
    // least 2500 remain. The upper bound adds one polling step of 100 ms.
    EXPECT_GE(elapsed, 2500);
    EXPECT_LE(elapsed, 3600);
    // The disconnect is announced once, and it also ends the application script.
    EXPECT_EQ(connections->log.values(), (std::vector<std::string>{"vn=0", "vn=1", "vn=0"}));
    EXPECT_TRUE(capture.contains("Application: vn terminated successfully"));

    // Service stops the link.
    enter(SYMI::RM_SERVICE);
    EXPECT_TRUE(capture.contains("CKWLUart is stopped!"));
    EXPECT_EQ(tokens.failed, 0);
    KWL::trace.source().resetThreshold();
    KWLI::CMsgKWLPackage::channel().getTraceSource().resetThreshold();
}

}  // namespace

}  // namespace kwl_tests
