// The thread-tension adjuster and tie-on marker, the drive-speed calculators
// and the thread-tension calculation of the machine-side design.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebyincreasethreadtensiononebystart.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "emmcmd/cdrivespeeditem.h"
#include "emmcmd/cdrivespeedutility.h"
#include "emmcmd/cefsignalutility.h"
#include "emmcmd/cestimatedrivespeed.h"
#include "emmcmd/cspeedstitchlength.h"
#include "emmcmdng/cadjustthreadtension.h"
#include "emmcmdng/ccalculatethreadtension.h"
#include "emmcmdng/cfsstrategyfactory.h"
#include "emmcmdng/ctieonstitches.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "../../base/cmdi/cmditestsupport.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/iwindowdata.h"

namespace emmcmdng_tests {

using EMMCmd::CDriveSpeedItem;
using EMMCmd::CDriveSpeedItemQueue;

namespace {

// The move-enable and timing windows of the authored window map (steps of 2.5 degrees).
class CalcWindows : public UMSI::IWindowData {
public:
    // Edges are steps of the turn, both inclusive. A start above the stop means that the window
    // runs through 0. An unknown name returns false and leaves the two values untouched.
    bool getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) override {
        if (name == "EMM_MoveEnabledDefaultFabric") return set(start, stop, 96, 52);
        if (name == "EMM_MoveEnabledThickFabric") return set(start, stop, 104, 44);
        if (name == "EMM_TriggeredMoveControl") return set(start, stop, 96, 84);
        if (name == "EMM_MoveEnabledMediumFabric") return set(start, stop, 100, 100);  // one step only
        return false;
    }
    int16_t getWindowSize(const std::string& name) override {
        int16_t start = 0;
        int16_t stop = 0;
        if (!getWindowEdges(name, start, stop)) return -1;
        // Counts both edges, with 144 steps (360 / 2.5) to a turn. 96 to 84 gives 84 + 144 - 96 +
        // 1 = 133 steps, and 100 to 100 gives 1.
        return static_cast<int16_t>(stop >= start ? stop - start + 1 : stop + 144 - start + 1);
    }

private:
    static bool set(int16_t& start, int16_t& stop, int16_t a, int16_t b) {
        start = a;
        stop = b;
        return true;
    }
};

struct CalcOutcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// The change requests of one parameter id, as its owner would get them.
class CalcRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribes to one id, so change requests for other parameters do not mix with the values
    // checked.
    explicit CalcRequests(int32_t id) { subscribe(id); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        std::lock_guard<std::mutex> guard(mutex_);
        // Takes the temporary value of the request. The list is locked because messages arrive on
        // the script thread while the test thread takes the values.
        values_.push_back(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asDouble());
    }
    std::vector<double> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        // Empties the list, so each expectation covers just the requests since the last call. An
        // empty result therefore means that nothing was sent in between.
        return std::exchange(values_, {});
    }

private:
    std::mutex mutex_;
    std::vector<double> values_;
};

// Provides a thread for the objects under test and a second one that publishes, so that each
// message crosses threads as it would between modules.
class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eby_ = threads_.thread("EBY");
        script_ = threads_.thread("Scripts");
    }
    // Announces a parameter and waits until its listeners have run, so a test can check the effect
    // on the next line. Limits are optional; the maximum is used by the speed tests.
    void publish(int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
        threads_.runOn(script_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
        });
        threads_.drain();
    }
    // Makes the sender on the script thread and sends one message with the given arguments. The
    // sender class has to be named, the argument types are deduced.
    template <class Sender, class... Args>
    void sendFromScript(Args... args) {
        threads_.runOn(script_, [&] {
            Sender sender;
            sender.send(args...);
        });
        threads_.drain();
    }

    cmditest::Threads threads_;
    OMThread* eby_ = nullptr;
    OMThread* script_ = nullptr;
};

// ---- thread-tension adjuster

class AdjusterTest : public CalcFixture {
protected:
    // Parameter 300 receives the requests. Parameter 131 is the tension to start from (3.0) and 16
    // the offset added to it (0.5), so the normal value sent is 3.5. The adjuster's limits are set
    // before start() in place of reading them from a file.
    void SetUp() override {
        CalcFixture::SetUp();
        threads_.runOn(script_, [&] { requests_ = std::make_unique<CalcRequests>(300); });
        threads_.runOn(eby_, [&] {
            adjuster_ = std::make_unique<EMMCmdNG::CAdjustThreadTension>(eby_);
            adjuster_->maxTension = 5.0;
            adjuster_->modificationFactor = 1.5;
            adjuster_->modificationCount = 2;
        });
        publish(131, new PARI::CVariant(3.0F));
        publish(16, new PARI::CVariant(0.5F));
    }
    void TearDown() override {
        // The adjuster is destroyed on the thread that made it, and before the receiver of its
        // requests.
        threads_.runOn(eby_, [&] { adjuster_.reset(); });
        threads_.runOn(script_, [&] { requests_.reset(); });
        CalcFixture::TearDown();
    }
    // Starts the adjuster with a token that reports to outcome_, which is complete after the
    // drain.
    void start() {
        threads_.runOn(eby_,
                       [&] { adjuster_->start(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_))); });
        threads_.drain();
    }
    void onEby(const std::function<void(EMMCmdNG::CAdjustThreadTension&)>& fn) {
        threads_.runOn(eby_, [&] { fn(*adjuster_); });
        threads_.drain();
    }
    // Status 0 reports a hoop that stands still and is counted while the tension is raised. Other
    // values mean movement; the tests use 1.
    void standingHoop(int32_t movingStatus = 0) {
        sendFromScript<EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender>(4, movingStatus, 0, 0, true, true);
    }
    // Asks the adjuster to raise the tension.
    void startMessage() {
        sendFromScript<EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart::CMsgEBYIncreaseThreadTensionOnEbyStartSender>();
    }

    std::unique_ptr<EMMCmdNG::CAdjustThreadTension> adjuster_;
    std::unique_ptr<CalcRequests> requests_;
    CalcOutcome outcome_;
};

