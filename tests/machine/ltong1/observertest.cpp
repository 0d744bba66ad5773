// The lower-thread observer and its thread-break detection on a working thread
// "LTO": run modes, monitoring, stitches at the trigger window with the bobbin
// counter, the condition items and parameters they publish, the service poll,
// and the authored configuration.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "asli/cmsgaslsetstitchlength.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "hsci/cmsghschookposition.h"
#include "iopi/cmsgiopbobbinrecognition.h"
#include "iopi/idigitaloutput.h"
#include "iopmgr/ciopointmgr.h"
#include "ltong1/clowerthreadobserver.h"
#include "ltong1/clowerthreadobservermgr.h"
#include "ltong1/cthreadbreakdetection.h"
#include "ltong1/ithreadbreakdetector.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "nbci/cmsgnbcstatechanged.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "support/fakedigitalinput.h"
#include "support/fakeiopoints.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/erunmodes.h"
#include "symi/imanagercb.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace ltong1_tests {

using namespace LTONG1;
using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;
using Lines = std::vector<std::string>;

namespace {

class Freeze : public IOPI::IDigitalOutput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t value) override {
        std::lock_guard<std::mutex> guard(mutex);
        writes.push_back(value);
        return true;
    }
    std::mutex mutex;
    std::vector<uint32_t> writes;
};

// Records what the detection hands over and answers from a list.
class Recorder : public IThreadBreakDetector {
public:
    struct Call {
        int32_t increments;
        float x;
        float y;
        bool ignoring;
        bool declutched = false;
    };
    void reset() override { ++resets; }
    bool detect(int32_t increments, float x, float y, bool declutched, bool ignoring) override {
        calls.push_back({increments, x, y, ignoring, declutched});
        return answer;
    }
    void describeAttributes(SERI::ISerContext&) override {}
    std::vector<Call> calls;
    bool answer = false;
    int resets = 0;
};

class ManagerCB : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// The rest of the machine, on its own thread: sends and logs.
class Peer : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
             public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
             public msgitest::Log<std::string> {
public:
    Peer() {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(328, true);
        for (int32_t id : {80, 143, 144, 419})
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(id, true);
    }
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& m) override {
        add("item " + std::to_string(m.getConditionItem()) + (m.getFulFilled() ? " ok" : " violated"));
    }
    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& m) override {
        add("violated " + std::to_string(m.getConditionItem()));
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        add("request " + std::to_string(m.getParameter()->getId()) + "=" + text(*m.getParameter()));
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        add("param " + std::to_string(m.getParameter()->getId()) + "=" + text(*m.getParameter()));
    }
    static std::string text(const CParameter& p) {
        const CVariant* v = p.getValue(CParameter::TEMP, true);
        if (v == nullptr || v->isNull()) return "null";
        return v->asBool() ? "true" : "false";
    }

    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender window;
    UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender drive;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender request;
    ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender stitchLength;
    IOPI::CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedSender bobbin;
    CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender cancel;
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender item;
};

class LowerThread : public testing::Test {
protected:
    void SetUp() override {
        // The parameter channel keeps the last published parameters.
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        points_ = new IOPMgr::CIOPointMGR();
        points_->registerIOPoint("diLtoAbSignal", &signal_);
        points_->registerIOPoint("diLtoAbCounter", &counter_);
        IOPI::IIOPointMGR::setInstance(points_);
        lto = threads.thread("LTO", 15);
        other = threads.thread("Other", 25);
        threads.runOn(other, [this] { peer = std::make_unique<Peer>(); });
    }
    void TearDown() override {
        if (observer_) {
            ManagerCB cb;
            threads.runOn(lto, [&] { observer_->deInit(token(cb)); });
            threads.drain();
            EXPECT_EQ(observer_->getState(), CLowerThreadObserver::Deinitialized);
            EXPECT_EQ(observer_->getDetection().getState(), CThreadBreakDetection::Deinitialized);
            EXPECT_EQ(cb.done, 1);
            threads.runOn(lto, [&] { observer_.reset(); });
        }
        threads.drain();
        threads.runOn(other, [this] { peer.reset(); });
        threads.drain();
        IOPI::IIOPointMGR::deleteInstance();
    }

