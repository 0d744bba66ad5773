// The encoder windows: geometry and times of a window, edges from the position
// point to the windows after the synchronisation, the window messages to
// receivers on other threads, and the speed measuring.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/cencoder2window.h"
#include "ums/cspeedmeasuring.h"
#include "ums/csyncobserver.h"
#include "ums/cwindow2encoder.h"
#include "ums/cwindowcb.h"
#include "ums/cwindowencodermanager.h"
#include "ums/ispeedmeasurecb.h"
#include "umsi/cmsgumspositionregisterwindow.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/iwindowdata.h"
#include "ums/umstrace.h"
#include "umstestsupport.h"

namespace ums_tests {

using namespace UMS;

namespace {

const char* kWindows =
    "<root><UMS_WindowEncoderManager ID=\"1\" VERSION=\"0\"><EncoderSize>144 </EncoderSize>"
    "<ReactionTimeUs>2300 </ReactionTimeUs><Windows>"
    "<e><Key>Top</Key><Value v=\"UMS_Window2Encoder\"><Start>140 </Start><Stop>3 </Stop></Value></e>"
    "<e><Key>One</Key><Value v=\"UMS_Window2Encoder\"><Start>10 </Start><Stop>10 </Stop></Value></e>"
    "<e><Key>Turn</Key><Value v=\"UMS_Window2Encoder\"><Start>0 </Start><Stop>143 </Stop></Value></e>"
    "<e><Key>Trig</Key><Value v=\"UMS_Trigger2Encoder\"><Trigger>50 </Trigger></Value></e>"
    "<e><Key>MMP_SpeedMeasuring</Key><Value v=\"UMS_Window2Encoder\"><Start>0 </Start><Stop>0 </Stop></Value></e>"
    "</Windows></UMS_WindowEncoderManager></root>";

struct Seen {
    std::string name;
    bool in;
    int32_t direction;
    bool operator==(const Seen&) const = default;
};

class Recorder : public CWindowCB {
public:
    void onWindow(const std::string& name, bool in, int32_t direction, uint32_t, void*) override {
        seen.push_back({name, in, direction});
    }
    std::vector<Seen> seen;
};

class WindowLog : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& m) override {
        events.add({m.getWindowName(), m.isInWindow(), m.getDirection()});
    }
    msgitest::Log<Seen> events;
};

class Speeds : public ISpeedMeasureCB {
public:
    void onSpeed(int32_t rpm) override { seen.push_back(rpm); }
    std::vector<int32_t> seen;
};

class EncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
        IOPI::IIOPointMGR::setInstance(points_ = new IOPMgr::CIOPointMGR());
        points_->registerIOPoint("IO_MachinePosition", &position_);
        points_->registerIOPoint("diUmsAbDirection", &direction_);
        points_->registerIOPoint("diSpeed2", &turning_);
    }
    void TearDown() override {
        threads_.runOn(ums_, [&] { manager_.reset(); });
        IOPI::IIOPointMGR::deleteInstance();
    }
    void start(const std::string& text = kWindows) {
        threads_.runOn(ums_, [&] {
            manager_ = std::make_unique<CWindowEncoderManager>(ums_);
            ASSERT_TRUE(testsupport::loadText(text, *manager_));
            manager_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
        });
        threads_.drain();
    }
    CWindow2Encoder* window(const std::string& name) {
        return dynamic_cast<CWindow2Encoder*>(manager_->getWindows().at(name));
    }
    // The shaft moves on the emulator's thread; the edges follow on the drive's.
    void move(int32_t steps) {
        position_.move(steps);
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    IOPMgr::CIOPointMGR* points_ = nullptr;
    umstest::Position position_{144};
    umstest::Input direction_;
    umstest::Input turning_;
    umstest::Outcome outcome_;
    std::unique_ptr<CWindowEncoderManager> manager_;
};

}  // namespace