TEST_F(AdjusterTest, RaisesCappedAfterTheOffsetAndRestoresAfterTheStandingReports) {
    start();
    EXPECT_EQ(outcome_.failed, 0);
    EXPECT_EQ(outcome_.done, 1);
    startMessage();
    EXPECT_EQ(requests_->take(), std::vector<double>{5.0});  // (3 + 0.5) x 1.5 = 5.25, capped
    standingHoop(1);                                         // moving: not counted
    standingHoop();
    // One standing report has been counted so far, and modificationCount asks for two.
    EXPECT_TRUE(requests_->take().empty());
    onEby([](auto& a) { a.setTension(2.0); });  // dropped while raised
    startMessage();                             // a second start keeps the count
    standingHoop();
    // Just the restored value, 3 + 0.5. The planned 2.0 was dropped and the second start sent no
    // request. Had it cleared the count, this standing report would be the first again and nothing
    // would be restored yet.
    EXPECT_EQ(requests_->take(), std::vector<double>{3.5});
    onEby([](auto& a) { EXPECT_FALSE(a.isRaised()); });
}

TEST_F(AdjusterTest, DriveStopRestoresAtOnceAndIsNotHeardWhileIdle) {
    start();
    sendFromScript<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender>(0);
    // While the tension is not raised there is nothing to restore, so a stopped drive sends
    // nothing.
    EXPECT_TRUE(requests_->take().empty());
    startMessage();
    standingHoop();
    sendFromScript<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender>(0);
    // Raised to 5.0, then back to 3.5 after a single standing report: the drive stop does not wait
    // for the second one. It also clears the count, so the next raise starts from 0.
    EXPECT_EQ(requests_->take(), (std::vector<double>{5.0, 3.5}));
    onEby([](auto& a) { EXPECT_EQ(a.getStandStillCount(), 0); });
}

TEST_F(AdjusterTest, PlannedTensionsAreCappedBeforeTheOffsetAndSentOnChange) {
    start();
    onEby([](auto& a) {
        a.setTension(1.0);  // the last set tension starts at 1.0
        a.setTension(2.0);
        a.setTension(2.0);
    });
    // Of three calls one is sent, as 2.0 + 0.5. The first equals the initial value and the third
    // repeats the second.
    EXPECT_EQ(requests_->take(), std::vector<double>{2.5});
    onEby([](auto& a) {
        a.setTension(7.0);
        // The cap of 5.0 is applied to the planned tension and the capped value is what is
        // remembered. The 6.0 that follows is also capped to 5.0, counts as unchanged and is not
        // sent.
        EXPECT_DOUBLE_EQ(a.getLastSetTension(), 5.0);
        a.setTension(6.0);
    });
    // The offset comes after the cap, so a planned tension can lead to a request above maxTension,
    // here 5.5. A raise adds the offset first and stays at 5.0.
    EXPECT_EQ(requests_->take(), std::vector<double>{5.5});
}

TEST_F(AdjusterTest, EventsBeforeTheStartAreDropped) {
    onEby([](auto& a) { a.setTension(2.0); });
    startMessage();
    standingHoop();
    standingHoop();
    // Neither the planned tension, the start message nor the standing reports had an effect.
    EXPECT_TRUE(requests_->take().empty());
    start();
    onEby([](auto& a) {
        EXPECT_FALSE(a.isRaised());
        a.setTension(2.0);
    });
    // This request also shows that the 2.0 from before the start was not remembered, since an
    // unchanged tension would not be sent.
    EXPECT_EQ(requests_->take(), std::vector<double>{2.5});
}

TEST_F(AdjusterTest, WithoutThreadTensionRaisingSendsZero) {
    // SetUp has already published the tension and the offset. The channel must forget them before
    // start(), or the adjuster would find them.
    PARI::CMsgPARParameterChanged::channel().resetForTest();
    start();
    startMessage();
    EXPECT_EQ(requests_->take(), std::vector<double>{0.0});
}

TEST_F(CalcFixture, TieOnMarkerRecordsStartsWithTieUpStitches) {
    std::unique_ptr<EMMCmdNG::CTieOnStitches> marker;
    threads_.runOn(eby_, [&] { marker = std::make_unique<EMMCmdNG::CTieOnStitches>(); });
    // The marker signs up as a participant when it is made and signs off when it is destroyed,
    // which the last check of this test confirms.
    EXPECT_EQ(UMSI::CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::getParticipantCount(), 1u);
    auto beforeStart = [&] {
        sendFromScript<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender>();
        // A participant has to answer each message sent before a start. A count left above 0 would
        // mean that the marker has not confirmed, and this is checked both with and without tie-up
        // stitches.
        EXPECT_EQ(UMSI::CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::getPendingCount(), 0u);
    };
    // Parameter 394 decides whether a start counts as tied: 0 leaves the mark unset, 1 sets it.
    // The value is read at the start message, so it has to be published first.
    publish(394, new PARI::CVariant(0));
    beforeStart();
    EXPECT_FALSE(marker->areStitchesTiedOn());
    publish(394, new PARI::CVariant(1));
    beforeStart();
    EXPECT_TRUE(marker->areStitchesTiedOn());

    testsupport::TraceCapture capture;
    threads_.runOn(eby_, [&] { marker->checkTiedOn(); });  // TQX_TIED_ON not published: nothing
    EXPECT_TRUE(marker->areStitchesTiedOn());
    // A published false keeps the mark, just like a value that was not published. Only true clears
    // it.
    publish(419, new PARI::CVariant(false));
    threads_.runOn(eby_, [&] { marker->checkTiedOn(); });
    EXPECT_TRUE(marker->areStitchesTiedOn());
    publish(419, new PARI::CVariant(true));
    threads_.runOn(eby_, [&] { marker->checkTiedOn(); });
    EXPECT_FALSE(marker->areStitchesTiedOn());
    EXPECT_TRUE(capture.contains("myStitchesAreTiedOn = false")) << capture.text();
    EXPECT_TRUE(capture.contains("myStitchesAreTiedOn = true")) << capture.text();
    threads_.runOn(eby_, [&] { marker.reset(); });
    EXPECT_EQ(UMSI::CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::getParticipantCount(), 0u);
}