    static SYMI::CConfirmationTokenPtr token(ManagerCB& cb) {
        return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&cb));
    }
    void onPeer(const std::function<void(Peer&)>& fn) {
        threads.runOn(other, [&] { fn(*peer); });
        threads.drain();
    }
    void onObserver(const std::function<void(CLowerThreadObserver&)>& fn) {
        threads.runOn(lto, [&] { fn(*observer_); });
        threads.drain();
    }
    void publish(int32_t id, CVariant* value) {
        onPeer([&](Peer& p) {
            p.parameter.send(CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), value)));
        });
    }
    // An initialised and started observer with the detectors; the
    // configuration text, when given, is read first.
    CLowerThreadObserver& make(std::vector<IThreadBreakDetector*> detectors, const std::string& configuration = "") {
        threads.runOn(lto, [&] {
            observer_ = std::make_unique<CLowerThreadObserver>(lto);
            if (!configuration.empty()) testsupport::loadText(configuration, *observer_);
            observer_->getDetection().setIgnoreStitches(3, 10, 5);
            for (IThreadBreakDetector* d : detectors) observer_->getDetection().addDetector(d);
        });
        ManagerCB cb;
        threads.runOn(lto, [&] { observer_->initialize(token(cb)); });
        threads.drain();
        EXPECT_EQ(cb.failed, 0);
        onObserver([](CLowerThreadObserver& o) { o.start(); });
        return *observer_;
    }
    void enterSewing() {
        ManagerCB cb;
        onObserver([&](CLowerThreadObserver& o) { o.enterOperationalSewing(token(cb)); });
    }
    // Sewing with monitoring on and the drive running.
    void sewing() {
        publish(89, new CVariant(true));
        enterSewing();
        onPeer([](Peer& p) { p.drive.send(1); });
        ASSERT_EQ(observer_->getState(), CLowerThreadObserver::MotorRunning);
        peer->take();
    }
    // One stitch: the bobbin turns by n, then the shaft enters the window.
    void stitch(int32_t n) {
        counter_.turn(n);
        onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, true, 1, 0); });
    }
    bool tiedOnFalsePublished() {
        for (const std::string& line : peer->take()) {
            if (line == "param 419=false") return true;
        }
        return false;
    }

    msgitest::Threads threads;
    OMThread* lto = nullptr;
    OMThread* other = nullptr;
    std::unique_ptr<Peer> peer;
    testsupport::FakeCounter counter_{255};
    testsupport::FakeDigitalInput signal_;
    IOPMgr::CIOPointMGR* points_ = nullptr;
    std::unique_ptr<CLowerThreadObserver> observer_;
};

}  // namespace

TEST_F(LowerThread, SewingEntryPassesDeactivatedAndFollowsTheMonitorParameter) {
    CLowerThreadObserver& observer = make({new Recorder});
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Locked);
    EXPECT_EQ(observer.getDetection().getState(), CThreadBreakDetection::Observing);
    peer->take();
    publish(89, new CVariant(false));
    enterSewing();
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Deactivated);
    publish(89, new CVariant(true));
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::MotorStopped);
    onPeer([](Peer& p) { p.drive.send(1); });
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::MotorRunning);
    // Off while the drive runs: the window is left and the items announced fulfilled.
    onPeer([](Peer& p) { p.item.send(36, false, false); });
    peer->take();
    publish(89, new CVariant(false));
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Deactivated);
    EXPECT_EQ(peer->take(), (Lines{"item 36 ok"}));  // 37 was fulfilled already: not repeated
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CThreadBreakDetection::kWindowName), 0u);
    // Sewing to embroidery stays operational and only changes the ignore count.
    ManagerCB cb;
    onObserver([&](CLowerThreadObserver& o) { o.enterOperationalEmbroidery(token(cb)); });
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Deactivated);
    EXPECT_EQ(observer.getDetection().getActiveIgnoreCount(), 10u);
    EXPECT_EQ(cb.done, 1);
}

