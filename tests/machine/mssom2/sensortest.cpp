// The manual speed sensor: pedal classification, the speed formula, requests,
// results and serials, the held-button start, the kickback key code, the
// needle-stop toggle and the key observers; the authored pedal data.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kici/cmsgkickeystatechanged.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"
#include "mssom2/cchangeneedlestopposition.h"
#include "mssom2/cfootcontrolsensorobserver.h"
#include "mssom2/cmanualspeedsensor.h"
#include "mssom2/cvfmobserver.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/threadrunner.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxshow.h"
#include "support/tracecapture.h"
#include "ussi/cmsgussstate.h"
#include "vfm/ckeycodemap.h"

namespace mssom2_tests {

using MSSOM2::CManualSpeedSensor;
using Pedal = MSSOM2::CManualSpeedSensor::CFootControlSensorObserver;
using Request = std::tuple<int32_t, uint32_t>;

namespace {

std::string readAppData(const char* name) {
    // A file that cannot be opened is not reported here: the stream inserts nothing and the result
    // is an empty string, so it shows up only in the caller's own checks. Binary mode keeps the
    // bytes as they are stored.
    std::ifstream file(std::string(TQX_APPDATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void streamInto(SERI::IComplexType& object, const std::string& text) {
    // The reader gets a pointer into the text, not a string, so the text has to live until
    // streaming is done. It does, as reader and streamer both end with this call, even when the
    // caller passes a temporary.
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(&object);
}

// The upper shaft control: records the requests, answers when told.
class Strategy : public MSSI::CMsgMSSSet::CMsgMSSSetReceiver,
                 public MSSI::CMsgMSSResult::CMsgMSSResultSender,
                 public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionReceiver,
                 public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver,
                 public USSI::CMsgUSSState::CMsgUSSStateSender,
                 public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender,
                 public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
                 public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseReceiver {
public:
    // Subscriptions belong to the thread that makes them in these tests, so the fixture constructs
    // this object on the USC thread. A test that expects another key code subscribes it itself, as
    // the kickback test does with 5.
    Strategy() { subscribeKeyCode(800, true, false); }
    void onMsgMSSSet(const MSSI::CMsgMSSSet& message) override {
        requests.add({message.getState(), message.getValue()});
        // Kept so that result() can answer this very request. The callback runs on the USC thread
        // while tests read the value from their own, hence the atomic.
        lastSerial = static_cast<int32_t>(message.getSerialNumber());
    }
    void onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition&) override { ++toggles; }
    void onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) override {
        keys.add({message.getKeyCode(), message.isKeyPressed()});
    }
    // The user interface's message boxes.
    void onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& message) override {
        // The serial number is logged because it later serves as the box id. A show with serial 12
        // becomes "show 12 text" and its close "close 12", which lets a test match the two.
        boxes.add("show " + std::to_string(message.getSerialNumber()) + " " + message.getText());
    }
    void onMsgUICMessageBoxClose(const UICI::CMsgUICMessageBoxClose& message) override {
        boxes.add("close " + std::to_string(message.getBoxId()));
    }
    msgitest::Log<Request> requests;
    msgitest::Log<std::string> boxes;
    msgitest::Log<std::tuple<int32_t, bool>> keys;
    std::atomic<int32_t> lastSerial{0};
    std::atomic<int> toggles{0};
};

// Runs a real sensor on the MSS thread against a Strategy on the USC thread, with time moved by
// hand. One step of advance() stands for 10 ms: the 500 ms pedal rest is advance(50) and the 150
// ms kick time advance(15). Objects are created, called and destroyed on their own thread through
// runOn, and the test body looks at logs and states in between.
class SensorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        mss_ = threads_.thread("MSS", 13);
        usc_ = threads_.thread("USC", 21);
        // The strategy comes first so that it is already listening when the sensor starts its
        // behavior.
        threads_.runOn(usc_, [&] { strategy_ = std::make_unique<Strategy>(); });
        threads_.runOn(mss_, [&] {
            sensor_ = std::make_unique<CManualSpeedSensor>(mss_);
            sensor_->startBehavior();
            sensor_->onSliderValue(100);  // no slider: full
        });
    }
    void TearDown() override {
        // Each object is destroyed on the thread that created it, the sensor before its partner.
        // Both must be gone before the key code map is destroyed, so that a map streamed in by one
        // test does not carry over into the next.
        threads_.runOn(mss_, [&] { sensor_.reset(); });
        threads_.runOn(usc_, [&] { strategy_.reset(); });
        threads_.drain();
        VFM::CKeyCodeMap::destroyInstance();
    }
    void on(const std::function<void(CManualSpeedSensor&)>& fn) {
        threads_.runOn(mss_, [&] { fn(*sensor_); });
        // Draining lets the messages caused by the call reach the other thread, so a test can
        // compare the logged requests right after on() returns.
        threads_.drain();
    }
    // Answers the last request (or another id) with a result.
    void result(int32_t state, int32_t id = 0) {
        threads_.runOn(usc_, [&] {
            // An id of 0 means "the last request", so 0 cannot be passed as an explicit id. Before
            // any request has been made, lastSerial is itself 0 and the answer goes out with
            // serial 0, which the sensor accepts. Strategy inherits several senders, each with a
            // send(), so the base has to be named.
            strategy_->MSSI::CMsgMSSResult::CMsgMSSResultSender::send(id ? id : strategy_->lastSerial.load(), state);
        });
        threads_.drain();
    }
    void pedal(uint32_t value, int32_t range) {
        on([&](CManualSpeedSensor& s) { s.onFootControlRange(value, range); });
    }
    std::vector<Request> takeRequests() {
        // The log is never cleared; seen_ marks how far earlier calls have read. Comparing the
        // returned list as a whole therefore also proves that no extra request was sent. Tests
        // call this and drop the result to skip requests they do not care about.
        std::vector<Request> all = strategy_->requests.values();
        std::vector<Request> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    bool in(const char* state) {
        bool active = false;
        // The state is read on the sensor's own thread, so the query cannot overlap a transition.
        threads_.runOn(mss_, [&] { active = sensor_->isIn(state); });
        return active;
    }
    // Active with a foot control plugged in and accepted.
    void toRunConnect(int32_t enable = 7) {
        // The order matters: the sensor must be enabled before the connection is reported, and the
        // pedal must then rest for 500 ms before the state becomes idle. The stop requested on the
        // way is discarded, so a test starts with an empty list. Enabling with 7 also permits the
        // button start while a foot control is connected; 4 does not.
        result(enable);
        on([](CManualSpeedSensor& s) { s.onFootControlConnection(true); });
        pedal(0, CManualSpeedSensor::Inactive);
        threads_.advance(50);
        ASSERT_TRUE(in("idle"));
        takeRequests();
    }

    // Declared before the strategy and the sensor, so it is destroyed after them: members go in
    // reverse order, and both objects need their threads until the end.
    msgitest::Threads threads_;
    OMThread* mss_ = nullptr;
    OMThread* usc_ = nullptr;
    std::unique_ptr<Strategy> strategy_;
    std::unique_ptr<CManualSpeedSensor> sensor_;
    size_t seen_ = 0;
};

}  // namespace