// ---- drive-speed calculators

CDriveSpeedItemQueue calcQueue(std::vector<std::unique_ptr<CDriveSpeedItem>>& owner, std::vector<int32_t> speeds) {
    CDriveSpeedItemQueue queue;
    for (int32_t speed : speeds) {
        // The queue holds plain pointers and the owner keeps the items alive, so it must outlive
        // the queue. Repeated calls add to the owner and leave items of earlier queues valid.
        owner.push_back(std::make_unique<CDriveSpeedItem>());
        owner.back()->driveSpeed = speed;
        queue.push_back(owner.back().get());
    }
    return queue;
}

std::vector<int32_t> calcSpeeds(const CDriveSpeedItemQueue& queue) {
    std::vector<int32_t> speeds;
    for (const CDriveSpeedItem* item : queue) speeds.push_back(item->driveSpeed);
    return speeds;
}

TEST_F(CalcFixture, AccelerationAndDecelerationLimits) {
    // Both limits follow sqrt(v x v + 60000), the speed reachable within one item, with a rise of
    // at most 150. The acceleration limit is also capped by the maximum speed, which is 1000 until
    // parameter 308 is published.
    EMMCmd::CDriveSpeedUtility utility;
    EXPECT_EQ(utility.getAccelerationLimit(100), 250);    // sqrt(70000) = 264, a rise of 164 > 150
    EXPECT_EQ(utility.getDecelerationLimit(1000), 1029);  // sqrt(1060000) = 1029.5, truncated
    EXPECT_EQ(utility.getAccelerationLimit(990), 1000);   // sqrt(1040100) = 1019, the maximum speed caps it
    EXPECT_EQ(utility.getDecelerationLimit(990), 1019);   // no cap
    // The third variant is the maximum that replaces the 1000 in the checks below.
    publish(308, new PARI::CVariant(900), new PARI::CVariant(200), new PARI::CVariant(900));
    EXPECT_EQ(utility.getAccelerationLimit(850), 884);  // sqrt(782500) = 884.6
    EXPECT_EQ(utility.getAccelerationLimit(880), 900);  // sqrt(834400) = 913, the published maximum caps it
}

TEST_F(CalcFixture, DecelerationPassAndPeakCut) {
    EMMCmd::CDriveSpeedUtility utility;
    std::vector<std::unique_ptr<CDriveSpeedItem>> owner;
    // The item before the last comes down to the last one's speed, the rest by the deceleration limit.
    CDriveSpeedItemQueue queue = calcQueue(owner, {1000, 1000, 1000, 900, 300});
    // Works from the back to the front, as the limit of an item depends on the speed already found
    // for the one behind it.
    utility.limitDeceleration(queue);
    // 300 -> 387 -> 458 -> 519: sqrt(v^2 + 60000) per item back.
    EXPECT_EQ(calcSpeeds(queue), (std::vector<int32_t>{519, 458, 387, 300, 300}));
    // A last speed below the minimum counts as the minimum.
    queue = calcQueue(owner, {500, 500, 50});
    utility.limitDeceleration(queue);
    // The item before the last gets the minimum of 100. The first would reach sqrt(70000) = 264 by
    // the formula, but the rise limit of 150 holds it at 250. The last item keeps its own 50.
    EXPECT_EQ(calcSpeeds(queue), (std::vector<int32_t>{250, 100, 50}));

    struct Peak {
        std::vector<int32_t> speeds;
        int32_t at;
        int32_t expected;
    };
    // Item 3 is compared with the one before it and up to three ahead. It is lowered to a slower
    // one ahead, though not below the speed before it: in the last row 700 would be too low, so it
    // stops at 800.
    const Peak peaks[] = {
        {{500, 500, 500, 700, 600, 700, 700}, 3, 600},  // the next one lower
        {{500, 500, 500, 700, 700, 650, 700}, 3, 650},  // two ahead lower
        {{500, 500, 500, 700, 700, 700, 550}, 3, 550},  // three ahead lower
        {{500, 500, 500, 700, 700, 700, 700}, 3, 700},  // nothing lower ahead: kept
        {{500, 500, 800, 800, 800, 600, 800}, 3, 800},  // not above the one before
        {{600, 650, 800, 900, 950, 700, 950}, 3, 800},  // lowered to the higher of the two neighbours
    };
    for (const Peak& p : peaks) {
        queue = calcQueue(owner, p.speeds);
        utility.smoothPeak(queue, p.at);
        // The one item that may change is checked, and the original speed is printed to tell the
        // rows apart.
        EXPECT_EQ(queue[3]->driveSpeed, p.expected) << p.speeds[3];
    }
}