TEST_F(LowerThread, StitchesAreIgnoredAfterEachStartAndARunOutIsPublished) {
    auto* recorder = new Recorder;
    recorder->answer = true;
    make({recorder});
    sewing();
    testsupport::TraceCapture capture;
    for (int i = 0; i < 3; ++i) stitch(4);
    EXPECT_FALSE(tiedOnFalsePublished());
    ASSERT_EQ(recorder->calls.size(), 3u);
    EXPECT_TRUE(recorder->calls[0].ignoring && recorder->calls[2].ignoring);
    EXPECT_EQ(recorder->calls[0].increments, 4);
    stitch(4);
    EXPECT_FALSE(recorder->calls[3].ignoring);
    EXPECT_TRUE(capture.contains("Thread run  out!"));
    // The run-out: TQX_TIED_ON false, the thread no longer inserted.
    EXPECT_EQ(peer->take(), (Lines{"param 419=false", "item 36 violated"}));
    // A stop and a new start ignore three stitches again.
    onPeer([](Peer& p) { p.drive.send(0); });
    onPeer([](Peer& p) { p.drive.send(1); });
    stitch(4);
    EXPECT_TRUE(recorder->calls.back().ignoring);
    EXPECT_EQ(observer_->getDetection().getStitchCount(), 1u);
    // A backward window pass or leaving the window is no stitch.
    onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, true, -1, 0); });
    onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, false, 1, 0); });
    EXPECT_EQ(recorder->calls.size(), 5u);
}

TEST_F(LowerThread, ABobbinTurningBackwardsForTenStitchesIsThreadedWrongly) {
    auto* recorder = new Recorder;
    make({recorder});
    sewing();
    for (int i = 0; i < 9; ++i) stitch(-3);
    EXPECT_EQ(peer->take(), Lines{});
    EXPECT_EQ(recorder->calls[8].increments, -3);
    stitch(-3);
    EXPECT_EQ(peer->take(), (Lines{"item 39 violated", "item 37 violated"}));
    EXPECT_EQ(recorder->calls[9].increments, 3);  // counted forward from the tenth on
    stitch(-3);
    EXPECT_EQ(peer->take(), Lines{});  // past 10: nothing more
    EXPECT_EQ(observer_->getDetection().getReverseCount(), 11);
    // A new hook position resets: count 0, items fulfilled again.
    onObserver([](CLowerThreadObserver& o) { o.takeHookPosition(7); });
    EXPECT_EQ(observer_->getDetection().getReverseCount(), 0);
    EXPECT_EQ(peer->take(), (Lines{"item 39 ok", "item 37 ok"}));
    EXPECT_EQ(recorder->resets, 2);                                      // the start and the reset
    onObserver([](CLowerThreadObserver& o) { o.takeHookPosition(7); });  // the same position: no reset
    EXPECT_EQ(recorder->resets, 2);
    // A forward bobbin reaches -10: only "not inserted".
    for (int i = 0; i < 10; ++i) stitch(2);
    EXPECT_EQ(peer->take(), (Lines{"item 37 violated"}));
}

TEST_F(LowerThread, TheCounterWrapsTheShortWayRound) {
    auto* recorder = new Recorder;
    make({recorder});
    sewing();
    counter_.value = 250;
    stitch(0);    // from where the start left it
    stitch(10);   // 250 -> 4
    stitch(-10);  // 4 -> 250
    ASSERT_EQ(recorder->calls.size(), 3u);
    EXPECT_EQ(recorder->calls[1].increments, 10);
    EXPECT_EQ(recorder->calls[2].increments, -10);
}