TEST(FootControlSensorObserverTest, ClassifiesRawValuesIntoRanges) {
    const Pedal::CRanges defaults;
    struct Row {
        uint32_t raw;
        int32_t range;
        uint32_t value;
        bool published;
        int32_t position;
    };
    // The rows sit on both sides of each limit: 4 and 5, 39 and 40, 54 and 55, 79 and 80. Above
    // 105 the value grows linearly up to 175: raw 140 is 35 of 70 steps, half of 255, cut to 127,
    // and 127 of 255 is position 49.
    const Row rows[] = {
        {0, 0, 0, true, 0},       {4, 0, 0, true, 0},   {5, -1, 5, false, 0},    {39, -1, 39, false, 0},
        {40, 2, 0, true, -1},     {54, 2, 0, true, -1}, {55, -1, 0, false, 0},   {79, -1, 0, false, 0},
        {80, 3, 0, true, 0},      {105, 3, 0, true, 0}, {140, 3, 127, true, 49}, {175, 3, 255, true, 100},
        {255, 3, 255, true, 100},
    };
    for (const Row& row : rows) {
        const Pedal::CReading reading = Pedal::classify(defaults, row.raw, 0, 255);
        EXPECT_EQ(reading.range, row.range) << row.raw;
        EXPECT_EQ(reading.value, row.value) << row.raw;
        EXPECT_EQ(reading.published, row.published) << row.raw;
        // Readings in the gaps between the ranges are not published, so their position is not
        // compared.
        if (row.published) {
            EXPECT_EQ(reading.position, row.position) << row.raw;
        }
    }
    // A range lower limit above 0: just above the forward minimum is the lowest speed, never a large one.
    EXPECT_EQ(Pedal::classify(defaults, 106, 10, 255).value, 0u);
}