TEST_F(CalcFixture, DirectionsCorrectionsLeadAndMoveTimes) {
    EMMCmd::CEfSignalUtility signal;
    EXPECT_DOUBLE_EQ(signal.getMoveDirection(0, -1), 270.0);
    EXPECT_DOUBLE_EQ(signal.getMoveDirection(-1, 0), 180.0);
    // No movement has no direction; 0 is returned for it.
    EXPECT_DOUBLE_EQ(signal.getMoveDirection(0, 0), 0.0);
    // Both results fit 0.5 x sin(direction - 30): 120 degrees gives 0.5 x sin(90) = 0.5, and 0
    // degrees gives 0.5 x sin(-30) = -0.25.
    EXPECT_NEAR(signal.getDirectionCorrection(-0.5, 0.8660254037844386), 0.5, 1e-9);  // 120 degrees
    EXPECT_NEAR(signal.getDirectionCorrection(1, 0), -0.25, 1e-9);                    // sin(-30)
    EXPECT_EQ(EMMCmd::CEfSignalUtility::getMoveTimeMs(2.5, 40, 40, 8000, 20), 35);
    // The sign of the distance does not count: moving back takes as long as moving forward.
    EXPECT_EQ(EMMCmd::CEfSignalUtility::getMoveTimeMs(-2.5, 40, 40, 8000, 20), 35);
    EXPECT_EQ(EMMCmd::CEfSignalUtility::getMoveTimeMs(0.5, 40, 40, 8000, 20), 15);  // below the ramp times
    EXPECT_DOUBLE_EQ(EMMCmd::CEfSignalUtility::getLeadTime(2, 500, 1500, 6000, 2000), 12.0);
    EXPECT_DOUBLE_EQ(EMMCmd::CEfSignalUtility::getFastLeadTime(1), 10.764);
}

TEST_F(CalcFixture, ReleaseAnglesAndSpeedsInTheMoveEnableWindow) {
    // The utility is not handed this object, but it looks its windows up there, so it has to stay
    // alive for the whole test.
    CalcWindows windows;
    EMMCmd::CEfSignalUtility signal;
    testsupport::TraceCapture capture;
    // No fabric thickness: no window; the angles are 0 and the speed is the minimum, traced once.
    EXPECT_EQ(signal.getMoveEnabledWindowName(), "");
    EXPECT_EQ(signal.getSpeedForRelease(250, 40), 100);
    EXPECT_EQ(signal.getSpeedForRelease(250, 40), 100);
    // The second call with the same window adds no trace line, so a calculation per stitch does
    // not flood the trace.
    EXPECT_EQ(capture.count("move-enable window \"\" is missing or too short"), 1) << capture.text();

    publish(104, new PARI::CVariant(7.5F));
    EXPECT_EQ(signal.getMoveEnabledWindowName(), "EMM_MoveEnabledMediumFabric");
    // Start and stop are the same step, so no angle is left to move in, and the answer is the
    // minimum speed as for a missing window.
    EXPECT_EQ(signal.getSpeedForRelease(250, 40), 100);  // one step long
    EXPECT_TRUE(capture.contains("\"EMM_MoveEnabledMediumFabric\"")) << capture.text();
    publish(104, new PARI::CVariant(9.0F));
    EXPECT_EQ(signal.getMoveEnabledWindowName(), "EMM_MoveEnabledThickFabric");
    publish(104, new PARI::CVariant(0.0F));
    EXPECT_EQ(signal.getMoveEnabledWindowName(), "EMM_MoveEnabledDefaultFabric");

    // Step 96 x 2.5 degrees. The stop step 52 is 130 degrees, but it lies in the next turn and is
    // given as 130 + 360 = 490. Stop minus start is thus positive without special handling.
    EXPECT_DOUBLE_EQ(signal.getWindowStartAngle("EMM_MoveEnabledDefaultFabric"), 240.0);
    EXPECT_DOUBLE_EQ(signal.getWindowStopAngle("EMM_MoveEnabledDefaultFabric"), 490.0);  // through 0
    EXPECT_DOUBLE_EQ(signal.getWindowStopAngle("EMM_MoveEnabledThickFabric"), 470.0);
    // 270 - 30 (5 ms at 1000 rpm) = 240, the next grid step 242.5.
    EXPECT_DOUBLE_EQ(signal.getEfReleaseAngle(1000, 5, 270), 242.5);
    // At 600 rpm the shaft turns 3.6 degrees per ms, so 3 ms are 10.8 degrees. The result goes up
    // to the grid of 2.5 degrees.
    EXPECT_DOUBLE_EQ(signal.getEfReleaseAngle(600, 3, 300), 290.0);    // 300 - 10.8 = 289.2
    // 10 ms at 1000 rpm are 60 degrees, which leads to 190 and so to the window start at 240.
    EXPECT_DOUBLE_EQ(signal.getEfReleaseAngle(1000, 10, 250), 240.0);  // never before the window start
    // (490 - 242.5) x 60000 / (40 x 360) = 1031.25.
    EXPECT_EQ(signal.getSpeedForRelease(242.5, 40), 1031);
    // Ends the usable window 10 degrees earlier: (480 - 242.5) x 60000 / (40 x 360) = 989.58.
    signal.efStopAngleReduction = 10;
    EXPECT_EQ(signal.getSpeedForRelease(242.5, 40), 990);  // 989.58 rounded
    // A move time of 0 or less cannot be divided by, so the minimum speed is returned.
    EXPECT_EQ(signal.getSpeedForRelease(242.5, 0), 100);
    EXPECT_EQ(signal.getSpeedForRelease(242.5, -5), 100);
}