TEST_F(LowerThread, TheBytePairIsLatchedAndWraps) {
    testsupport::FakeCounter low(255);
    testsupport::FakeCounter high(255);
    Freeze freeze;
    points_->registerIOPoint("diUFUABCountFPGA0", &low);
    points_->registerIOPoint("diUFUABCountFPGA1", &high);
    points_->registerIOPoint("doUFUABCountFPGAFreeze", &freeze);
    auto* recorder = new Recorder;
    make({recorder});
    sewing();
    auto set = [&](uint32_t count) {
        low.value = count & 0xFF;
        high.value = count >> 8;
    };
    set(65530);
    onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, true, 1, 0); });
    set(4);
    onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, true, 1, 0); });
    set(65530);
    onPeer([](Peer& p) { p.window.send(CThreadBreakDetection::kWindowName, true, 1, 0); });
    ASSERT_EQ(recorder->calls.size(), 3u);
    EXPECT_EQ(recorder->calls[1].increments, 10);
    EXPECT_EQ(recorder->calls[2].increments, -10);
    std::lock_guard<std::mutex> guard(freeze.mutex);
    ASSERT_GE(freeze.writes.size(), 2u);
    EXPECT_EQ(freeze.writes[freeze.writes.size() - 2], 1u);
    EXPECT_EQ(freeze.writes.back(), 0u);
}

TEST_F(LowerThread, MovementComesFromTheStitchLengthTheNeedleAndTheHoop) {
    auto* recorder = new Recorder;
    make({recorder});
    sewing();
    onPeer([](Peer& p) { p.stitchLength.send(2500); });  // whole millimetres: 2
    stitch(4);
    EXPECT_FLOAT_EQ(recorder->calls.back().y, 2.0f);
    onObserver([](CLowerThreadObserver& o) { o.getDetection().takeNeedlePositionMm(1.5f); });
    stitch(4);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 1.5f);
    // Below 0.05 of tension the needle's movement does not count.
    publish(300, new CVariant(0.04f));
    onObserver([](CLowerThreadObserver& o) { o.getDetection().takeNeedlePositionMm(3.0f); });
    stitch(4);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 0.0f);
    publish(300, new CVariant(4.0f));
    // The hoop's movement only while it stands.
    onObserver([](CLowerThreadObserver& o) {
        o.getDetection().takeHoopStatus(0, 0, 0);
        o.getDetection().takeHoopStatus(1, 500, 500);
        o.getDetection().takeHoopStatus(0, -30, 0);
    });
    stitch(4);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 3.0f);
    EXPECT_FLOAT_EQ(recorder->calls.back().y, 2.0f);
}

TEST_F(LowerThread, TheAxesTheHoopTheClutchAndTheHookReachTheDetectionAsMessages) {
    auto* recorder = new Recorder;
    make({recorder});
    sewing();
    const NPXI::NPXMapping needle{-90, 90, -4.5f, 4.5f, 0, 0.0f};
    onPeer([&](Peer&) {
        NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender npx;
        npx.send(20, needle);            // 1.0 mm
        npx.send(40, needle);            // 2.0 mm: 1.0 mm of movement
        npx.send(std::nullopt, needle);  // no position: no movement
        FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender ffy;
        ffy.send(50, std::nullopt, NPXI::NPXMapping{-100, 100, -5.0f, 5.0f, 0, 0.0f});  // no mm: kept
        ffy.send(50, 2.5, NPXI::NPXMapping{-100, 100, -5.0f, 5.0f, 0, 0.0f});
        NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender nbc;
        nbc.send(false);
    });
    stitch(4);
    ASSERT_FALSE(recorder->calls.empty());
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 1.0f);
    EXPECT_FLOAT_EQ(recorder->calls.back().y, 2.5f);
    EXPECT_TRUE(recorder->calls.back().declutched);
    onPeer([&](Peer&) {
        NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender nbc;
        nbc.send(true);
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
        hoop.send(1, 0, 0, 0, true, true);
        hoop.send(1, 0, -20, 10, true, true);  // standing: 2.0 mm in X, -1.0 mm in Y
    });
    stitch(4);
    EXPECT_FALSE(recorder->calls.back().declutched);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 2.0f);
    EXPECT_FLOAT_EQ(recorder->calls.back().y, 1.5f);  // the hoop's -1.0 and the feed's 2.5
    // A hook position other than the last one resets the detection.
    const int resets = recorder->resets;
    onPeer([](Peer&) {
        HSCI::CMsgHSCHookPosition::CMsgHSCHookPositionSender hook;
        hook.send(11);
    });
    EXPECT_EQ(recorder->resets, resets + 1);
}