TEST_F(EncoderTest, WindowsKnowTheirSizeEdgesMembershipAndTimes) {
    start();
    EXPECT_EQ(outcome_.done, 1);
    struct Case {
        const char* name;
        uint32_t size;
        std::vector<uint32_t> inside, outside;
    };
    const Case cases[] = {
        {"Top", 8, {140, 143, 0, 3}, {139, 4, 72}},
        {"One", 1, {10}, {9, 11}},
        {"Turn", 144, {0, 72, 143}, {}},
    };
    for (const Case& c : cases) {
        CWindow2Encoder* w = window(c.name);
        EXPECT_EQ(w->getSize(), c.size) << c.name;
        for (uint32_t p : c.inside) EXPECT_TRUE(w->isInside(p)) << c.name << " " << p;
        for (uint32_t p : c.outside) EXPECT_FALSE(w->isInside(p)) << c.name << " " << p;
    }
    CWindow2Encoder* top = window("Top");
    EXPECT_EQ(top->getWindowTimeUs(0), 2147483647u);
    EXPECT_EQ(top->getWindowTimeUs(600), 5550u);  // 8 x 6000000 / 86400 x 10
    // Speeds whose product with the encoder's 144 edges wraps 32 bits (to 0 for the first).
    EXPECT_EQ(top->getWindowTimeUs(268435456u), 0u);
    EXPECT_EQ(top->getWindowTimeUs(4294967295u), 0u);

    // Registering watches the two boundary edges (a backward crossing of an
    // edge arrives at the position before it); a whole turn watches none.
    Recorder a, b;
    threads_.runOn(ums_, [&] {
        a.setManager(manager_.get());
        b.setManager(manager_.get());
        a.registerWindow("Top", true, true, nullptr);
        EXPECT_EQ(position_.armed, (std::set<int32_t>{139, 140, 3, 4}));
        a.registerWindow("Turn", true, true, nullptr);
        // A minimum time on an active window adds the reaction time; 0 lifts the limit.
        a.setMinWindowTime("Top", 1000, true);
        EXPECT_EQ(top->getMinTimeUs(), 3300u);
        EXPECT_EQ(top->getMaxSpeed(), 8u * 6000000u / (144u * 3300u) * 10u);
        a.setMinWindowTime("Top", 0, true);
        EXPECT_EQ(top->getMaxSpeed(), 2147483647u);
        // A second callback with notify now tells the first one too.
        b.registerWindow("Top", true, true, nullptr);
    });
    EXPECT_EQ(a.seen, (std::vector<Seen>{{"Top", true, 0}, {"Turn", true, 0}, {"Top", true, 0}}));
    EXPECT_EQ(b.seen, (std::vector<Seen>{{"Top", true, 0}}));
    threads_.runOn(ums_, [&] {
        a.registerWindow("Top", false, false, nullptr);
        b.registerWindow("Top", false, false, nullptr);
        a.registerWindow("Turn", false, false, nullptr);
    });
    EXPECT_TRUE(position_.armed.empty());
    EXPECT_FALSE(top->isActive());
}

// The shaft crosses the enter edge while the window registers, after the edge was armed and
// before the position was read: the read counts the entry, and the crossing's edge, taken after,
// is no second entry. The leave follows as usual.
TEST_F(EncoderTest, AnEdgeCrossedWhileTheWindowRegistersIsNoSecondEntry) {
    position_.position = 139;
    testsupport::TraceCapture trace;
    UMS::trace.source().setThreshold(TCSI::TL_INFO);
    start();
    Recorder r;
    position_.onArmed = [&](int32_t p) {
        if (p != 140) return;
        position_.onArmed = nullptr;
        position_.move(2);
    };
    threads_.runOn(ums_, [&] {
        r.setManager(manager_.get());
        r.registerWindow("Top", true, true, nullptr);
    });
    threads_.drain();
    move(10);
    EXPECT_EQ(r.seen, (std::vector<Seen>{{"Top", true, 0}, {"Top", false, 1}}));
    EXPECT_FALSE(trace.contains("zweimal Inwindow!"));
}