TEST_F(CalcFixture, StitchLengthTableLookups) {
    testsupport::TraceCapture capture;
    EMMCmd::CSpeedStitchLength table;
    const std::string empty =
        "<CSpeedStitchLength ID=\"1\" VERSION=\"0\"><HoopID>0</HoopID><SectorID>0</SectorID>"
        "<TableID>0</TableID><StartAt>1</StartAt><SpeedStitchLength></SpeedStitchLength>"
        "</CSpeedStitchLength>";
    // Each call reads into the same table, so the second text also has to take the place of the
    // first one.
    auto read = [&](const std::string& body) { return testsupport::loadText("<root>" + body + "</root>", table); };
    EXPECT_TRUE(read(empty));
    // An empty table answers 0 and traces it, rather than reading a point that is not there.
    EXPECT_EQ(table.lookupX(5), 0);
    EXPECT_TRUE(capture.contains("CSpeedStitchLength: the table holds no points")) << capture.text();

    // The element in the middle has another class. The points on either side of it must both be
    // read and stay next to each other.
    const std::string three =
        "<CSpeedStitchLength ID=\"1\" VERSION=\"0\"><HoopID>0</HoopID><SectorID>0</SectorID><TableID>0</TableID>"
        "<StartAt>1</StartAt><SpeedStitchLength>"
        "<Element v=\"CPoint\"><X>10</X><Y>100</Y></Element>"
        "<Element v=\"CLine\"><StartPoint v=\"CPoint\"><X>1</X><Y>1</Y></StartPoint></Element>"
        "<Element v=\"CPoint\"><X>20</X><Y>200</Y></Element>"
        "<Element v=\"CPoint\"><X>30</X><Y>300</Y></Element>"
        "</SpeedStitchLength></CSpeedStitchLength>";
    read(three);
    ASSERT_EQ(table.getPointCount(), 3u);  // the element of another class is skipped
    // With StartAt 1 the values 0 to 2 give the second point, and from 3 on they give the last.
    // None of these values returns the first point, and large values stay at the end of the table.
    const struct {
        uint16_t value;
        int16_t x;
        int16_t y;
    } rows[] = {{0, 20, 200}, {1, 20, 200}, {2, 20, 200}, {3, 30, 300}, {50, 30, 300}};
    for (const auto& row : rows) {
        EXPECT_EQ(table.lookupX(row.value), row.x) << row.value;
        EXPECT_EQ(table.lookupY(row.value), row.y) << row.value;
    }
}

TEST_F(CalcFixture, DriveSpeedEstimateFollowsTheModeAndKeepsItsBounds) {
    CalcWindows windows;
    std::unique_ptr<EMMCmd::CEstimateDriveSpeed> estimate;
    threads_.runOn(eby_, [&] { estimate = std::make_unique<EMMCmd::CEstimateDriveSpeed>(); });
    // Sends a system mode and returns whether the estimate is active afterwards. Run mode 1 is
    // active with sub mode 0, run mode 2 with 131 and 132 but not with 130, and run mode 3 is not.
    auto mode = [&](int32_t run, int32_t sub) {
        sendFromScript<MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender>(run, sub);
        return estimate->isActive();
    };
    EXPECT_EQ(estimate->getEstimatedRpm(), 100);  // inactive: the minimum speed
    EXPECT_TRUE(mode(1, 0));
    EXPECT_EQ(estimate->getEstimatedRpm(), 1000);  // 1 us: faster than one turn at the maximum
    EXPECT_FALSE(mode(2, 130));
    EXPECT_TRUE(mode(2, 131));
    EXPECT_TRUE(mode(2, 132));
    // The passage time is set directly. At 60000 us the formula would give 916, but that is one
    // whole turn at 1000 rpm, and times up to there count as the maximum. 600000 us gives 91 and
    // is raised to the minimum of 100. A time of 0 means no measurement and gives the minimum too.
    const struct {
        int32_t timeUs;
        int32_t rpm;
    } rows[] = {
        // 133 steps: (133 - 1) x 2.5 = 330 degrees per passage, 55000000 / t rpm.
        {0, 100}, {60000, 1000}, {68750, 800}, {110000, 500}, {600000, 100},
    };
    for (const auto& row : rows) {
        estimate->setWindowTimeUsForTest(row.timeUs);
        EXPECT_EQ(estimate->getEstimatedRpm(), row.rpm) << row.timeUs;
    }
    EXPECT_FALSE(mode(3, 0));
    EXPECT_EQ(estimate->getEstimatedRpm(), 100);
    // Destroyed on the thread that made it.
    threads_.runOn(eby_, [&] { estimate.reset(); });
}

// ---- thread-tension calculation

const char* const kCalcStrategy =
    "<Element v=\"CThreadTensionStrategy\"><Name>%NAME%</Name>"
    "<OFSStrategyConfiguration v=\"OFSStrategyConfiguration\">"
    "<Ofs>0</Ofs><ThreadUsageSL1>0.5</ThreadUsageSL1><ReleaseAngleSL1>265</ReleaseAngleSL1>"
    "<StitchLength2>20</StitchLength2><ThreadUsageSL2>1</ThreadUsageSL2><ReleaseAngleSL2>255</ReleaseAngleSL2>"
    "<StitchLength3>40</StitchLength3><ThreadUsageSL3>1.5</ThreadUsageSL3><ReleaseAngleSL3>245</ReleaseAngleSL3>"
    "<ZZ_MinSL>15</ZZ_MinSL><ZZ_MinSLFac>0.8</ZZ_MinSLFac><ZZ_MidSL>30</ZZ_MidSL><ZZ_MidSLFac>0.9</ZZ_MidSLFac>"
    "<ZZ_MaxSL>50</ZZ_MaxSL><ZZ_MaxSLFac>1.0</ZZ_MaxSLFac><ZZ_OFSMin>0.5</ZZ_OFSMin>"
    "<GS_MinSL>10</GS_MinSL><GS_MinSLFac>1.1</GS_MinSLFac><GS_MinSLHighFac>1.2</GS_MinSLHighFac>"
    "<GS_MidSL>25</GS_MidSL><GS_MidSLFac>1.0</GS_MidSLFac><GS_MidSLHighFac>1.1</GS_MidSLHighFac>"
    "<GS_MaxSL>40</GS_MaxSL><GS_MaxSLFac>0.9</GS_MaxSLFac><GS_MaxSLHighFac>1.0</GS_MaxSLHighFac>"
    "<GS_OFSMin>0.35</GS_OFSMin><Z_MinLowAngle>30</Z_MinLowAngle><PrevLowReduction>0.8</PrevLowReduction>"
    "<ThisLowReduction>0.8</ThisLowReduction><Z_MinAngle>60</Z_MinAngle><PrevReduction>0.1</PrevReduction>"
    "<ThisReduction>0.6</ThisReduction><SingleFilter>0</SingleFilter>"
    "</OFSStrategyConfiguration></Element>";