TEST(ManualSpeedSensorTest, SpeedFormulaAndSerialComparison) {
    EXPECT_EQ(CManualSpeedSensor::computeSpeed(100, 255, 0, 255, 0, 100), 100u);
    // 196 of 255 is 76.86 percent, and the fraction is cut off, not rounded.
    EXPECT_EQ(CManualSpeedSensor::computeSpeed(100, 196, 0, 255, 0, 100), 76u);
    EXPECT_EQ(CManualSpeedSensor::computeSpeed(50, 255, 0, 255, 0, 100), 50u);
    // The capture has to exist before the call, as the trace is written while the speed is
    // computed. A value range of 0 to 0 would otherwise mean a division by zero.
    testsupport::TraceCapture capture;
    EXPECT_EQ(CManualSpeedSensor::computeSpeed(100, 255, 0, 0, 0, 100), 0u);  // no span: speed 0
    EXPECT_TRUE(capture.contains("speed 0"));

    EXPECT_TRUE(CManualSpeedSensor::isAnswerTo(5, 5));
    EXPECT_TRUE(CManualSpeedSensor::isAnswerTo(0, 7));    // a stand-in that heard nothing
    EXPECT_FALSE(CManualSpeedSensor::isAnswerTo(8, 7));   // a newer request of someone else
    EXPECT_TRUE(CManualSpeedSensor::isAnswerTo(-2, 3));   // the counter wrapped past the answer
    EXPECT_FALSE(CManualSpeedSensor::isAnswerTo(2, -3));  // ... or past the request
    // The answer is two steps older than the request, across the signed limit. The wrapped
    // difference is -2 and so counts as an answer, while a plain signed comparison of the two
    // numbers would say the opposite.
    EXPECT_TRUE(CManualSpeedSensor::isAnswerTo(0x7FFFFFFF, static_cast<int32_t>(0x80000001)));
}

