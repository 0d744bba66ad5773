/*
 * Tests the foot's sensor: it switches the LED on, reads movement counts at intervals, adds them
 * up to a path with a direction, and switches the LED off again after a stop request. startTest()
 * and stopTest() only post events, and the answers of the commands given to the runner come back
 * as events too. The LED counts as switched only when it has been read back. publishResults()
 * sends out what has changed, and the requester taken by execute() hears of the end through
 * sendCommandDone() or sendCommandFailed().
 */
#include "asl/ctestdqpsensor.h"

#include <cmath>
#include <string>

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/ccommandrunner.h"
#include "asl/cdqpversions.h"
#include "asl/cgetled.h"
#include "asl/cgetxydata.h"
#include "asl/csetled.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace ASL {

namespace {

constexpr double kPi = 3.1415926535;

double degrees(double radians) { return radians * 360.0 / (2.0 * kPi); }

// Rounded half away from zero, saturated to the 32-bit range.
int32_t rounded(double value) {
    const double r = value < 0.0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
    // Written as a negated comparison so that NaN, for which comparisons are false, ends here too
    // and does not reach the cast, where it would be undefined.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

}  // namespace

CTestDqpSensor::CTestDqpSensor(CDQPReader* reader, CDQPWriter* writer, OMThread* thread)
    : OMReactive(thread), CDqpCommand(reader, writer) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CTestDqpSensor;
    // Starts the switching off with a fresh count of tries. The retry after a failed check calls
    // switchLedOff() directly, so that its tries add up.
    const auto ledOff = [](C& o) {
        o.ledRetryCount_ = 0;
        o.switchLedOff();
    };
    auto working = chart_.orState("working");
    auto idleParent = chart_.orState("testDqpSensorIdle", working).entry(traced("testDqpSensorIdle"));
    chart_.leaf("idle", idleParent).tag(idle);
    auto failed = chart_.leaf("sendingCommandFailed", idleParent).tag(sendingCommandFailed).entry([](C& o) {
        trace(TCSI::TL_INFO, "CTestDqpSensorFailed");
        o.sendCommandFailed();
    });

    // The count is cleared only on entry. A repeat moves between settingLed and checkingLedOn
    // inside this state, so the tries add up to the limit.
    auto ledOn = chart_.orState("switchingLedOn", working).entry([](C& o) {
        trace(TCSI::TL_INFO, "switchingLedOn");
        o.ledRetryCount_ = 0;
        o.switchLedOn();
    });
    // This step and the check after it each have a stopping twin: a stop request that comes while
    // a command is under way is remembered by the state, and the LED is switched off once the
    // answer is in.
    auto setting = chart_.orState("settingLed", ledOn).entry(traced("settingLed"));
    auto settingRunning = chart_.leaf("settingLed_running", setting).tag(settingLed_running);
    auto settingStopping = chart_.leaf("settingLed_stopping", setting).tag(settingLed_stopping);
    auto checkingOn = chart_.orState("checkingLedOn", ledOn).entry(traced("checkingLedOn"));
    auto checkingRunning = chart_.leaf("running", checkingOn).tag(running);
    auto checkingStopping = chart_.leaf("stopping", checkingOn).tag(stopping);
    auto stopped = chart_.leaf("STOPPED", ledOn).tag(connector);
    auto ledIsOnState = chart_.leaf("LED_ON", ledOn).tag(connector);
    auto ledFailed = chart_.leaf("LED_FAILED", ledOn).tag(connector);