// Returns the strategy text under another name; the values are the same in each. The 6 is the
// length of the placeholder, which occurs once.
std::string calcStrategy(const std::string& name) {
    std::string text = kCalcStrategy;
    text.replace(text.find("%NAME%"), 6, name);
    return text;
}

// Feeds hand-made queues to the calculation. The tension published in SetUp, 4.0, is the T of the
// worked figures below, unless a test publishes another one.
class ThreadTensionTest : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        publish(131, new PARI::CVariant(4.0F));
    }
    void TearDown() override {
        threads_.runOn(eby_, [&] { calc_.reset(); });
        CalcFixture::TearDown();
    }
    // Made and read on the design's thread.
    bool make(const std::string& strategies, int32_t zzRange = 4, int32_t gsRange = 4) {
        // The two ranges can be chosen per test; the other settings are fixed. The names of the
        // elements and their order form one text that is read in one go.
        const std::string text =
            "<root><EMM_CalculateThreadTension ID=\"0\" VERSION=\"0\">"
            "<EnableOfsStrategy>1</EnableOfsStrategy><EnablePPrevReduction>1</EnablePPrevReduction>"
            "<GS_Range>" +
            std::to_string(gsRange) +
            "</GS_Range><GS_BastingFac>0.6</GS_BastingFac>"
            "<GS_StartHighAngle>300</GS_StartHighAngle><GS_EndHighAngle>60</GS_EndHighAngle>"
            "<ZZ_Range>" +
            std::to_string(zzRange) + "</ZZ_Range><ThreadTensionStrategy>" + strategies +
            "</ThreadTensionStrategy></EMM_CalculateThreadTension></root>";
        bool good = false;
        // Parameters announced before this point still count: the calculation picks its strategy
        // from them when it has read its list.
        threads_.runOn(eby_, [&] {
            calc_ = std::make_unique<EMMCmdNG::CCalculateThreadTension>();
            good = testsupport::loadText(text, *calc_);
        });
        return good;
    }
    // Items with the given vectors; earlier items carry direction, turn and class.
    CDriveSpeedItemQueue items(const std::vector<std::pair<int32_t, int32_t>>& moves) {
        // Destroys the items of the previous call, so a queue from an earlier items() must not be
        // used after this.
        owner_.clear();
        CDriveSpeedItemQueue queue;
        for (const auto& [x, y] : moves) {
            owner_.push_back(std::make_unique<CDriveSpeedItem>());
            CDriveSpeedItem* item = owner_.back().get();
            item->moveX = x;
            item->moveY = y;
            // Rounded to whole units: (3, -4) gives 5, and (-11, -2) gives 11 from 11.18.
            item->stitchLength = static_cast<int32_t>(std::sqrt(static_cast<double>(x * x + y * y)) + 0.5);
            item->threadTension = 4.0;
            queue.push_back(item);
        }
        return queue;
    }
    std::string calculate(CDriveSpeedItemQueue& queue) {
        // The item at position 3 is the one that gets classified, with its neighbours on both
        // sides taken into account. Its class is returned, and empty text means that nothing was
        // done. The queue needs at least four items, or the next line reads beyond it.
        threads_.runOn(eby_, [&] { calc_->calculate(queue, 0); });
        return queue[3]->description;
    }

    std::unique_ptr<EMMCmdNG::CCalculateThreadTension> calc_;
    std::vector<std::unique_ptr<CDriveSpeedItem>> owner_;
};

TEST(ThreadTensionMathTest, SnapAndDirections) {
    using C = EMMCmdNG::CCalculateThreadTension;
    // The grid is 0.025: 0.48 is 19.2 steps and goes to 19, while 0.49 is 19.6 steps and goes to
    // 20.
    EXPECT_DOUBLE_EQ(C::snap(0.48), 0.475);
    EXPECT_DOUBLE_EQ(C::snap(0.49), 0.5);
    // Whole degrees from 0 upwards and below 360. (10, -1) is -5.7 degrees, so 354.3, and the
    // fraction is dropped. A stitch without movement counts as 90.
    const struct {
        int32_t dx, dy, degrees;
    } rows[] = {{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270}, {10, -1, 354}, {0, 0, 90}};
    for (const auto& row : rows) EXPECT_EQ(C::direction(row.dx, row.dy), row.degrees) << row.dx << "," << row.dy;
}