TEST_F(LowerThread, ThreadlessStitchingPublishesTheRunOutWithoutItsTrace) {
    auto* recorder = new Recorder;
    recorder->answer = true;
    make({recorder});
    sewing();
    for (int i = 0; i < 3; ++i) stitch(4);
    publish(440, new CVariant(true));
    EXPECT_EQ(peer->take(), Lines{});  // 36 and 37 announced fulfilled: unchanged, so withheld
    testsupport::TraceCapture capture;
    stitch(4);
    EXPECT_TRUE(tiedOnFalsePublished());
    EXPECT_FALSE(capture.contains("Thread run  out!"));
    // A request to switch it on does not reset; one to switch it off does.
    const int resets = recorder->resets;
    onPeer([](Peer& p) { p.request.sendBool(440, true); });
    EXPECT_EQ(recorder->resets, resets);
    onPeer([](Peer& p) { p.request.sendBool(440, false); });
    EXPECT_EQ(recorder->resets, resets + 1);
    EXPECT_EQ(observer_->getDetection().getStitchCount(), 0u);
}

TEST_F(LowerThread, WithoutDetectorsTheDetectionRunsAndTracesOnce) {
    testsupport::TraceCapture capture;
    make({});
    EXPECT_EQ(capture.count("no thread-break detector configured"), 1);
    sewing();
    for (int i = 0; i < 20; ++i) stitch(0);
    EXPECT_FALSE(tiedOnFalsePublished());
}

TEST_F(LowerThread, ServicePollsTheSensorSignal) {
    CLowerThreadObserver& observer = make({new Recorder});
    ManagerCB cb;
    onObserver([&](CLowerThreadObserver& o) { o.enterService(token(cb)); });
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Idle);
    EXPECT_EQ(signal_.starts, 1);
    signal_.value = 5;
    peer->take();
    onObserver([](CLowerThreadObserver& o) { o.start(); });
    EXPECT_EQ(observer.getState(), CLowerThreadObserver::Polling);
    threads.advance(1);
    threads.drain();
    // One message per bit, in id order: C (80), A (143), B (144).
    EXPECT_EQ(peer->take(), (Lines{"param 80=true", "param 143=true", "param 144=false"}));
    threads.advance(3);
    threads.drain();
    EXPECT_EQ(peer->take(), Lines{});  // unchanged: nothing
    // Leaving and entering again publishes the unchanged signal at the first poll.
    onObserver([&](CLowerThreadObserver& o) { o.enterLocked(token(cb)); });
    EXPECT_EQ(signal_.stops, 1);
    onObserver([&](CLowerThreadObserver& o) { o.enterService(token(cb)); });
    onObserver([](CLowerThreadObserver& o) { o.start(); });
    threads.advance(1);
    threads.drain();
    EXPECT_EQ(peer->take().size(), 3u);
}