// The drive's thread, busy, takes the window away and registers it again while a crossing of its
// enter edge waits in the queue, and the shaft meanwhile leaves through the unwatched leave edge:
// the waiting crossing is part of the position the registration reads, no entry of the window
// registered after it. Told, it left the window inside while the shaft was outside, and the next
// turn's entry was a second one.
TEST_F(EncoderTest, ACrossingQueuedBeforeTheWindowRegisteredAgainIsNotToldToIt) {
    position_.position = 139;
    testsupport::TraceCapture trace;
    UMS::trace.source().setThreshold(TCSI::TL_INFO);
    start();
    Recorder r;
    threads_.runOn(ums_, [&] {
        r.setManager(manager_.get());
        r.registerWindow("Top", true, true, nullptr);
    });
    threads_.runOn(ums_, [&] {
        position_.move(2);  // 141: the entry waits behind this task
        r.registerWindow("Top", false, false, nullptr);
        position_.move(10);  // 7: out through the leave edge 4, unwatched
        r.registerWindow("Top", true, true, nullptr);
    });
    threads_.drain();
    EXPECT_FALSE(window("Top")->isInWindow());
    move(144);  // a whole turn: in at 140, out at 4
    EXPECT_EQ(r.seen, (std::vector<Seen>{{"Top", false, 0}, {"Top", false, 0}, {"Top", true, 1}, {"Top", false, 1}}));
    EXPECT_FALSE(trace.contains("zweimal Inwindow!"));
}

TEST_F(EncoderTest, EdgesReachTheWindowsInOrderOfTravelOnceSynchronised) {
    position_.position = 72;
    testsupport::TraceCapture trace;
    UMS::trace.source().setThreshold(TCSI::TL_INFO);
    start();
    // The emulated point answers the query at once: synchronised during initialisation.
    EXPECT_TRUE(manager_->isSynchronised());
    Recorder r;
    threads_.runOn(ums_, [&] {
        r.setManager(manager_.get());
        r.registerWindow("Top", true, true, nullptr);
        r.registerWindow("Trig", true, true, nullptr);
    });
    EXPECT_EQ(r.seen, (std::vector<Seen>{{"Top", false, 0}, {"Trig", false, 0}}));
    r.seen.clear();
    move(80);    // forward through 140 (enter) and 4 (leave), to 8
    move(-10);   // backward: edge 4 enters at 3, to 142
    move(-100);  // backward: edge 140 leaves at 139, then the trigger edge 50
    EXPECT_EQ(r.seen,
              (std::vector<Seen>{
                  {"Top", true, 1}, {"Top", false, 1}, {"Top", true, -1}, {"Top", false, -1}, {"Trig", true, -1}}));
    EXPECT_FALSE(trace.contains("zweimal Inwindow!"));

    // An unknown name answers none, with its trace, and changes nothing.
    threads_.runOn(ums_, [&] { EXPECT_EQ(r.registerWindow("Nowhere", true, true, nullptr), nullptr); });
    EXPECT_TRUE(trace.contains("Unknown Window: Nowhere"));
    // A second sync event warns and synchronises again.
    std::unique_ptr<CSyncObserver> observer;
    threads_.runOn(ums_, [&] {
        EXPECT_EQ(manager_->getEdge(0)->getThread(), ums_);
        observer = std::make_unique<CSyncObserver>(manager_.get(), "diSyncState");
        EXPECT_EQ(observer->OMReactive::getThread(), ums_);
        observer->onInterruptData(10, true);
        observer->onInterruptData(10, true);
    });
    threads_.drain();
    threads_.runOn(ums_, [&] { observer.reset(); });
    UMS::trace.source().resetThreshold();
    EXPECT_TRUE(trace.contains("Sync Event on Edge 10 Direction 1"));
    EXPECT_TRUE(trace.contains("Second Sync Event!"));
    threads_.runOn(ums_, [&] {
        r.registerWindow("Top", false, false, nullptr);
        r.registerWindow("Trig", false, false, nullptr);
    });
}