TEST(FootControlSensorObserverTest, AuthoredDataGivesTheControlWindowsPedalPositions) {
    msgitest::Threads threads;
    OMThread* mss = threads.thread("MSS", 13);
    std::unique_ptr<Pedal> observer;
    // Without a sensor behind it, the observer serves here only to hold the ranges read from the
    // file; the readings go straight through classify().
    threads.runOn(mss, [&] { observer = std::make_unique<Pedal>(nullptr, mss); });
    streamInto(*observer, readAppData("MSS_FootControlSensorObserver1.xml"));
    struct Row {
        double item;
        int32_t range;
        int32_t percent;
    };
    // The namespace: raw = item x 318.75 (truncated), range 0 to 255; no slider.
    const Row rows[] = {{0, 0, 0}, {0.16, 2, 0}, {0.4, 3, 31}, {0.5, 3, 76}, {0.8, 3, 100}};
    // Item 0.5 gives raw 159. With a forward range of 105 to 175 that is 54 of 70 steps, value
    // 196, and 76 percent. Item 0.8 gives raw 255, which is past the upper limit and stays at 100.
    for (const Row& row : rows) {
        const auto raw = static_cast<uint32_t>(row.item * 318.75);
        const Pedal::CReading reading = Pedal::classify(observer->getRanges(), raw, 0, 255);
        EXPECT_EQ(reading.range, row.range) << row.item;
        EXPECT_EQ(static_cast<int32_t>(CManualSpeedSensor::computeSpeed(100, reading.value, 0, 255, 0, 100)),
                  row.percent)
            << row.item;
    }
    const std::string namespaceText = readAppData("EmulatedMachine1.xml");
    // The rows above depend on this factor and on a slider that stays at 100. If the namespace
    // file changes either, this check or the next one fails and the table has to be worked out
    // again.
    EXPECT_NE(namespaceText.find("<Value>318.75</Value>"), std::string::npos);
    EXPECT_EQ(namespaceText.find("<Value>aiSsuSlider</Value>"), std::string::npos);

    // A stored forward maximum not above the forward minimum is read as the defaults.
    testsupport::TraceCapture capture;
    streamInto(*observer,
               "<root><MSS_FootControlSensorObserver ID=\"1\"><Range4ForwardMin>150 </Range4ForwardMin>"
               "<Range5ForwardPercentage>150 </Range5ForwardPercentage><FilterCount>0 </FilterCount>"
               "</MSS_FootControlSensorObserver></root>");
    // Both limits were stored as 150, so they are equal and leave no forward span. The pair is
    // replaced as a whole, giving 105 and 175, instead of only one of them being corrected.
    EXPECT_EQ(observer->getRanges().range4ForwardMin, 105u);
    EXPECT_EQ(observer->getRanges().range5ForwardPercentage, 175u);
    EXPECT_TRUE(capture.contains("the defaults are used"));
    threads.runOn(mss, [&] { observer.reset(); });
}

TEST_F(SensorTest, StaysInactiveUntilTheStrategyEnablesIt) {
    on([](CManualSpeedSensor& s) {
        s.onFootControlConnection(false);
        s.onVirtualFunction(CManualSpeedSensor::ButtonPressed);
    });
    EXPECT_TRUE(in("inactive"));
    EXPECT_TRUE(takeRequests().empty());
    // Enabled: the first request is a stop once the connect input has reported.
    result(4);
    // The connection reported while inactive does not carry over: the sensor stays in start until
    // the input reports again, and only then asks for the stop.
    EXPECT_TRUE(in("start"));
    on([](CManualSpeedSensor& s) { s.onFootControlConnection(false); });
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{0, 0}}));
    // Enabled again while active: an abort with the current speed, no change of state.
    result(4);
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{-1, 0}}));
    EXPECT_TRUE(in("footControlDisconnected_waitStop"));
}