TEST_F(LowerThread, BobbinRecognitionAndItemsOfTheUser) {
    make({new Recorder});
    peer->take();
    onPeer([](Peer& p) { p.bobbin.send(false); });  // no bobbin parameter yet: nothing
    EXPECT_EQ(peer->take(), Lines{});
    publish(328, new CVariant(true));
    onPeer([](Peer& p) { p.bobbin.send(false); });
    EXPECT_EQ(peer->take(), (Lines{"item 30 violated", "violated 30", "request 328=false"}));
    publish(440, new CVariant(true));
    peer->take();
    onPeer([](Peer& p) { p.bobbin.send(false); });
    EXPECT_EQ(peer->take(), (Lines{"request 328=false"}));  // threadless: no violation
    // A cancelled check of item 36 or 37 announces it fulfilled.
    onPeer([](Peer& p) { p.item.send(37, false, false); });
    peer->take();
    onPeer([](Peer& p) { p.cancel.send(37); });
    EXPECT_EQ(peer->take(), (Lines{"item 37 ok"}));
}

TEST_F(LowerThread, PostCalibrateNeedsTheBobbinParameter) {
    make({new Recorder});
    peer->take();
    ManagerCB failing;
    onObserver([&](CLowerThreadObserver& o) { o.postCalibrate(token(failing)); });
    EXPECT_EQ(failing.failed, 1);
    publish(328, new CVariant(false));
    ManagerCB passing;
    onObserver([&](CLowerThreadObserver& o) { o.postCalibrate(token(passing)); });
    EXPECT_EQ(passing.done, 1);
    EXPECT_EQ(peer->take(), (Lines{"item 30 violated"}));
    EXPECT_EQ(CCVI::CMsgCCVConditionItemStateChanged::getReportAllowance(40), 1);
}

TEST_F(LowerThread, TheManagerFollowsTheRunModes) {
    LTONG1::CLowerThreadObserverMGR manager;
    const LTOI::ILowerThreadObserverMGR& published = manager;
    EXPECT_EQ(published.getLowerThreadObserver(), nullptr);
    manager.setThread(lto);
    threads.runOn(lto, [&] { manager.doCreateSubSystem(); });
    ASSERT_NE(manager.getObserver(), nullptr);
    EXPECT_EQ(published.getLowerThreadObserver(), static_cast<LTOI::ILowerThreadObserver*>(manager.getObserver()));
    ManagerCB cb;
    threads.runOn(lto, [&] { manager.doInitialize(token(cb)); });
    threads.drain();
    CLowerThreadObserver& observer = *manager.getObserver();
    struct Case {
        int32_t runMode;
        int32_t subMode;
        CLowerThreadObserver::EState state;
        uint32_t ignoreCount;
    };
    // The stored detection has no ignore counts here: all 0 but in the table's order.
    threads.runOn(lto, [&] { observer.getDetection().setIgnoreStitches(3, 10, 5); });
    const Case cases[] = {
        {SYMI::RM_SEWING, 0, CLowerThreadObserver::Deactivated, 3},
        {SYMI::RM_SERVICE, 91, CLowerThreadObserver::Locked, 3},
        {SYMI::RM_PRODUCTION_TEST, 132, CLowerThreadObserver::Deactivated, 10},
        {SYMI::RM_SERVICE, 47, CLowerThreadObserver::Idle, 10},
        {SYMI::RM_SETUP, 0, CLowerThreadObserver::Deactivated, 5},
        {SYMI::RM_SERGER, 0, CLowerThreadObserver::Locked, 5},
        {SYMI::RM_STITCH_REGULATOR, 0, CLowerThreadObserver::Deactivated, 5},
        {SYMI::RM_PRODUCTION_TEST, 47, CLowerThreadObserver::Idle, 5},
        {SYMI::RM_UI_CALIBRATION, 0, CLowerThreadObserver::Locked, 5},
    };
    for (const Case& c : cases) {
        ManagerCB mode;
        threads.runOn(lto, [&] { manager.doEnterRunMode(c.runMode, c.subMode, token(mode)); });
        threads.drain();
        EXPECT_EQ(observer.getState(), c.state) << c.runMode << "/" << c.subMode;
        EXPECT_EQ(observer.getDetection().getActiveIgnoreCount(), c.ignoreCount) << c.runMode << "/" << c.subMode;
        EXPECT_EQ(mode.done, 1);
    }
    ManagerCB end;
    threads.runOn(lto, [&] { manager.doPrepareTerminate(token(end)); });
    threads.drain();
    EXPECT_EQ(end.done, 1);
    threads.runOn(lto, [&] { manager.doTerminate(); });
    manager.setThread(nullptr);
}