    // Runs the setup once per test: startCycle_ is set by the transition from LED_ON, ahead of
    // this entry. Changes between gettingXYData and waiting stay inside the state and do not clear
    // the sums.
    auto testRunning = chart_.orState("testRunning", working).entry([](C& o) {
        trace(TCSI::TL_INFO, "testRunning");
        if (!o.startCycle_) return;
        o.startCycle_ = false;
        o.getXYData_->reset();
        o.resetMeasurement();
        o.requestXYData();
    });
    auto getting = chart_.leaf("gettingXYData", testRunning).tag(gettingXYData).entry(traced("gettingXYData"));
    auto waitingState = chart_.leaf("waiting", testRunning).tag(waiting).entry(traced("waiting")).timeout([](C& o) {
        return o.getXYDataTime_;
    });
    // A read under way at the stop request is waited for; its data is dropped and the LED switched
    // off.
    auto waitForCmd =
        chart_.leaf("waitForCmdExecution", testRunning).tag(waitForCmdExecution).entry(traced("waitForCmdExecution"));
    auto stop = chart_.leaf("STOP", testRunning).tag(connector);
    auto runFailed = chart_.leaf("FAILED", testRunning).tag(connector);

    auto ledOffState = chart_.orState("switchingLedOff", working).entry(traced("switchingLedOff"));
    auto resetting = chart_.leaf("resettingLed", ledOffState).tag(resettingLed).entry(traced("resettingLed"));
    auto checkingOff = chart_.leaf("checkingLedOff", ledOffState).tag(checkingLedOff).entry(traced("checkingLedOff"));
    auto ledOffDone = chart_.leaf("LED_OFF", ledOffState).tag(connector);
    auto ledOffFailed = chart_.leaf("LED_OFF_FAILED", ledOffState).tag(connector);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    chart_.on<evASLDoPrepareTerminate>(working).to(prepared);
    chart_.on<evASLDoStart>(idleParent).to(ledOn);
    chart_.on<evASLDoStopTestDqpSensor>(idleParent).action(&C::sendCommandDone);
    chart_.on<evASLCommandFailed>(idleParent).to(failed);
    chart_.on<evASLCommandTimeout>(idleParent).to(failed);

    // The inner state's transition goes first: with a stop pending, the same answer leads to
    // switching off instead of to the check on the next line.
    chart_.on<evASLCommandDone>(settingStopping).action(ledOff).to(stopped);
    chart_.on<evASLCommandDone>(setting).action(&C::requestLed).to(checkingOn);
    chart_.on<evASLCommandFailed>(setting).to(ledFailed);
    chart_.on<evASLCommandTimeout>(setting).to(ledFailed);
    chart_.on<evASLDoStopTestDqpSensor>(settingRunning).to(settingStopping);
    chart_.on<evASLLedIsOn>(checkingStopping).action(ledOff).to(stopped);
    chart_.on<evASLLedIsOn>(checkingOn).guard([](C&, evASLLedIsOn& e) { return e.ledIsOn; }).to(ledIsOnState);
    // Taken when the guard above fails, that is, the LED is still off. At the limit switchLedOn()
    // queues no command and posts a failure, which settingLed then handles.
    chart_.on<evASLLedIsOn>(checkingOn).action(&C::switchLedOn).to(setting);
    chart_.on<evASLCommandFailed>(checkingOn).to(ledFailed);
    chart_.on<evASLCommandTimeout>(checkingOn).to(ledFailed);
    chart_.on<evASLDoStopTestDqpSensor>(checkingRunning).to(checkingStopping);
    chart_.completion(stopped).to(ledOffState);
    chart_.completion(ledIsOnState).action([](C& o) { o.startCycle_ = true; }).to(testRunning);
    chart_.completion(ledFailed).to(failed);

    // Also serves waitForCmdExecution, which has no timeout transition of its own.
    chart_.on<evASLCommandTimeout>(testRunning).to(runFailed);
    // The sample is evaluated and sent out, then the pause of getXYDataTime_ begins. Its end
    // requests the next sample, so a new read is queued only after the last one was answered.
    chart_.on<evASLxyDataIs>(getting)
        .action([](C& o, evASLxyDataIs& e) {
            o.evaluateXYData(e.xIncrements, e.yIncrements);
            o.publishResults();
        })
        .to(waitingState);
    chart_.on<evASLDoStopTestDqpSensor>(getting).to(waitForCmd);
    chart_.on<evASLCommandFailed>(getting).to(runFailed);
    chart_.on<evASLCommandTimeout>(getting).to(runFailed);
    chart_.onTimeout(waitingState).action(&C::requestXYData).to(getting);
    chart_.on<evASLDoStopTestDqpSensor>(waitingState).action(ledOff).to(stop);
    chart_.on<evASLCommandFailed>(waitingState).to(runFailed);
    chart_.on<evASLCommandTimeout>(waitingState).to(runFailed);
    chart_.on<evASLxyDataIs>(waitForCmd).action(ledOff).to(stop);
    chart_.on<evASLCommandFailed>(waitForCmd).to(runFailed);
    chart_.completion(stop).to(ledOffState);
    chart_.completion(runFailed).to(failed);