TEST_F(SensorTest, TheButtonWithoutFootControlStartsAfterItsHoldTime) {
    result(4);
    on([](CManualSpeedSensor& s) { s.onFootControlConnection(false); });
    result(0);  // the stop is answered
    ASSERT_TRUE(in("stop"));
    takeRequests();

    // Released before the hold time: nothing.
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonPressed); });
    threads_.advance(150);
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonReleased); });
    // Press and release together now span 250 steps, beyond the hold time of 200. A request here
    // would mean that the release had not cancelled the running hold timer.
    threads_.advance(100);
    EXPECT_TRUE(takeRequests().empty());

    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonPressed); });
    // Outside embroidery the hold time is 200 steps, that is 2 s. Stopping one step short checks
    // the exact limit, and the start then carries the slider's 100 as its speed.
    threads_.advance(199);
    EXPECT_TRUE(takeRequests().empty());
    threads_.advance(1);
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{2, 100}}));
    // Pressed while running: a stop, then nothing until the stop is answered.
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonPressed); });
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{0, 0}}));
    EXPECT_TRUE(in("waitStop"));
    result(0);
    EXPECT_TRUE(in("stop"));

    // In embroidery the hold time is 200 ms.
    threads_.runOn(usc_,
                   [&] { strategy_->MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender::send(1, 0); });
    // The mode change has to be delivered before the button is pressed, since the shorter hold
    // time is checked in the same call as the press.
    threads_.drain();
    on([](CManualSpeedSensor& s) {
        EXPECT_EQ(s.getButtonHoldMs(), 200u);
        s.onVirtualFunction(CManualSpeedSensor::ButtonPressed);
    });
    threads_.advance(20);
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{2, 100}}));
}

TEST_F(SensorTest, ThePedalStartsChangesAndStopsTheMachine) {
    result(7);
    on([](CManualSpeedSensor& s) { s.onFootControlConnection(true); });
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{0, 0}}));
    EXPECT_TRUE(in("waitNullpass"));
    // Plugged in while pressed: no start until the pedal rested for 500 ms.
    pedal(196, CManualSpeedSensor::Forward);
    pedal(0, CManualSpeedSensor::Inactive);
    threads_.advance(30);
    // This reading breaks the rest after only 300 ms, so the sensor must still be waiting. The
    // pedal then gets a full 500 ms at rest before idle is expected.
    pedal(10, CManualSpeedSensor::Undefined);
    EXPECT_TRUE(in("waitNullpass"));
    pedal(0, CManualSpeedSensor::Inactive);
    threads_.advance(50);
    EXPECT_TRUE(in("idle"));
    EXPECT_TRUE(takeRequests().empty());

    // The first forward reading is a start with state 1 and later speeds are changes with state 3.
    // Value 196 becomes 76 and 255 becomes 100, so the repeated 255 adds nothing to the list.
    pedal(196, CManualSpeedSensor::Forward);
    pedal(255, CManualSpeedSensor::Forward);
    pedal(255, CManualSpeedSensor::Forward);  // the same speed: no request
    pedal(0, CManualSpeedSensor::Inactive);
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{1, 76}, {3, 100}, {0, 0}}));
    EXPECT_TRUE(in("waitStopFC"));
    pedal(130, CManualSpeedSensor::Forward);  // pressed again before the stop is answered
    // Value 130 is 50.98 percent, cut to 50. It goes out as a change, not as a new start, because
    // the stop has not been answered yet.
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{3, 50}}));
    pedal(0, CManualSpeedSensor::Inactive);
    takeRequests();

    // A stop answer for someone else's newer request is ignored; the own one is taken.
    result(0, strategy_->lastSerial.load() + 10);
    EXPECT_TRUE(in("waitStopFC"));
    result(0);
    EXPECT_TRUE(in("idle"));  // the pedal already rests

    // Disabled while running: inactive at once, no stop of its own.
    pedal(196, CManualSpeedSensor::Forward);
    takeRequests();
    // The serial is again ten ahead, as in the stop answer that was ignored above, yet this result
    // takes effect: disabling does not depend on whose request it answers.
    result(5, strategy_->lastSerial.load() + 10);
    EXPECT_TRUE(in("inactive"));
    EXPECT_TRUE(takeRequests().empty());
    // The permission given with 7 at the start of the test is withdrawn together with the
    // enabling.
    on([](CManualSpeedSensor& s) { EXPECT_FALSE(s.isButtonStartAllowed()); });
}