TEST_F(ThreadTensionTest, StrategyIsChosenByDraftModeAndThreadKind) {
    // Announced before the calculation exists: chosen when its strategies are read.
    publish(483, new PARI::CVariant(false));
    ASSERT_TRUE(make(calcStrategy("HaseMitStdFaden") + calcStrategy("Kroete") + calcStrategy("KroeteMitStdFaden") +
                     calcStrategy("KroeteMitMetallicFaden")));
    ASSERT_NE(calc_->getCurrentStrategy(), nullptr);
    // The thread kind has not been announced yet, so the plain name without a "Mit..." part is
    // taken.
    EXPECT_EQ(calc_->getCurrentStrategy()->getName(), "Kroete");
    // Parameter 483 chooses the first part of the name and 574 the second. The rows build on each
    // other: after row 3 the mode has changed although its strategy is lacking, so row 4 finds
    // "HaseMitStdFaden" and not a "Kroete" one.
    const struct {
        int32_t id;
        PARI::CVariant* value;
        const char* name;
    } rows[] = {
        {574, new PARI::CVariant(0), "KroeteMitStdFaden"},
        {574, new PARI::CVariant(2), "KroeteMitMetallicFaden"},
        {483, new PARI::CVariant(true), "KroeteMitMetallicFaden"},  // no "HaseMitMetallicFaden": kept
        {574, new PARI::CVariant(-1), "HaseMitStdFaden"},
    };
    for (const auto& row : rows) {
        publish(row.id, row.value);
        EXPECT_EQ(calc_->getCurrentStrategy()->getName(), row.name);
    }
    // The strategy's values: "PrevReduction" 0.1 is kept at 0.2.
    EXPECT_DOUBLE_EQ(calc_->getCurrentStrategy()->config().PrevReduction, 0.2);
    // The values change in steps at the stitch lengths of the strategy, 20 and 40. A length equal
    // to a limit already belongs to the upper step.
    EXPECT_DOUBLE_EQ(calc_->getReleaseAngle(19), 265);
    EXPECT_DOUBLE_EQ(calc_->getReleaseAngle(20), 255);
    EXPECT_DOUBLE_EQ(calc_->getThreadUsage(40), 1.5);
}

TEST_F(ThreadTensionTest, WithoutStrategyNothingChanges) {
    ASSERT_TRUE(make(calcStrategy("KroeteMitStdFaden")));  // draft mode never announced
    // A strategy was read, but without the draft mode no name can be formed. Nothing is chosen by
    // default.
    EXPECT_EQ(calc_->getCurrentStrategy(), nullptr);
    CDriveSpeedItemQueue queue = items({{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}});
    EXPECT_EQ(calculate(queue), "");
    // Without a strategy the items pass through with the tension they came with, and the two
    // lookups below answer 0.
    EXPECT_DOUBLE_EQ(queue[3]->threadTension, 4.0);
    EXPECT_EQ(calc_->getReleaseAngle(10), 0.0);
    EXPECT_EQ(calc_->getThreadUsage(10), 0.0);
}

TEST_F(ThreadTensionTest, FactoryRequestsOfOtherClassesAreSkipped) {
    publish(483, new PARI::CVariant(false));
    testsupport::TraceCapture capture;
    // The foreign element stands first, so the strategy behind it is found only if reading goes on
    // after the skip.
    ASSERT_TRUE(make("<Element v=\"CPoint\"><X>1</X><Y>1</Y></Element>" + calcStrategy("Kroete")));
    EXPECT_EQ(calc_->getCurrentStrategy()->getName(), "Kroete");
    EXPECT_TRUE(capture.contains("CFSStrategyFactory: unknown class CPoint is skipped")) << capture.text();
}

TEST_F(ThreadTensionTest, StitchClassesAndTensions) {
    publish(483, new PARI::CVariant(false));
    ASSERT_TRUE(make(calcStrategy("Kroete")));
    // The calculation keeps its results in the items and reads them back for the next one:
    // auxValue1 is the direction, auxValue2 the turn and description the class. The cases fill
    // these in for items 1 and 2 as if earlier calls had done so.
    struct Case {
        const char* what;
        int32_t dx, dy;         // item 3
        int32_t prevDirection;  // auxValue1 of item 2
        int32_t prevTurn;       // auxValue2 of item 2
        const char* class1;     // class of item 1
        const char* expected;
        int32_t turn;
        double tension;
    };
    // T = 4, stitches of 2 mm heading 90 degrees (outside the high sector). A straight run of
    // length 20 (between 10 and 25) gives 4 x (1.1 - 0.1 x 10 / 15) = 4.133 -> 4.125.
    const Case cases[] = {
        {"straight", 0, 20, 90, 0, "GS", "GS", 0, 4.125},
        {"turn 20 across 180", -11, -2, 170, 0, "GS", "GS", 20, 4.125},  // direction 190, a = -170
        {"small corner", 0, 20, 45, 10, "GS", "Z", 45, 3.3},             // 4.125 x 0.8
        {"sharp by the sum", 0, 20, 45, 20, "GS", "Z", 45, 2.475},       // 4.125 x 0.6
        {"sum after a corner", 0, 20, 45, 20, "Z", "Z", 45, 3.3},
        {"sharp", 0, 20, 20, 0, "GS", "Z", 70, 2.475},
        {"zigzag", 0, 20, 20, 70, "GS", "ZZ", 70, 3.325},  // 4 x (0.8 + 0.1 x 5 / 15) = 3.333
        {"turn 25 is straight", 0, 20, 65, 0, "GS", "GS", 25, 4.125},
    };
    for (const Case& c : cases) {
        // Seven items leave four from position 3 on, as many as "ZZ_Range" asks for, so the zigzag
        // length stays the full 20.
        CDriveSpeedItemQueue queue = items({{0, 20}, {0, 20}, {0, 20}, {c.dx, c.dy}, {0, 20}, {0, 20}, {0, 20}});
        queue[1]->description = c.class1;
        queue[2]->description = "GS";
        queue[2]->auxValue1 = c.prevDirection;
        queue[2]->auxValue2 = c.prevTurn;
        EXPECT_EQ(calculate(queue), c.expected) << c.what;
        EXPECT_EQ(queue[3]->auxValue2, c.turn) << c.what;
        EXPECT_NEAR(queue[3]->threadTension, c.tension, 1e-9) << c.what;
    }
    // The corner's neighbours: item 2 lowered by "PrevLowReduction", item 1 smoothed towards item 0.
    CDriveSpeedItemQueue corner = items({{0, 20}, {0, 20}, {0, 20}, {0, 20}, {0, 20}});
    // Item 3 heads 90 degrees after 45, with 10 before that, so it is a small corner. This time
    // the effect on the items before it is checked.
    corner[1]->description = "GS";
    corner[2]->auxValue1 = 45;
    corner[2]->auxValue2 = 10;
    calculate(corner);
    // The factor is applied to the 4.125 found for this run, not to the 4.0 the item came with,
    // which would give 3.2.
    EXPECT_NEAR(corner[2]->threadTension, 3.3, 1e-9);   // 4.125 x 0.8
    EXPECT_NEAR(corner[1]->threadTension, 3.65, 1e-9);  // (3.3 + 4.0) / 2
    // The item before the corner takes over the corner's class, and the next calculation will read
    // that.
    EXPECT_EQ(corner[2]->description, "Z");
}