    chart_.on<evASLCommandDone>(resetting).action(&C::requestLed).to(checkingOff);
    chart_.on<evASLCommandFailed>(resetting).to(ledOffFailed);
    chart_.on<evASLCommandTimeout>(resetting).to(ledOffFailed);
    chart_.on<evASLLedIsOn>(checkingOff)
        .guard([](C&, evASLLedIsOn& e) { return e.ledIsOn; })
        .action(&C::switchLedOff)
        .to(resetting);
    // The requester is told only once the foot has reported the LED as off.
    chart_.on<evASLLedIsOn>(checkingOff).action(&C::sendCommandDone).to(ledOffDone);
    chart_.on<evASLCommandFailed>(checkingOff).to(ledOffFailed);
    chart_.on<evASLCommandTimeout>(checkingOff).to(ledOffFailed);
    chart_.completion(ledOffDone).to(idleParent);
    chart_.completion(ledOffFailed).to(failed);
    setRootState(chart_.getRoot());
}

CTestDqpSensor::~CTestDqpSensor() { setRootState(nullptr); }

void CTestDqpSensor::run(CDqpCommand* command) { runner_->addToCmdList(command, this); }

void CTestDqpSensor::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CTestDqpSensor::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CTestDqpSensor::startTest() {
    startPending_ = true;
    post(new evASLDoStart());
}

void CTestDqpSensor::stopTest(SYMI::CConfirmationTokenPtr token) { post(new evASLDoStopTestDqpSensor(token)); }

void CTestDqpSensor::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    take(callback, executor);
    post(new evASLCommandDone());
}

// The value lies in storage shared by all CSetLed objects and must be set before the command is
// queued, because the command hands out those same bytes. After kLedRetryLimit tries a failure is
// posted instead; being an event, it is handled when the running transition has reached its
// target.
void CTestDqpSensor::switchLedOn() {
    if (ledRetryCount_ < kLedRetryLimit) {
        CSetLed::setLed(true);
        run(setLed_);
        ++ledRetryCount_;
        return;
    }
    trace(TCSI::TL_ERROR, "cannot switch DQP-Foot-LED on");
    post(new evASLCommandFailed());
}

void CTestDqpSensor::switchLedOff() {
    if (ledRetryCount_ < kLedRetryLimit) {
        CSetLed::setLed(false);
        run(setLed_);
        ++ledRetryCount_;
        return;
    }
    trace(TCSI::TL_INFO, "cannot switch DQP-Foot-LED off");
    post(new evASLCommandFailed());
}

void CTestDqpSensor::requestLed() { run(getLed_); }

void CTestDqpSensor::requestXYData() {
    trace(TCSI::TL_INFO, "getXYData");
    run(getXYData_);
}