TEST_F(SensorTest, TheButtonWithFootControlNeedsTheStrategysPermission) {
    toRunConnect(4);
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonPressed); });
    EXPECT_TRUE(in("buttonPressedNoFunction"));
    // The hold time has to run out before the message box appears; the press alone only changes
    // the state. No request may follow, which is checked after the release.
    threads_.advance(250);
    ASSERT_EQ(strategy_->boxes.size(), 1u);
    const std::string shown = strategy_->boxes.values()[0];
    // Searching from position 5 skips "show " and finds the space behind the serial number. In
    // "show 12 Footcontrol connected" that is position 7, so the text starts there and the serial
    // is the two characters from 5.
    EXPECT_EQ(shown.substr(shown.find(' ', 5)), " Footcontrol connected");
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonReleased); });
    EXPECT_TRUE(in("idle"));
    EXPECT_TRUE(takeRequests().empty());
    // The box closed is the box shown: its id is the show request's serial number.
    ASSERT_EQ(strategy_->boxes.size(), 2u);
    EXPECT_EQ(strategy_->boxes.values()[1], "close " + shown.substr(5, shown.find(' ', 5) - 5));

    result(7);  // allowed now (an abort, as the sensor is active)
    takeRequests();
    on([](CManualSpeedSensor& s) { s.onVirtualFunction(CManualSpeedSensor::ButtonPressed); });
    threads_.advance(201);
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{2, 100}}));
    EXPECT_TRUE(in("moving_run"));
}

TEST_F(SensorTest, AHeelKickBecomesTheKickbackKeyOrAKickbackRun) {
    on([](CManualSpeedSensor& s) { s.setKickBackKeyCode(5); });
    threads_.runOn(usc_, [&] { strategy_->subscribeKeyCode(5, true, false); });
    toRunConnect();
    // Back at rest within 150 ms: one press and release at 150 ms.
    pedal(0, CManualSpeedSensor::Kickback);
    // The pedal rests again before any time has passed, so the kick is already over when the 150
    // ms end. Nothing may be sent before then, as the sensor waits to see whether the kick is
    // held.
    pedal(0, CManualSpeedSensor::Inactive);
    EXPECT_TRUE(strategy_->keys.values().empty());
    threads_.advance(15);
    using Key = std::tuple<int32_t, bool>;
    EXPECT_EQ(strategy_->keys.values(), (std::vector<Key>{{5, true}, {5, false}}));
    // Held past 150 ms: pressed at 150 ms, released when the pedal rests.
    pedal(0, CManualSpeedSensor::Kickback);
    threads_.advance(15);
    // Two entries come from the short kick, so the third is the press alone; its release follows
    // only when the pedal rests.
    EXPECT_EQ(strategy_->keys.size(), 3u);
    EXPECT_TRUE(in("sendKICKKeyCode"));
    pedal(0, CManualSpeedSensor::Inactive);
    EXPECT_EQ(strategy_->keys.values().back(), (Key{5, false}));
    EXPECT_TRUE(takeRequests().empty());

    // Without a key code: a kickback run, ended by the pedal at rest and the stop answer.
    on([](CManualSpeedSensor& s) { s.setKickBackKeyCode(0); });
    pedal(0, CManualSpeedSensor::Kickback);
    threads_.advance(15);
    pedal(0, CManualSpeedSensor::Inactive);
    // State 6 carries 1 to begin the kickback run and 0 to end it. With a key code set, the same
    // pedal movement produced key messages and no request.
    EXPECT_EQ(takeRequests(), (std::vector<Request>{{6, 1}, {6, 0}}));
    result(0);
    EXPECT_TRUE(in("idle"));
}

