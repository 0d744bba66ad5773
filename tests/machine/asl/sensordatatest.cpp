/*
 * Checks how the regulation turns fabric movement telegrams into main drive moves, with the foot's
 * line scripted and the drive replaced by a recorder on a UMS thread. make() loads the authored
 * configuration into a CGetSensorData and the objects wired beside it; exampleSettings() then puts
 * in the limits that the worked numbers rest on. The tests call the regulation on its own thread
 * through onSensor(), which drains the threads, so the recorded moves and too-fast reports can be
 * read right after it. Order matters in the calls: the shot mode setting comes before init(),
 * which takes the mode from it, and a position window is reported before the telegrams that depend
 * on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asl/caslconfigurations.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetsensordata.h"
#include "asl/cpositionnotification.h"
#include "footfixture.h"
#include "asli/cmsgaslfabricmovedtoofast.h"
#include "asli/cmsgaslsetstitchlength.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "support/tracecapture.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace asl_tests {

namespace {

// One recorded move: an empty window name stands for a plain speed command such as {"", 0, 857}, a
// named window for a stop or a single stitch.
struct DriveMove {
    std::string window;
    uint32_t rotations;
    uint32_t speed;
    // The defaulted comparison covers the three fields, so a whole list of moves is checked for
    // content, order and number at once.
    bool operator==(const DriveMove&) const = default;
};

// Lets a failed comparison print the moves in the same form in which the expected lists are
// written.
std::ostream& operator<<(std::ostream& out, const DriveMove& m) {
    return out << "{\"" << m.window << "\", " << m.rotations << ", " << m.speed << "}";
}

using DriveMoves = std::vector<DriveMove>;

// The main drive and the beeper: record what the regulation sends.
class RegulatedDrive : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                       public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver {
public:
    // Soft stop and direction are the same for the moves expected here, so they are checked on
    // arrival and left out of DriveMove. The check thus also covers tests that look only at the
    // last move or at the number of moves.
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override {
        EXPECT_TRUE(message.getSoftStop());
        EXPECT_EQ(message.getDirection(), 1);
        moves.add({message.getWindowName(), message.getRotations(), message.getSpeed()});
    }
    void onMsgASLFabricMovedTooFast(const ASLI::CMsgASLFabricMovedTooFast&) override { tooFast.add(1); }
    msgitest::Log<DriveMove> moves;
    msgitest::Log<int> tooFast;
};

// An owner of nested settings the regulation does not read.
class SettingsOwner : public SERI::IComplexType {
public:
    // The callback decides which attributes this owner offers, so one class can stand in for both
    // the sewing procedure and the sensor test.
    explicit SettingsOwner(std::function<void(SERI::ISerContext&)> describe) : describe_(std::move(describe)) {}
    const char* getClassName() override { return "SettingsOwner"; }
    void describeAttributes(SERI::ISerContext& context) override { describe_(context); }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    std::function<void(SERI::ISerContext&)> describe_;
};

class SensorDataTest : public FootTest {
protected:
    // The recorder is created on the UMS thread, apart from the regulation's thread, so moves
    // reach it asynchronously and a test has to drain the threads before it reads them.
    void SetUp() override {
        FootTest::SetUp();
        ums_ = threads_.thread("UMS", 10);
        threads_.runOn(ums_, [&] { drive_ = std::make_unique<RegulatedDrive>(); });
        scriptedLine();
    }
    void TearDown() override {
        threads_.runOn(ums_, [&] { drive_.reset(); });
        // The configuration was given the addresses of sewing_ and sensorTest_. Members are
        // destroyed in reverse order of declaration, so those two would go before configuration_;
        // releasing it here keeps it from outliving them.
        threads_.runOn(asl_, [&] { configuration_.reset(); });
        FootTest::TearDown();
    }

    // The regulation with the authored configuration, edited by the text edit;
    // resolution 1 count = 1 mm unless given.
    CGetSensorData* make(const std::function<void(std::string&)>& edit = {}, float resolution = 1.0f) {
        // A repeated call makes a new regulation and replaces configuration_, so sensorData_
        // refers to the latest one and a loop over cases starts from freshly read settings.
        sensorData_ = command<CGetSensorData>();
        auto* x = command<CGetResolutionX>();
        auto* y = command<CGetResolutionY>();
        threads_.runOn(asl_, [&] {
            configuration_ = std::make_unique<CAslConfigurations>();
            // The objects are wired before the text is loaded, because loading passes the nested
            // settings on to them.
            configuration_->setGetResolutionX(x);
            configuration_->setGetResolutionY(y);
            configuration_->setGetSensorData(sensorData_);
            configuration_->setSewWithDqp(&sewing_);
            configuration_->setTestDqpSensor(&sensorTest_);
            testsupport::TextStore store;
            std::string text = testsupport::authoredText("AslConfigurations1.xml");
            // The edit changes the text before it is parsed, so an altered value takes the same
            // path, range checks included, as an authored one.
            if (edit) edit(text);
            store.texts[CAslConfigurations::kClassName] = text;
            // ASSERT_TRUE returns from the lambda only: after a failed load make() still returns
            // the object, but without its resolution, configuration and versions.
            ASSERT_TRUE(store.loadObject(*configuration_));
            // The resolution is millimetres per count and is set directly, so no resolution query
            // has to be answered on the line: at 0.5, one count is 0.5 mm.
            versions_->setResolutionX(resolution);
            versions_->setResolutionY(resolution);
            sensorData_->setConfiguration(configuration_.get());
            sensorData_->setVersions(versions_.get());
        });
        return sensorData_;
    }
    // The settings of the regulation's own examples.
    void exampleSettings() {
        onSensor([](CGetSensorData& s) {
            CGetSensorData::Settings& c = s.settings();
            // Replaces the authored 1.0. It divides the computed speed: 0.5 mm a telegram at a 2
            // mm stitch gives 0.5 x 3000 / 1.75 = 857, where 1.0 would give 1500, above the limit.
            c.telegrammValid = 1.75f;
            c.maxSpeedMainDrive = 1000;
            c.minSpeedMainDrive = 100;
            c.speedChangeHysteresis = 20;
            c.boostStartOffsetBaseMode1 = 15.0f;
            c.boostStartOffsetDyn = 1.0f;
            c.baseResolution = 1.0f;
            // The filter lengths are not touched and stay as authored, 8 and 4. A test that needs
            // a mean over fewer telegrams sets filterDefaultLenMode1 itself before init().
            c.boostStartStopDetect = 3;
            s.applySettings();
        });
    }
    // The function runs on the regulation's thread; the drain afterwards waits for the messages it
    // sent, so the drive's log is complete when this returns.
    void onSensor(const std::function<void(CGetSensorData&)>& fn) {
        threads_.runOn(asl_, [&] { fn(*sensorData_); });
        threads_.drain();
    }
    DriveMoves moves() { return drive_->moves.values(); }
    // Announces a parameter as changed from the UMS thread, so the regulation receives it as a
    // message from another thread; the drain ensures it has been taken before the test goes on.
    void publish(int32_t id, int32_t value) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
        });
        threads_.drain();
    }

    OMThread* ums_ = nullptr;
    std::unique_ptr<RegulatedDrive> drive_;
    std::unique_ptr<CAslConfigurations> configuration_;
    CGetSensorData* sensorData_ = nullptr;
    // Targets of the nested settings. They start at zero and the values expected after a load are
    // not zero, so an attribute that was not read shows up.
    uint32_t switchOffTime_ = 0, securingStitches_ = 0, securingSpeed_ = 0, xyTime_ = 0;
    double angle_ = 0.0;
    // The lambda holds this and binds the fields by reference when the configuration is read, so
    // the loaded values land directly in the fixture.
    SettingsOwner sewing_{[this](SERI::ISerContext& c) {
        SERI::addAttribute(c, "DQP_SWITCH_OFF_TIME", switchOffTime_);
        SERI::addAttribute(c, "DQP_NUMBER_OF_SECURING_STITCHES", securingStitches_);
        SERI::addAttribute(c, "DQP_SEW_SECURING_STITCH_SPEED", securingSpeed_);
    }};
    SettingsOwner sensorTest_{[this](SERI::ISerContext& c) {
        SERI::addAttribute(c, "DQP_GETXYDATA_TIME", xyTime_);
        SERI::addAttribute(c, "DQP_ANGLE", angle_);
    }};
};

// Fails the test when the authored text no longer holds the searched piece, which would otherwise
// leave a case running with unedited settings. The function must return void for ASSERT_NE, which
// leaves this helper but not its caller.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

}  // namespace

TEST_F(SensorDataTest, TheAuthoredConfigurationReachesTheRegulationAndEveryOwner) {
    make();
    // These are the authored values, without exampleSettings(): telegrammValid is 1.0 here, while
    // most worked numbers in the other tests use 1.75.
    onSensor([](CGetSensorData& s) {
        const CGetSensorData::Settings& c = s.settings();
        EXPECT_EQ(c.telegrammValid, 1.0f);
        EXPECT_EQ(c.maxSpeedMainDrive, 1000u);
        EXPECT_EQ(c.minSpeedMainDrive, 100u);
        EXPECT_EQ(c.filterDefaultLenMode1, 8);
        EXPECT_EQ(c.filterDefaultLenMode2, 4);
        EXPECT_EQ(c.boostStartStopDetect, 3);
        EXPECT_FALSE(c.decelerationBreakOn);
        EXPECT_EQ(s.getUpperSpeed(), 1000u);
    });
    EXPECT_EQ(configuration_->getStitchLengthMin(), 1000u);
    EXPECT_EQ(configuration_->getStitchLengthMax(), 4000u);
    EXPECT_EQ(configuration_->getResolutionRetryMax(), 2);
    EXPECT_FALSE(configuration_->getMsgCheckDqpFoot().empty());
    // One load must also have filled the objects nested in the configuration; these values arrived
    // through the two SettingsOwner callbacks.
    EXPECT_EQ(switchOffTime_, 8000u);
    EXPECT_EQ(securingStitches_, 4u);
    EXPECT_EQ(securingSpeed_, 400u);
    EXPECT_EQ(xyTime_, 100u);
}

TEST_F(SensorDataTest, DefaultsBeforeTheConfigurationIsRead) {
    // Made without make(), so nothing has been loaded and the values come from construction alone.
    CGetSensorData* s = command<CGetSensorData>();
    const CGetSensorData::Settings& c = s->settings();
    EXPECT_STREQ(s->getClassName(), "ASL_CGetSensorData");
    EXPECT_EQ(c.boostStartOffsetBaseMode1, 15.0f);
    EXPECT_EQ(c.boostStartOffsetBaseMode2, 15.0f);
    EXPECT_EQ(c.boostStartOffsetDyn, 1.0f);
    EXPECT_EQ(c.telegrammValid, 1.75f);
    // Without a default: a defined zero.
    EXPECT_EQ(c.boostOffsetReduction, 0.0f);
    EXPECT_EQ(c.filterDefaultLenMode1, 0);
    EXPECT_EQ(c.maxSpeedMainDrive, 0u);
    EXPECT_FALSE(c.decelerationBreakOn);
    // The filter in use has a length of its own, 16, although both configured lengths are still 0.
    EXPECT_EQ(s->getFilterLength(), 16);
    // The stitch length is optional: unset is distinct from zero, and init() relies on that to
    // choose its default.
    EXPECT_FALSE(s->getStitchLength().has_value());
}

TEST_F(SensorDataTest, FilterLengthsOutsideTheRingAreClampedAsTheyAreRead) {
    struct Case {
        const char* mode1;
        const char* mode2;
        uint16_t want1;
        uint16_t want2;
        int traces;
    };
    // The lengths are text, with the blank that follows the number in the file, because the
    // replaced piece includes it. Each value out of range leaves one trace: 0 becomes 1 and 25
    // becomes 20, two traces; 21 becomes 20 beside a valid 4, one trace; the limits 1 and 20 pass
    // unchanged.
    const Case cases[] = {{"0 ", "25 ", 1, 20, 2}, {"1 ", "20 ", 1, 20, 0}, {"21 ", "4 ", 20, 4, 1}};
    for (const Case& c : cases) {
        // A new capture for each case keeps the traces of the load before out of the count.
        testsupport::TraceCapture trace;
        make([&](std::string& text) {
            replaceOnce(text, "<cDQP_FILTER_DEFAULTLEN_MODE1>8 ",
                        std::string("<cDQP_FILTER_DEFAULTLEN_MODE1>") + c.mode1);
            replaceOnce(text, "<cDQP_FILTER_DEFAULTLEN_MODE2>4 ",
                        std::string("<cDQP_FILTER_DEFAULTLEN_MODE2>") + c.mode2);
        });
        EXPECT_EQ(sensorData_->settings().filterDefaultLenMode1, c.want1) << c.mode1;
        EXPECT_EQ(sensorData_->settings().filterDefaultLenMode2, c.want2) << c.mode2;
        EXPECT_EQ(trace.count("outside 1..20"), c.traces) << trace.text();
    }
}

TEST_F(SensorDataTest, StitchLengthsAreClampedAndSetTheLimits) {
    make();
    exampleSettings();
    testsupport::TraceCapture trace;
    struct Case {
        uint32_t sent;
        uint32_t kept;
        const char* text;  // null: no level-2 record
    };
    // Lengths are in micrometres and the limits, 1000 and 4000, come from the configuration. Both
    // limits are themselves allowed: 999 is raised to 1000 with a record, 1000 is kept without
    // one.
    const Case cases[] = {
        {500, 1000, "StitchLength = 500um was sent. StitchLength min=1.0mm allowed."},
        {999, 1000, "StitchLength = 999um was sent. StitchLength min=1.0mm allowed."},
        {1000, 1000, nullptr},
        {4000, 4000, nullptr},
        {4001, 4000, "StitchLength = 4001um was sent. StitchLength max=4.0mm allowed."},
        {2500, 2500, nullptr},
    };
    for (const Case& c : cases) {
        trace.clear();
        // The length arrives as a message, as it would from its real sender, not through
        // setStitchLength().
        threads_.runOn(asl_, [&] { ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender().send(c.sent); });
        threads_.drain();
        EXPECT_EQ(sensorData_->getStitchLength(), c.kept) << c.sent;
        EXPECT_EQ(trace.contains("allowed."), c.text != nullptr) << trace.text();
        if (c.text != nullptr) {
            EXPECT_TRUE(trace.contains(c.text)) << trace.text();
        }
    }
}

TEST_F(SensorDataTest, InitWithoutAStitchLengthTakes2000AndTheTwoPathCapsDiffer) {
    make();
    exampleSettings();
    testsupport::TraceCapture trace;
    // No stitch length has been set so far, so init() falls back to 2000 and says so in the trace.
    onSensor([](CGetSensorData& s) { s.init(); });
    EXPECT_EQ(sensorData_->getStitchLength(), 2000u);
    EXPECT_TRUE(trace.contains("CGetSensorData::init(): stitchLength not set, use default 2000")) << trace.text();
    // The cap depends on the path that set it: init() gives 1000 x 0.175 = 175, setting a stitch
    // length gives 1000 x 0.00175 = 1.75, a hundredth of it. The next init() returns to 175, so
    // the order of the two calls decides which cap holds.
    EXPECT_FLOAT_EQ(sensorData_->getPathCap(), 1000 * 0.175f);
    onSensor([](CGetSensorData& s) { s.setStitchLength(3000); });
    onSensor([](CGetSensorData& s) { s.setStitchLength(2000); });
    EXPECT_FLOAT_EQ(sensorData_->getPathCap(), 1000 * 0.00175f);
    onSensor([](CGetSensorData& s) { s.init(); });
    EXPECT_FLOAT_EQ(sensorData_->getPathCap(), 1000 * 0.175f);
}

TEST_F(SensorDataTest, ContinuousModeTurnsTheMeanSpeedIntoAShaftSpeed) {
    make({}, 0.5f);
    exampleSettings();
    onSensor([](CGetSensorData& s) {
        // With a filter of one telegram the mean is the last path itself; the authored length of 8
        // would average it with other entries.
        s.settings().filterDefaultLenMode1 = 1;
        s.setShotModeEnabled(false);
        s.setStitchLength(2000);
        s.init();
        // In continuous mode the speed of a running shaft is set in window 1, so the window is
        // reported before the telegram.
        s.onPositionReached(1);
        // One count at 0.5 mm a count: a mean path of 0.5 a telegram.
        EXPECT_TRUE(s.processXYData(1, 0));
        EXPECT_FLOAT_EQ(s.getMeanSpeed(), 0.5f);
    });
    // 0.5 mm a telegram x 6,000,000 / 2000 um = 1500, divided by telegrammValid 1.75 gives 857.1,
    // commanded as 857.
    EXPECT_EQ(moves(), (DriveMoves{{"", 0, 857}}));
}

TEST_F(SensorDataTest, TooFastIsReportedOnceThenEveryEleventhComputation) {
    make();
    exampleSettings();
    onSensor([](CGetSensorData& s) {
        s.setShotModeEnabled(false);
        s.init();
    });
    std::vector<size_t> reports;
    for (int i = 1; i <= 12; ++i) {
        // Calls the speed step directly, without telegrams or windows; 5000 is above the upper
        // speed of 1000 and counts as too fast.
        onSensor([](CGetSensorData& s) { s.doRunMainDrive(5000.0f); });
        reports.push_back(drive_->tooFast.size());
    }
    // The first computation reports, the next ten are silent and the twelfth, eleven after the
    // first, reports again.
    EXPECT_EQ(reports, (std::vector<size_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    // The speed is capped at 1000 in all twelve computations, so the drive is told once and the
    // repeats are held back as unchanged.
    EXPECT_EQ(moves(), (DriveMoves{{"", 0, 1000}}));
    // A speed within the limit re-arms the report.
    onSensor([](CGetSensorData& s) {
        // 500 resets the count, so the next 5000 reports at once, the third report, instead of
        // staying silent for ten computations.
        s.doRunMainDrive(500.0f);
        s.doRunMainDrive(5000.0f);
    });
    EXPECT_EQ(drive_->tooFast.size(), 3u);
}

TEST_F(SensorDataTest, TheHysteresisHoldsBackSmallChanges) {
    make();
    exampleSettings();
    struct Case {
        float speed;
        bool sent;
    };
    // Measured from 900 with a hysteresis of 20: a difference of exactly 20 is sent (880, 920),
    // anything smaller is not (881, 919, 919.9).
    const Case cases[] = {{881, false}, {900, false}, {919, false}, {880, true}, {920, true}, {919.9f, false}};
    for (const Case& c : cases) {
        onSensor([](CGetSensorData& s) {
            s.setShotModeEnabled(false);
            s.init();
            s.doRunMainDrive(900.0f);
        });
        // Counted after the 900 has been commanded, so the difference below shows the second speed
        // alone.
        const size_t before = moves().size();
        onSensor([&](CGetSensorData& s) { s.doRunMainDrive(c.speed); });
        EXPECT_EQ(moves().size() - before, c.sent ? 1u : 0u) << c.speed;
    }
    // Below the lowest speed the lowest is commanded; DecelerationBreakOn sets the rotations.
    onSensor([](CGetSensorData& s) {
        s.settings().decelerationBreakOn = true;
        s.init();
        s.doRunMainDrive(3.0f);
    });
    // 3 is raised to the minimum of 100, and the rotations are 1 where the other speed commands
    // carry 0.
    EXPECT_EQ(moves().back(), (DriveMove{"", 1, 100}));
}

TEST_F(SensorDataTest, ZeroTelegramsSetTheStartBoost) {
    make();
    exampleSettings();
    onSensor([](CGetSensorData& s) {
        s.setShotModeEnabled(false);
        s.setStitchLength(3000);
        s.init();
        s.onPositionReached(1);
        // boostStartStopDetect is 3: the first two telegrams without movement leave the boost at 0
        // and the third sets it.
        s.processXYData(0, 0);
        s.processXYData(0, 0);
        EXPECT_EQ(s.getBoost(), 0.0f);
        s.processXYData(0, 0);
        EXPECT_FLOAT_EQ(s.getBoost(), 11.4f);
    });
}

TEST_F(SensorDataTest, WindowTwoStopsTheShaftNeedleUpOnce) {
    make();
    exampleSettings();
    struct Case {
        bool shotModeEnabled;
        int32_t dx;  // the movement seen in window 1 before
        DriveMoves stops;
    };
    const Case cases[] = {
        {true, 0, {{"USC_NeedleStopTop", 0, 100}}},
        {false, 0, {}},  // shot mode not enabled: continuous mode stays
        {true, 10, {}},  // moving fast: continuous mode stays
    };
    for (const Case& c : cases) {
        onSensor([&](CGetSensorData& s) {
            // Switched off before init() so that each case starts in continuous mode. Enabling it
            // afterwards merely permits the change to shot mode, which is then decided in window
            // 2.
            s.setShotModeEnabled(false);
            s.setStitchLength(2000);
            s.init();
            s.setShotModeEnabled(c.shotModeEnabled);
            s.onPositionReached(1);
            s.processXYData(c.dx, 0);
        });
        const size_t before = moves().size();
        onSensor([](CGetSensorData& s) {
            s.onPositionReached(2);
            // Two telegrams in window 2 check that the stop is sent once: the second must not add
            // another move.
            EXPECT_FALSE(s.processXYData(0, 0));
            EXPECT_FALSE(s.processXYData(0, 0));
        });
        const DriveMoves all = moves();
        // Compares just the moves sent since window 2 was entered; the movement in window 1 may
        // have commanded a speed before.
        EXPECT_EQ(DriveMoves(all.begin() + static_cast<long>(before), all.end()), c.stops) << c.shotModeEnabled << c.dx;
        // A stop and the change to shot mode go together: where no stop is expected the regulation
        // must still be in continuous mode.
        EXPECT_EQ(sensorData_->isShotModeActive(), !c.stops.empty());
    }
}

TEST_F(SensorDataTest, ShotModeSewsOneStitchPerStitchLength) {
    make();
    exampleSettings();
    onSensor([](CGetSensorData& s) {
        s.setShotModeEnabled(true);
        s.setStitchLength(2000);
        s.init();
        // Enabled before init(), so the regulation starts in shot mode without passing through
        // window 2.
        ASSERT_TRUE(s.isShotModeActive());
        s.onPositionReached(0);
        // At 1 mm a count the first telegram brings 1 mm, short of the 2 mm stitch. The second
        // completes it and triggers the stitch; the third is the first millimetre towards the next
        // one and triggers nothing.
        EXPECT_FALSE(s.processXYData(1, 0));
        EXPECT_TRUE(s.processXYData(1, 0));  // 2 mm: one stitch
        EXPECT_FALSE(s.processXYData(0, 1));
    });
    EXPECT_EQ(moves(), (DriveMoves{{"ASL_OneShot", 1, 400}}));
}

TEST_F(SensorDataTest, TelegramsReportToTheRequester) {
    make();
    exampleSettings();
    struct Case {
        bool running;
        bool switchOff;
        std::string telegram;
        Lines reports;
    };
    // A telegram is the letter s and one byte each for x and y. The length 3 is given because a
    // plain C string would end at the first zero byte. Missing movement is reported only while the
    // regulation runs with switch-off enabled.
    const Case cases[] = {
        {false, true, std::string("s\0\0", 3), {"done"}},             // not running: not used
        {true, true, std::string("s\1\0", 3), {"fabric not moved"}},  // shot mode: no stitch yet
        {true, false, std::string("s\1\0", 3), {"done"}},             // switch-off disabled
    };
    for (const Case& c : cases) {
        onSensor([&](CGetSensorData& s) {
            s.setShotModeEnabled(true);
            s.init();
            s.setSwitchOffEnabled(c.switchOff);
            if (c.running) s.run();
        });
        // The bytes are put on the line before the command is run, so the answer is already
        // waiting when it reads.
        scripted_.arrive(c.telegram);
        EXPECT_EQ(run({sensorData_}), c.reports) << c.telegram;
        // The command goes on executing after its report, since it keeps reading telegrams; stop()
        // is what ends both the executing and the running state.
        EXPECT_TRUE(sensorData_->isExecuting());
        onSensor([](CGetSensorData& s) { s.stop(); });
        EXPECT_FALSE(sensorData_->isExecuting());
        EXPECT_FALSE(sensorData_->isRunning());
    }
    // A wrong first byte is read again twice, then the requester hears of the failure.
    onSensor([](CGetSensorData& s) {
        s.init();
        s.run();
    });
    scripted_.arrive(std::string("x\0\0", 3));
    Lines reports = run({sensorData_});
    // Three wrong telegrams in all: the first two leave the requester without a report, the third
    // brings the failure.
    for (int retry = 0; retry < 2; ++retry) {
        EXPECT_TRUE(reports.empty());
        scripted_.arrive(std::string("x\0\0", 3));
        threads_.drain();
        reports = requester_.take();
    }
    EXPECT_EQ(reports, Lines{"failed"});
    // Neither reading telegrams nor the repeats after a wrong byte write anything to the foot.
    EXPECT_TRUE(scripted_.written.empty());
}

TEST_F(SensorDataTest, SpeedParametersChangeTheLimits) {
    make();
    exampleSettings();
    // A limit of 800, below the configured 1000, leaves the upper speed at 1000; 1200 raises it.
    publish(CGetSensorData::SEW_SPEED_LIMIT, 800);
    EXPECT_EQ(sensorData_->getUpperSpeed(), 1000u);
    publish(CGetSensorData::SEW_SPEED_LIMIT, 1200);
    EXPECT_EQ(sensorData_->getUpperSpeed(), 1200u);
    onSensor([](CGetSensorData& s) {
        s.setShotModeEnabled(false);
        s.init();
        // Gives the last commanded speed a value other than zero, so that its reset by the idle
        // speed below can be seen.
        s.doRunMainDrive(500.0f);
    });
    publish(CGetSensorData::DQP_IDLE_SPEED, 300);
    EXPECT_EQ(sensorData_->settings().minSpeedMainDrive, 300u);
    // A new idle speed becomes the minimum and also clears the last speed from 500 to 0, so the
    // next computation is compared with a standing shaft. 200 is then raised to 300 and sent.
    EXPECT_EQ(CGetSensorData::getLastSpeed(), 0u);
    onSensor([](CGetSensorData& s) { s.doRunMainDrive(200.0f); });
    EXPECT_EQ(moves().back(), (DriveMove{"", 0, 300}));
}

// Without an idle speed the regulation stops the shaft once the fabric stands. The shaft comes to
// rest wherever it runs down, here needle up, outside window 1; the fabric moving again starts it
// from there, and the running shaft's speed is again only set in window 1.
TEST_F(SensorDataTest, AShaftTheRegulationStoppedStartsAgainWhereverItStands) {
    make();
    exampleSettings();
    publish(CGetSensorData::DQP_IDLE_SPEED, 0);
    onSensor([](CGetSensorData& s) {
        // The path of 1 mm stays in a filter of two for two telegrams: means of 0.5, 0.5 and 0.
        // That gives 857, no change, then 0, which is sent as 0 because the minimum speed is 0.
        s.settings().filterDefaultLenMode1 = 2;
        s.setShotModeEnabled(false);
        s.setStitchLength(2000);
        s.init();
        s.onPositionReached(1);
        s.processXYData(1, 0);
        s.processXYData(0, 0);
        s.processXYData(0, 0);
    });
    EXPECT_EQ(moves(), (DriveMoves{{"", 0, 857}, {"", 0, 0}}));
    onSensor([](CGetSensorData& s) {
        // Window 0 is not the one in which a running shaft's speed is set, yet the stopped shaft
        // must start from it.
        s.onPositionReached(0);
        EXPECT_TRUE(s.processXYData(1, 0));
        s.processXYData(0, 0);
        s.processXYData(0, 0);
    });
    // A single further move: the start at 857. The mean falls to 0 again, but the shaft is running
    // now and outside window 1, so no second stop is sent.
    EXPECT_EQ(moves(), (DriveMoves{{"", 0, 857}, {"", 0, 0}, {"", 0, 857}}));
}

TEST_F(SensorDataTest, PositionNotificationsTellTheWindowEntered) {
    struct Log : IPositionNotificationCB {
        void onPositionReached(uint16_t id) override { ids.add(id); }
        msgitest::Log<uint16_t> ids;
    } log;
    std::unique_ptr<CPositionNotification> notification;
    threads_.runOn(asl_, [&] {
        notification = std::make_unique<CPositionNotification>(&log, 2, "ASL_NeedlePositionDown");
        // Resolved and activated on the regulation's thread; the window messages sent below come
        // from the UMS thread.
        EXPECT_TRUE(notification->resolveRelations());
        notification->activate();
    });
    auto send = [&](const char* window, bool in) {
        threads_.runOn(ums_, [&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send(window, in, 1, 0);
        });
        threads_.drain();
    };
    send("ASL_NeedlePositionDown", true);
    send("ASL_NeedlePositionDown", false);
    send("ASL_NeedlePositionUp", true);
    // Of the three messages only the entry into the notification's own window calls back, with the
    // id given at construction; leaving it and entering another window do not.
    EXPECT_EQ(log.ids.values(), std::vector<uint16_t>{2});
    threads_.runOn(asl_, [&] { notification->deactivate(); });
    send("ASL_NeedlePositionDown", true);
    // After deactivate() the same entry is no longer passed on, so the count stays at 1.
    EXPECT_EQ(log.ids.size(), 1u);
    threads_.runOn(asl_, [&] { notification.reset(); });
}

// The window notification runs on the main drive's thread while the regulation
// evaluates telegrams on its own: the last window is shared between them (a
// ThreadSanitizer build reports a plain field here).
TEST_F(SensorDataTest, TheLastWindowIsWrittenOnTheDrivesThreadWhileTelegramsAreEvaluated) {
    make();
    exampleSettings();
    onSensor([](CGetSensorData& s) {
        s.setShotModeEnabled(false);
        s.init();
    });
    std::unique_ptr<CPositionNotification> notification;
    threads_.runOn(asl_, [&] {
        notification = std::make_unique<CPositionNotification>(sensorData_, 1, "ASL_NeedlePositionUpFabric");
        notification->activate();
    });
    constexpr int kPasses = 200;
    // Both loops are posted instead of being run one after the other, so that they can overlap;
    // the drain below waits for both.
    threads_.post(ums_, [] {
        UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
        for (int i = 0; i < kPasses; ++i) sender.send("ASL_NeedlePositionUpFabric", true, 1, 0);
    });
    threads_.post(asl_, [this] {
        for (int i = 0; i < kPasses; ++i) sensorData_->processXYData(1, 0);
    });
    threads_.drain();
    // The loops report window 1 alone, so the final value is fixed however the two threads
    // interleave.
    EXPECT_EQ(sensorData_->getLastWindow(), 1u);
    threads_.runOn(asl_, [&] {
        // Deactivated and destroyed on the regulation's thread, after the drain, when no window
        // message is still under way.
        notification->deactivate();
        notification.reset();
    });
}

}  // namespace asl_tests