// Turns one sample into a step: counts times resolution, rotated by angle_ degrees, with y
// negated. With angle 0, resolutions of 1 and counts 3 and 4 the step is (3, -4), and the
// direction is atan(-4 / 3) = -53.13, plus 360 = 306.87 degrees.
void CTestDqpSensor::evaluateXYData(int32_t x, int32_t y) {
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) *w << "xIncrements= " << x;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) *w << "yIncrements= " << y;
    const double theta = angle_ * 2.0 * kPi / 360.0;
    const double dx = x * static_cast<double>(versions_->getResolutionX());
    const double dy = y * static_cast<double>(versions_->getResolutionY());
    const double stepX = dx * std::cos(theta) - dy * std::sin(theta);
    const double stepY = -(dx * std::sin(theta) + dy * std::cos(theta));
    xSum_ += stepX;
    ySum_ += stepY;
    if (stepX > 0.0) {
        direction_ = degrees(std::atan(stepY / stepX)) + (stepY < 0.0 ? 360.0 : 0.0);
    } else if (stepX < 0.0) {
        // atan covers only the right half plane, so steps to the left are mirrored: (-1, 1) gives
        // 180 - 45 = 135 and (-1, -1) gives 180 + 45 = 225.
        direction_ = 180.0 - degrees(std::atan(stepY / -stepX));
    } else {
        direction_ = 0.0;
    }
    if (xSum_ >= kSumLimit || ySum_ >= kSumLimit) {
        xSum_ = 0.0;
        ySum_ = 0.0;
    }
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) *w << "XSum= " << xSum_;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) *w << "YSum= " << ySum_;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) *w << "beta= " << direction_;
}

void CTestDqpSensor::publishLong(int32_t id, int32_t value) {
    CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
}

// Sends just the values that differ from the last ones sent; an empty last value counts as
// different. With reporting disabled nothing is sent and startPending_ stays set.
void CTestDqpSensor::publishResults() {
    if (!reportingEnabled_) return;
    // The first report of a test clears the sample just evaluated, so X, Y and direction first go
    // out as 0 and the path counts from there.
    if (startPending_) {
        startPending_ = false;
        resetMeasurement();
        MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
        if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
            bus->sendMsg(new MSBI::CMsgSrcResponse(eTestRunning));
        }
    }
    const int32_t x = rounded(xSum_);
    const int32_t y = rounded(ySum_);
    // Compared after rounding: a sum moving from 12.2 to 12.4 stays 12 and is not sent again,
    // while 12.6 goes out as 13.
    if (!lastX_ || *lastX_ != x) {
        publishLong(DQP_X_POSITION, x);
        lastX_ = x;
    }
    if (!lastY_ || *lastY_ != y) {
        publishLong(DQP_Y_POSITION, y);
        lastY_ = y;
    }
    if (!lastDirection_ || std::fabs(*lastDirection_ - direction_) >= 1e-13) {
        CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
            static_cast<uint16_t>(DQP_DIRECTION), new PARI::CVariant(static_cast<float>(direction_)))));
        lastDirection_ = direction_;
    }
}

// Emptying the last values instead of zeroing them makes the next publishResults() with reporting
// enabled send all three, even if they are 0.
void CTestDqpSensor::resetMeasurement() {
    xSum_ = 0.0;
    ySum_ = 0.0;
    direction_ = 0.0;
    lastX_.reset();
    lastY_.reset();
    lastDirection_.reset();
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(new MSBI::CMsgSrcResponse(eTestRunning));
    }
}

void CTestDqpSensor::sendCommandDone() {
    trace(TCSI::TL_INFO, "sendCommandDone");
    callback_->commandDone();
    finish();
}

void CTestDqpSensor::sendCommandFailed() {
    trace(TCSI::TL_ERROR, "DQP-Command execution command CTestDqpSensor failed.");
    callback_->commandFailed();
    finish();
}

void CTestDqpSensor::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DQP_GETXYDATA_TIME", getXYDataTime_);
    SERI::addAttribute(context, "DQP_ANGLE", angle_);
}

// This and the callbacks below only post, so the commands' answers are worked on by the chart and
// not in the caller's context.
void CTestDqpSensor::commandDone() { post(new evASLCommandDone()); }

void CTestDqpSensor::commandFailed() { post(new evASLCommandFailed()); }

void CTestDqpSensor::commandTimeout() { post(new evASLCommandTimeout()); }

void CTestDqpSensor::ledIsOn(bool on) { post(new evASLLedIsOn(on)); }

void CTestDqpSensor::xyDataIs(int32_t x, int32_t y) { post(new evASLxyDataIs(x, y)); }

}  // namespace ASL
