/*
 * Runs the sewing procedure between two partners that the test plays: the main drive, reached by
 * messages on its own thread, and the foot on a scripted line. A run starts through the runner;
 * the procedure then asks the drive for moves, which are noted as text, and goes on only when the
 * test answers with a drive result or a foot telegram. Each helper that acts on a thread drains
 * the threads before it returns, so states and notes can be compared right after it. Most tests
 * bring a run to continuous sewing, disturb it in one way and follow it to its end, where the
 * requester gets its line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "asl/cgetsensordata.h"
#include "asl/csewwithdqp.h"
#include "asl/cstartmeasurement.h"
#include "footfixture.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/tracecapture.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"

namespace asl_tests {

namespace {

using Requests = std::vector<std::string>;

// The main drive: notes each move as "window rotations speed" (a move without
// soft stop with a "!"); the test answers with results. Also notes the
// parameter change requests.
class SewDrive : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                 public UMSI::CMsgUMSResult::CMsgUMSResultSender,
                 public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Only this one parameter is subscribed, which is why the change handler can write its "292"
    // notes without looking at the id.
    SewDrive() { subscribe(CSewWithDqp::DQP_INSERT_SECURING_STITCHES); }
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& m) override {
        EXPECT_EQ(m.getDirection(), 1);
        // A soft move of one rotation at speed 400 in the window ASL_OneShot is noted as
        // "ASL_OneShot 1 400"; without soft stop the window name gets the mark, as in
        // "USCT_BigWindow! 0 100".
        moves.add(m.getWindowName() + (m.getSoftStop() ? " " : "! ") + std::to_string(m.getRotations()) + " " +
                  std::to_string(m.getSpeed()));
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        changes.add(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asBool() ? "292 true" : "292 false");
    }
    // Returns the moves noted since the last call. The log itself only grows and seen_ marks how
    // far it was read: with 3 moves noted and 1 seen, the last 2 come back. A test that does not
    // care about a move must still take it, or it turns up in the next comparison.
    Requests take() {
        Requests all = moves.values();
        Requests fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    msgitest::Log<std::string> moves;
    msgitest::Log<std::string> changes;

private:
    size_t seen_ = 0;
};

class SewWithDqpTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        ums_ = threads_.thread("UMS", 10);
        // The drive subscribes in its constructor, so it is made on the thread that is to get its
        // messages.
        threads_.runOn(ums_, [&] { drive_ = std::make_unique<SewDrive>(); });
        scriptedLine();
        // The foot: the measurement starts with its first telegram and stops with an acknowledgement.
        scripted_.respond = [](const std::string& written) -> std::string {
            // The length is given because the telegram contains zero bytes, at which a plain C
            // string would end.
            if (written == "1") return std::string("s\0\0", 3);
            if (written == "J") return "\x06";
            return "";
        };
        sensorData_ = command<CGetSensorData>();
        start_ = command<CStartMeasurement>();
        sew_ = procedure<CSewWithDqp>([&] {
            auto* made = new CSewWithDqp(reader_.get(), writer_.get(), asl_);
            made->setStartMeasurement(start_);
            made->setSensorData(sensorData_);
            made->setStopMeasurement(stop_.get());
            return made;
        });
    }
    void TearDown() override {
        // The drive goes on its own thread, and before the base class takes the fixture down.
        threads_.runOn(ums_, [&] { drive_.reset(); });
        FootTest::TearDown();
    }
    void onSew(const std::function<void(CSewWithDqp&)>& fn) {
        threads_.runOn(asl_, [&] { fn(*sew_); });
        threads_.drain();
    }
    // Starts a run on the first runner.
    void sew(bool shotMode, uint32_t securingStitches = 0) {
        // The procedure and its sensor command each have a shot mode switch, and both must agree.
        // The number of securing stitches serves only as a flag here: how many are sewn comes from
        // the procedure's own setting, 4 by default, so a test that passes another number would
        // still see 4.
        onSew([&](CSewWithDqp& s) {
            s.setShotModeEnabled(shotMode);
            sensorData_->setShotModeEnabled(shotMode);
            if (securingStitches > 0) s.setInsertSecuringStitches(true);
        });
        EXPECT_EQ(run({sew_}), Lines{});
    }
    // State 0 with reason 0 means that the position was reached; the failures used below have
    // state -1 and a reason.
    void result(int32_t state, int32_t reason = 0) {
        threads_.runOn(ums_, [&] { drive_->send(0, state, 0, reason); });
        threads_.drain();
    }
    void position() { result(0); }
    void telegram(const std::string& bytes = std::string("s\0\0", 3)) {
        scripted_.arrive(bytes);
        threads_.drain();
    }
    void publishNeedleUp(bool up) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CSewWithDqp::DQP_NEEDLE_STOP_POSITION_IS_UP, new PARI::CVariant(up))));
        });
        threads_.drain();
    }
    void ticks(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            threads_.advance(1);
            threads_.drain();
        }
    }
    CSewWithDqp::EState state() { return sew_->getState(); }
    // Continuous start up to sewingActive.
    void sewContinuously() {
        // Without shot mode there are no start stitches: one move is asked and the measurement
        // starts at once, its first telegram coming from the scripted answer to "1".
        sew(false);
        EXPECT_EQ(drive_->take(), Requests{" 0 100"});
        EXPECT_EQ(state(), CSewWithDqp::sewingActive);
    }
    // The stop from sewingActive to its end: the pending read reports done, the stop
    // measurement is acknowledged, the shaft reaches the stop and then the big window.
    Lines finishStop(const Requests& stop) {
        // The stop must have been requested before this is called. Comparing the whole list also
        // proves that no other move was asked since the last take.
        EXPECT_EQ(drive_->take(), stop);
        telegram();
        EXPECT_EQ(state(), CSewWithDqp::stopping);
        position();
        EXPECT_EQ(state(), CSewWithDqp::disablingSecurityCircuit);
        EXPECT_EQ(drive_->take(), Requests{"USCT_BigWindow! 0 100"});
        position();
        EXPECT_EQ(state(), CSewWithDqp::dqpSewingIdle);
        return requester_.take();
    }

    OMThread* ums_ = nullptr;
    std::unique_ptr<SewDrive> drive_;
    CGetSensorData* sensorData_ = nullptr;
    CStartMeasurement* start_ = nullptr;
    CSewWithDqp* sew_ = nullptr;
};

}  // namespace

TEST_F(SewWithDqpTest, StartsInShotModeWithItsSecuringStitchesThenMeasures) {
    // Without securing stitches a shot mode start still sews one stitch, with them it sews four.
    for (uint32_t securing : {0u, 4u}) {
        sew(true, securing);
        const uint32_t stitches = securing == 0 ? 1 : securing;
        for (uint32_t i = 0; i < stitches; ++i) {
            EXPECT_EQ(drive_->take(), Requests{"ASL_OneShot 1 400"}) << securing << " stitch " << i;
            EXPECT_EQ(state(), CSewWithDqp::sewingStartStitches);
            // The foot is not asked for a measurement until the last start stitch has reached its
            // position.
            EXPECT_TRUE(scripted_.written.empty());
            position();
        }
        EXPECT_EQ(drive_->take(), Requests{});
        EXPECT_EQ(state(), CSewWithDqp::sewingActive);
        EXPECT_EQ(scripted_.written, Requests{"1"});
        // The request to switch securing stitches off again is made in both passes, even when none
        // were wanted.
        EXPECT_EQ(drive_->changes.values().back(), "292 false");
        // End the run.
        onSew([](CSewWithDqp& s) { s.stopSewing(); });
        EXPECT_EQ(finishStop({"USC_NeedleStopBottom 1 100"}), Lines{"done"});
        // The second pass again expects an empty line during its stitches, so the "1" and "J" of
        // this pass must go.
        scripted_.written.clear();
    }
}

TEST_F(SewWithDqpTest, ContinuousStartMeasuresAtOnceAndKeepsTheReadQueued) {
    testsupport::TraceCapture trace;
    traceInfo();
    sewContinuously();
    EXPECT_EQ(scripted_.written, Requests{"1"});
    EXPECT_TRUE(sensorData_->isRunning());
    for (int i = 0; i < 3; ++i) telegram(std::string("s\1\0", 3));
    // The telegram that answered "1" is not among the three: it ended the start command, and the
    // read counts only what came later.
    EXPECT_EQ(trace.count("s received"), 3);
    EXPECT_EQ(state(), CSewWithDqp::sewingActive);
    onSew([](CSewWithDqp& s) { s.stopSewing(); });
    // The read counts as stopped at once, although it still waits in the queue for one more
    // telegram, which finishStop sends.
    EXPECT_FALSE(sensorData_->isRunning());
    EXPECT_EQ(finishStop({"USC_NeedleStopBottom 1 100"}), Lines{"done"});
    EXPECT_EQ(scripted_.written, (Requests{"1", "J"}));
    EXPECT_TRUE(trace.contains("stoppedSewingWithDqp CommandDone")) << trace.text();
}

TEST_F(SewWithDqpTest, StopsAtTheNeedleStopPosition) {
    struct Case {
        int needleUp;  // -1: never published
        bool footUp;
        const char* move;
        const char* text;
    };
    // The row without a published needle position must stay first, because a position published by
    // a later row remains known for the rest of the test. It shows that an unknown position is
    // treated as down. The last two rows show that a raised presser foot leads to the top whatever
    // the needle setting says.
    const Case cases[] = {
        {-1, false, "USC_NeedleStopBottom 1 100", ">>> doStop: needleStopPositionIsDown"},
        {1, false, "USC_NeedleStopTop 1 100", ">>> doStop: needleStopPositionIsUp"},
        {0, false, "USC_NeedleStopBottom 1 100", ">>> doStop: needleStopPositionIsDown"},
        {1, true, "USC_NeedleStopTop 1 100", ">>> doStop: presserFootPositionIsUp"},
        {0, true, "USC_NeedleStopTop 1 100", ">>> doStop: presserFootPositionIsUp"},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture trace;
        traceInfo();
        if (c.needleUp >= 0) publishNeedleUp(c.needleUp == 1);
        sewContinuously();
        onSew([&](CSewWithDqp& s) {
            if (c.footUp)
                s.stopSewingWithPresserFootUp();
            else
                s.stopSewing();
        });
        EXPECT_EQ(finishStop({c.move}), Lines{"done"}) << c.text;
        EXPECT_TRUE(trace.contains(c.text)) << trace.text();
    }
}

TEST_F(SewWithDqpTest, StillFabricSwitchesOffAfterTheSwitchOffTime) {
    testsupport::TraceCapture trace;
    traceInfo();
    sewContinuously();
    // Still fabric leads to the passive state only with the switch-off enabled in the sensor
    // command; it is the read that notices it.
    threads_.runOn(asl_, [&] { sensorData_->setSwitchOffEnabled(true); });
    telegram();  // window 0: nothing completed
    EXPECT_EQ(state(), CSewWithDqp::sewingPassive);
    // The foot goes on sending still telegrams; the timer runs on (a tick is 10 ms).
    for (int i = 0; i < 79; ++i) {
        // Ten ticks are 100 ms, so the loop covers 79 x 100 = 7900 ms of the default 8000 ms and
        // the run must still be passive. The next ten ticks reach 8000 ms. If a still telegram
        // restarted the timer, the stop would not come there.
        threads_.advance(10);
        telegram();
    }
    EXPECT_EQ(state(), CSewWithDqp::sewingPassive);
    EXPECT_EQ(drive_->take(), Requests{});
    threads_.advance(10);
    threads_.drain();
    EXPECT_TRUE(trace.contains("switchOffTime")) << trace.text();
    // This stop goes to the top with 0 rotations, although no needle position was published and an
    // ordinary stop would go to the bottom with 1.
    EXPECT_EQ(finishStop({"USC_NeedleStopTop 0 100"}), Lines{"done"});
}

TEST_F(SewWithDqpTest, SecuringWhileSewingStopsSewsTheStitchesAndPositions) {
    sewContinuously();
    onSew([](CSewWithDqp& s) { s.setInsertSecuringStitches(true); });
    // The request first stops the continuous sewing as a normal stop would; the stitches come only
    // after the read has ended, the stop measurement is acknowledged and the needle is in
    // position.
    EXPECT_EQ(drive_->take(), Requests{"USC_NeedleStopBottom 1 100"});
    telegram();
    EXPECT_EQ(state(), CSewWithDqp::stopping);
    position();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drive_->take(), Requests{"ASL_OneShot 1 400"}) << i;
        EXPECT_EQ(state(), CSewWithDqp::sewingSecuringStitches);
        position();
    }
    // After the fourth stitch the needle is brought to its stop position once more, before the big
    // window is asked.
    EXPECT_EQ(drive_->take(), Requests{"USC_NeedleStopBottom 1 100"});
    EXPECT_EQ(state(), CSewWithDqp::positioningNeedle);
    position();
    EXPECT_EQ(drive_->changes.values().back(), "292 false");
    EXPECT_EQ(drive_->take(), Requests{"USCT_BigWindow! 0 100"});
    position();
    EXPECT_EQ(requester_.take(), Lines{"done"});
    // Switched off during a run: nothing but the count.
    sewContinuously();
    onSew([](CSewWithDqp& s) {
        s.setInsertSecuringStitches(true);
        s.setInsertSecuringStitches(false);
    });
    EXPECT_EQ(sew_->getRemainingSecuringStitches(), 0u);
}

TEST_F(SewWithDqpTest, StopDuringTheStartStitchesEndsAfterThePosition) {
    testsupport::TraceCapture trace;
    traceInfo();
    sew(true);
    // The first stitch's move is taken away so that the next comparison shows the stop alone.
    drive_->take();
    onSew([](CSewWithDqp& s) { s.stopSewing(); });
    EXPECT_EQ(drive_->take(), Requests{"USC_NeedleStopBottom 1 100"});
    EXPECT_EQ(state(), CSewWithDqp::sewingStartStitch_stopping);
    // One position is enough to end the run. The measurement was never started, so there is no
    // read to finish, and the run ends without the big window move.
    position();
    EXPECT_EQ(requester_.take(), Lines{"done"});
    EXPECT_EQ(state(), CSewWithDqp::dqpSewingIdle);
    EXPECT_TRUE(trace.contains("stoppedSewingWithDqp in SewingStartStitch")) << trace.text();
}

TEST_F(SewWithDqpTest, ResultsThatAreNoPositionOrFailureChangeNothing) {
    sewContinuously();
    struct Case {
        int32_t state;
        int32_t reason;
        bool errorTrace;
    };
    // Only state 0 together with reason 0 is a position, so (0, 7) is ignored with a trace. State
    // -1 with reason 0, 3 or 5 is ignored silently, while reasons 1, 2, 4 and 6 are the failures
    // of the next tests. Reason 1 with state -2 is no failure either.
    const Case cases[] = {{1, 0, false}, {-1, 0, false}, {-1, 3, false}, {-1, 5, false},
                          {7, 0, true},  {-2, 1, true},  {-1, 9, true},  {0, 7, true}};
    for (const Case& c : cases) {
        testsupport::TraceCapture trace;
        result(c.state, c.reason);
        EXPECT_EQ(state(), CSewWithDqp::sewingActive) << c.state << " " << c.reason;
        EXPECT_FALSE(sew_->isMainDriveBlocked());
        EXPECT_EQ(trace.contains("ignored"), c.errorTrace) << trace.text();
    }
    EXPECT_EQ(drive_->take(), Requests{});
}

TEST_F(SewWithDqpTest, MainDriveFailuresEndTheRunAndFreeTheRunner) {
    // During the start stitches: the run ends at once.
    sew(true);
    drive_->take();
    result(-1, 1);
    // A run that the drive broke off is reported as "done", not as "failed".
    EXPECT_EQ(requester_.take(), Lines{"done"});
    EXPECT_EQ(state(), CSewWithDqp::dqpSewingIdle);

    // While sewing: no stop request, no securing stitch; the stop measurement's outcome ends it.
    sewContinuously();
    result(-1, 2);
    // The telegram ends the pending read and the stop measurement follows. As the drive has
    // failed, no position is awaited and the stopping state is left behind at once.
    telegram();
    EXPECT_EQ(state(), CSewWithDqp::disablingSecurityCircuit);
    // The big window move is still asked; the drive fails it too.
    EXPECT_EQ(drive_->take(), Requests{"USCT_BigWindow! 0 100"});
    // A failure in answer to the big window move ends the run just as a position would, so the
    // runner does not stay occupied.
    result(-1, 6);
    EXPECT_EQ(requester_.take(), Lines{"done"});
    EXPECT_EQ(state(), CSewWithDqp::dqpSewingIdle);
}

TEST_F(SewWithDqpTest, ACancelledRunWithTheDriveBlockedGoesOnToItsEnd) {
    sewContinuously();
    result(-1, 4);
    EXPECT_TRUE(sew_->isMainDriveBlocked());
    // The pending read fails: two repeats of a wrong telegram, then the failure.
    for (int i = 0; i < 3; ++i) telegram(std::string("x\0\0", 3));
    EXPECT_NE(state(), CSewWithDqp::DQPSewingCancelled);
    EXPECT_EQ(state(), CSewWithDqp::disablingSecurityCircuit);
    EXPECT_EQ(drive_->take(), Requests{"USCT_BigWindow! 0 100"});
    position();
    EXPECT_EQ(requester_.take(), Lines{"done"});
}

TEST_F(SewWithDqpTest, AStartOutsideIdleAndEventsAfterTerminationAreDropped) {
    sewContinuously();
    onSew([](CSewWithDqp& s) { s.stopSewingWithPresserFootUp(); });
    // The termination comes while the run is still stopping, with its read and its needle move
    // both unanswered. The stop and the position that follow must not move the state any more.
    onSew([&](CSewWithDqp& s) { s.prepareTerminate(token()); });
    EXPECT_EQ(state(), CSewWithDqp::terminationPrepared);
    onSew([](CSewWithDqp& s) { s.stopSewing(); });
    position();
    EXPECT_EQ(state(), CSewWithDqp::terminationPrepared);
}

TEST_F(SewWithDqpTest, ReadsItsSettingsInPlace) {
    EXPECT_STREQ(sew_->getClassName(), "ASL_CSewWithDqp");
    // Other tests count on these defaults: the 8000 ms of the switch-off test, the four securing
    // stitches and the speed in "ASL_OneShot 1 400".
    EXPECT_EQ(sew_->getSwitchOffTime(), 8000u);
    EXPECT_EQ(sew_->getNumberOfSecuringStitches(), 4u);
    EXPECT_EQ(sew_->getSecuringStitchSpeed(), 400u);
    // The settings are loaded into the procedure that already exists, so its getters must return
    // the new values without it being built again.
    ASSERT_TRUE(
        testsupport::loadText("<root>\n<ASL_CSewWithDqp ID=\"0\" VERSION=\"0\">\n"
                              "<DQP_SWITCH_OFF_TIME>500 </DQP_SWITCH_OFF_TIME>\n"
                              "<DQP_NUMBER_OF_SECURING_STITCHES>2 </DQP_NUMBER_OF_SECURING_STITCHES>\n"
                              "<DQP_SEW_SECURING_STITCH_SPEED>300 </DQP_SEW_SECURING_STITCH_SPEED>\n"
                              "</ASL_CSewWithDqp>\n</root>\n",
                              *sew_));
    EXPECT_EQ(sew_->getSwitchOffTime(), 500u);
    EXPECT_EQ(sew_->getNumberOfSecuringStitches(), 2u);
    EXPECT_EQ(sew_->getSecuringStitchSpeed(), 300u);
}

}  // namespace asl_tests