TEST_F(LowerThread, TheAuthoredConfigurationSewsWithoutFalseAlarmAndFindsARunOut) {
    const std::string text = testsupport::authoredText("LowerThreadObserver1.xml");
    ASSERT_FALSE(text.empty());
    CLowerThreadObserver& observer = make({}, text);
    EXPECT_EQ(observer.getServicePollingRate(), 200u);
    const auto& detectors = observer.getDetection().getDetectors();
    ASSERT_EQ(detectors.size(), 2u);
    EXPECT_STREQ(detectors[0]->getClassName(), "SimpleThreadBreakDetector");
    EXPECT_STREQ(detectors[1]->getClassName(), "VantorsThreadBreakDetector");
    sewing();
    EXPECT_EQ(observer.getDetection().getActiveIgnoreCount(), 3u);  // set by make(); the file's sewing count is 3 too
    onPeer([](Peer& p) { p.stitchLength.send(2500); });
    // The emulated bobbin: 2 counts per stitch with the feed at rest, 4 for a 2.5 mm stitch.
    for (int i = 0; i < 200; ++i) stitch(i < 100 ? 2 : 4);
    EXPECT_FALSE(tiedOnFalsePublished());
    testsupport::TraceCapture capture;
    int found = 0;
    for (int i = 1; i <= 15 && found == 0; ++i) {
        stitch(0);
        if (tiedOnFalsePublished()) found = i;
    }
    EXPECT_GT(found, 0);
    EXPECT_LE(found, 8);
    EXPECT_TRUE(capture.contains("Thread run  out!"));
}

TEST_F(LowerThread, AnUnknownDetectorClassIsSkipped) {
    const std::string text =
        "<root><LowerThreadObserver ID=\"1\" VERSION=\"0\"><ServicePollingRate>50 </ServicePollingRate>"
        "<ThreadBreakDetection v=\"ThreadBreakDetection\"><SewingIgnoreStitches>1 </SewingIgnoreStitches>"
        "<EmbroideryIgnoreStitches>2 </EmbroideryIgnoreStitches><DqpIgnoreStitches>3 </DqpIgnoreStitches>"
        "<ThreadBreakDetectors>"
        "<Element v=\"HolpensThreadBreakDetector\"><AveragersOffset>0 </AveragersOffset>"
        "<MaxBobbinStoppedStitches>4 </MaxBobbinStoppedStitches></Element>"
        "<Element v=\"MagicThreadBreakDetector\"><Anything>1 </Anything></Element>"
        "<Element v=\"QuenmarksThreadBreakDetector\"><Factor>1.0 </Factor><Exponent>1.0 </Exponent></Element>"
        "</ThreadBreakDetectors></ThreadBreakDetection></LowerThreadObserver></root>";
    testsupport::TraceCapture capture;
    CLowerThreadObserver& observer = make({}, text);
    EXPECT_EQ(observer.getServicePollingRate(), 50u);
    const auto& detectors = observer.getDetection().getDetectors();
    ASSERT_EQ(detectors.size(), 2u);
    EXPECT_STREQ(detectors[0]->getClassName(), "HolpensThreadBreakDetector");
    EXPECT_STREQ(detectors[1]->getClassName(), "QuenmarksThreadBreakDetector");
    EXPECT_TRUE(capture.contains("Failed to read a ComplexCollection-Item of ThreadBreakDetectors"));
}

}  // namespace ltong1_tests