TEST_F(EncoderTest, EdgesBeforeTheSynchronisationAreDroppedAndMissingPointsFailTheStart) {
    position_.answersQuery = false;
    start();
    EXPECT_EQ(outcome_.done, 1);
    EXPECT_FALSE(manager_->isSynchronised());
    Recorder r;
    threads_.runOn(ums_, [&] {
        r.setManager(manager_.get());
        r.registerWindow("Top", true, true, nullptr);  // no state before synchronisation
    });
    move(-5);  // across edge 140 backwards: queued, processed, dropped
    EXPECT_TRUE(r.seen.empty());
    threads_.runOn(ums_, [&] {
        manager_->synchronise(139, true);
        r.registerWindow("Top", false, false, nullptr);
    });
    EXPECT_EQ(r.seen, (std::vector<Seen>{{"Top", false, 1}}));

    threads_.runOn(ums_, [&] { manager_.reset(); });
    points_->unregisterIOPoint("diSpeed2");
    start();
    EXPECT_EQ(outcome_.failed, 1);
}

TEST_F(EncoderTest, ReceiversOnOtherThreadsGetTheirWindowsMessages) {
    start(testsupport::authoredText("UMS_WindowEncoderManager1.xml"));
    std::unique_ptr<WindowLog> first, second;
    threads_.runOn(user_, [&] {
        first = std::make_unique<WindowLog>();
        second = std::make_unique<WindowLog>();
        first->registerWindow("USC_NeedleStopTop", 0);
    });
    threads_.drain();
    // The first receiver makes the main drive watch the window and gets its state.
    EXPECT_EQ(first->events.values(), (std::vector<Seen>{{"USC_NeedleStopTop", true, 0}}));
    move(10);
    move(-10);
    EXPECT_EQ(first->events.values(),
              (std::vector<Seen>{
                  {"USC_NeedleStopTop", true, 0}, {"USC_NeedleStopTop", false, 1}, {"USC_NeedleStopTop", true, -1}}));
    // A further receiver gets the stored state alone; the first nothing extra.
    threads_.runOn(user_, [&] { second->registerWindow("USC_NeedleStopTop", 0); });
    threads_.drain();
    EXPECT_EQ(second->events.values(), (std::vector<Seen>{{"USC_NeedleStopTop", true, -1}}));
    EXPECT_EQ(first->events.size(), 3u);
    // The last receiver leaving stops the watching.
    threads_.runOn(user_, [&] {
        first.reset();
        second->registerWindow("Nowhere", 0);  // unknown: traced by the main drive, no state
        second.reset();
    });
    threads_.drain();
    EXPECT_FALSE(window("USC_NeedleStopTop")->isActive());
    EXPECT_TRUE(position_.armed.empty());
    // The geometry is published by name.
    int16_t s = 0, e = 0;
    EXPECT_FALSE(UMSI::IWindowData::getEdges("USC_NeedleStopTop", s, e));  // no configuration read
}

TEST_F(EncoderTest, SpeedFromEncoderIncrementsOverTheCountedPeriods) {
    turning_.value = 600;
    direction_.value = 1;
    position_.position = 10;
    start();
    Speeds speeds;
    std::unique_ptr<CSpeedMeasuring> measuring;
    threads_.runOn(ums_, [&] { measuring = std::make_unique<CSpeedMeasuring>(500, &speeds, ums_); });
    // One pass of the speed window and the shaft at 82: 216 increments in
    // 800 ms (four periods of 200 ms) are 112 rpm.
    threads_.runOn(ums_, [&] { measuring->onWindow("MMP_SpeedMeasuring", true, 1, 0, nullptr); });
    position_.position = 82;
    threads_.advance(80);
    EXPECT_EQ(speeds.seen, (std::vector<int32_t>{112}));
    // A reversal between two measurements reports 0 and forgets the passes.
    direction_.value = 0;
    threads_.advance(80);
    EXPECT_EQ(speeds.seen.back(), 0);
    EXPECT_EQ(measuring->getWindowPasses(), 0);
    threads_.runOn(ums_, [&] { measuring.reset(); });
}

}  // namespace ums_tests