TEST_F(SensorTest, HoldingTheKickbackKeyTogglesTheNeedleStopOnce) {
    std::unique_ptr<CManualSpeedSensor::CChangeNeedleStopPosition> toggle;
    threads_.runOn(mss_, [&] {
        toggle = std::make_unique<CManualSpeedSensor::CChangeNeedleStopPosition>(mss_);
        toggle->startBehavior();
        toggle->buttonPressed();
    });
    threads_.advance(100);
    // Released after 100 of the 200 steps. The next 200 steps pass the moment at which the toggle
    // would have come, so a count of 0 shows that the release cancels it.
    threads_.runOn(mss_, [&] { toggle->buttonReleased(); });
    threads_.advance(200);
    EXPECT_EQ(strategy_->toggles, 0);
    threads_.runOn(mss_, [&] { toggle->buttonPressed(); });
    // The toggle comes while the key is still held, when the time is reached. The release and a
    // further 300 steps must not add a second one.
    threads_.advance(200);
    EXPECT_EQ(strategy_->toggles, 1);
    threads_.runOn(mss_, [&] { toggle->buttonReleased(); });
    threads_.advance(300);
    EXPECT_EQ(strategy_->toggles, 1);
    threads_.runOn(mss_, [&] { toggle.reset(); });
}

TEST_F(SensorTest, AKeyPressWaitsForTheUpperShaftSecurity) {
    // Key 6: the start/stop button (function 32 on pressing, 33 on release).
    VFM::CKeyCodeMap::destroyInstance();
    streamInto(*VFM::CKeyCodeMap::getInstance(),
               "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>"
               "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>1</ActivationOnPressed>"
               "<KeyCode><e>6</e></KeyCode><VirtualFunctionCode>32</VirtualFunctionCode><XOR_Functions></"
               "XOR_Functions></Element>"
               "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>0</ActivationOnPressed>"
               "<KeyCode><e>6</e></KeyCode><VirtualFunctionCode>33</VirtualFunctionCode><XOR_Functions></"
               "XOR_Functions></Element>"
               "</Entries></VFM::CKeyCodeMap></root>");
    // Brings the sensor to stop without a foot control, the state in which a forwarded button
    // press is directly visible as buttonPressed.
    result(4);
    on([](CManualSpeedSensor& s) { s.onFootControlConnection(false); });
    result(0);
    ASSERT_TRUE(in("stop"));
    std::unique_ptr<CManualSpeedSensor::CVFMObserver> button;
    threads_.runOn(mss_, [&] {
        // 32 and 33 are the functions that the map above gives for pressing and releasing key 6;
        // the observer turns them into button calls on the sensor.
        button = std::make_unique<CManualSpeedSensor::CVFMObserver>(32, 33, sensor_.get(), mss_);
        button->activate();
    });
    std::unique_ptr<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> keys;
    threads_.runOn(usc_,
                   [&] { keys = std::make_unique<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender>(); });
    auto key = [&](bool pressed) {
        threads_.runOn(usc_, [&] { keys->send(6, pressed); });
        threads_.drain();
    };
    auto security = [&](bool active) {
        threads_.runOn(usc_, [&] { strategy_->USSI::CMsgUSSState::CMsgUSSStateSender::send(active); });
        threads_.drain();
    };
    key(true);
    EXPECT_TRUE(in("stop"));  // held back
    // The press is kept for 300 ms without the security, so it does not expire in that time and
    // still reaches the sensor.
    threads_.advance(30);
    security(true);
    EXPECT_TRUE(in("buttonPressed"));  // forwarded when the security became active
    // Only 20 steps of the hold time of 200 pass, so the release leads back to stop without a
    // start.
    threads_.advance(20);
    key(false);
    EXPECT_TRUE(in("stop"));
    // Released before the security came: only the release.
    security(false);
    key(true);
    key(false);
    // The release must have discarded the press that was held back. Otherwise the security would
    // now deliver it and leave the sensor in buttonPressed with no release to come.
    security(true);
    EXPECT_TRUE(in("stop"));
    // The observer holds a plain pointer to the sensor, so it has to go before TearDown destroys
    // the sensor.
    threads_.runOn(mss_, [&] { button.reset(); });
    threads_.runOn(usc_, [&] { keys.reset(); });
}

}  // namespace mssom2_tests