TEST_F(ThreadTensionTest, HighSectorsBastingAndFloors) {
    publish(483, new PARI::CVariant(false));
    ASSERT_TRUE(make(calcStrategy("Kroete")));
    // Makes item 2 point the same way as item 3, so the turn is 0 and the stitch counts as
    // straight whatever its direction. Directions above 180 are stored as negative angles: 306
    // becomes -54.
    auto straight = [&](int32_t dx, int32_t dy) {
        CDriveSpeedItemQueue queue = items({{5, 0}, {5, 0}, {5, 0}, {dx, dy}, {5, 0}});
        queue[2]->auxValue1 = EMMCmdNG::CCalculateThreadTension::direction(dx, dy) > 180
                                  ? EMMCmdNG::CCalculateThreadTension::direction(dx, dy) - 360
                                  : EMMCmdNG::CCalculateThreadTension::direction(dx, dy);
        calculate(queue);
        return queue[3]->threadTension;
    };
    // Length 5 (<= 10): normal 4 x 1.1 = 4.4, high 4 x 1.2 = 4.8.
    EXPECT_NEAR(straight(5, 0), 4.8, 1e-9);   // 0 degrees: high (300 .. 60 through 0)
    EXPECT_NEAR(straight(0, 5), 4.4, 1e-9);   // 90
    EXPECT_NEAR(straight(3, -4), 4.8, 1e-9);  // 306
    EXPECT_NEAR(straight(-5, 0), 4.4, 1e-9);  // 180
    // With the start below the end the sector no longer runs through 0. 180 degrees is inside now
    // and 0 outside, the reverse of the checks above.
    calc_->GS_StartHighAngle = 60;
    calc_->GS_EndHighAngle = 300;
    EXPECT_NEAR(straight(-5, 0), 4.8, 1e-9);
    EXPECT_NEAR(straight(5, 0), 4.4, 1e-9);
    calc_->GS_EndHighAngle = 60;
    EXPECT_NEAR(straight(5, 0), 4.4, 1e-9);  // 60 to 60: never

    // Basting in the first layer: 4 x 0.6 whatever the length.
    publish(366, new PARI::CVariant(1));
    // The calculation learns from a stitching status that the first layer is being sewn, so this
    // must arrive before basting can apply.
    threads_.runOn(script_, [] {
        EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender sender;
        sender.send(0, 0, 0, 0);
    });
    threads_.drain();
    // The length of 5 would give 4.4 without basting.
    EXPECT_NEAR(straight(0, 5), 2.4, 1e-9);
    // Basting is switched off again, otherwise its factor would hide the floor checked next.
    publish(366, new PARI::CVariant(0));

    // T 0.3 below "GS_OFSMin" 0.35: the floor is 0.3 (0.3 x 0.9 = 0.27 -> 0.275 is raised).
    publish(131, new PARI::CVariant(0.3F));
    // The items still carry 4.0, so the result also shows that the calculation starts from the
    // published tension. The tolerance is wider here because 0.3F is not exactly 0.3 once it is a
    // double.
    EXPECT_NEAR(straight(0, 45), 0.3, 1e-6);
}

TEST_F(ThreadTensionTest, QueueLengthAndZigzagRange) {
    publish(483, new PARI::CVariant(false));
    ASSERT_TRUE(make(calcStrategy("Kroete")));
    CDriveSpeedItemQueue four = items({{20, 0}, {20, 0}, {20, 0}, {20, 0}});
    // With four items nothing follows position 3, and the calculation leaves the queue alone. The
    // fifth item is what makes it run.
    EXPECT_EQ(calculate(four), "");
    CDriveSpeedItemQueue five = items({{20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}});
    EXPECT_EQ(calculate(five), "GS");

    // "ZZ_Range" 4 with two items from position 3: (20 + 20) / 4 = 10 -> 4 x 0.8 = 3.2.
    CDriveSpeedItemQueue zig = items({{20, 0}, {20, 0}, {20, 0}, {0, 20}, {20, 0}});
    // Item 3 turns by 90 degrees as well, from 0 to 90, and two sharp turns in a row make the
    // zigzag.
    zig[2]->auxValue2 = 90;
    EXPECT_EQ(calculate(zig), "ZZ");
    // The mean replaces the item's own length of 20. The sum is divided by the full range even
    // though two items are missing, so a short queue gives a short length. 10 is below "ZZ_MinSL"
    // 15, hence the factor 0.8.
    EXPECT_EQ(zig[3]->stitchLength, 10);
    EXPECT_NEAR(zig[3]->threadTension, 3.2, 1e-9);
}

TEST_F(ThreadTensionTest, ZigzagRangeZeroCountsAsOne) {
    publish(483, new PARI::CVariant(false));
    // The second argument sets "ZZ_Range" to 0, which without special handling would be a division
    // by zero when the mean length is formed.
    ASSERT_TRUE(make(calcStrategy("Kroete"), 0));
    CDriveSpeedItemQueue zig = items({{20, 0}, {20, 0}, {20, 0}, {0, 20}, {20, 0}});
    zig[2]->auxValue2 = 90;
    EXPECT_EQ(calculate(zig), "ZZ");
    EXPECT_EQ(zig[3]->stitchLength, 0);  // nothing summed, divided by 1
}

}  // namespace

}  // namespace emmcmdng_tests
