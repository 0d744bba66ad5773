/*
 * Runs a statechart that turns events from the observers (pedal connection, pedal range, slider,
 * button, kickback key) and from the upper shaft's results into speed requests. An entry point
 * stores the new value, then dispatches an event; the transition's action computes the speed and
 * sends it through request(), which keeps the serial number that later results are compared with.
 * The sensor stays in "inactive" until a result with state 4 or 7 arrives. The calls build on each
 * other: resolveRelations() creates the observers, readConfiguration() fills them, and
 * initialize() starts the pollers and the behaviour.
 */
#include "mssom2/cmanualspeedsensor.h"

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "mssom2/cchangeneedlestopposition.h"
#include "mssom2/cfootcontrolconnectobserver.h"
#include "mssom2/cfootcontrolsensorobserver.h"
#include "mssom2/cstartstopsensorobserver.h"
#include "mssom2/cvfmobserver.h"
#include "mssom2/mssom2events.h"
#include "mssom2/mssom2trace.h"
#include "pari/cparamsetpacker.h"
#include "pari/iparamsetstore.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace MSSOM2 {

namespace {
constexpr const char* kCalibrationGroup = "SRC_CALIBRATION_SSU";
constexpr int32_t kEmbroideryRunMode = 1;
}  // namespace

// Only the calibration packer and the chart exist after construction. The observers are still null
// until resolveRelations(), which is why the other methods test them before use.
CManualSpeedSensor::CManualSpeedSensor(OMThread* thread)
    : OMReactive(thread), calibration_(std::make_unique<PARI::CParamSetPacker>(kCalibrationGroup)) {
    buildChart();
}

CManualSpeedSensor::~CManualSpeedSensor() {
    // The observers go first: the key observers unregister from their handlers.
    button_.reset();
    kickbackKey_.reset();
    toggle_.reset();
    slider_.reset();
    pedal_.reset();
    connect_.reset();
    // Events still queued for this object are withdrawn before its memory goes away; otherwise the
    // thread could deliver one to a destroyed sensor.
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

// Builds all states first and then the transitions, because a transition needs the handles of both
// ends. An event without a transition in the current state or its parents changes nothing, so the
// observers may report at any time. Where a guarded and an unguarded transition share a trigger,
// the unguarded one follows as the else case.
void CManualSpeedSensor::buildChart() {
    using C = CManualSpeedSensor;
    using evButtonPress = toMSSButtonPress_CManualSpeedSensor_Event;
    using evButtonRelease = toMSSButtonRelease_CManualSpeedSensor_Event;
    using evKickbackButton = toMSSKickbackButton_CManualSpeedSensor_Event;
    using evKickbackButtonRelease = toMSSKickbackButtonRelease_CManualSpeedSensor_Event;
    using evResultStop = toMSSResultStop_CManualSpeedSensor_Event;
    using evResultStopNozero = toMSSResultStopNozero_CManualSpeedSensor_Event;
    using evSliderChange = toMSSSliderChange_CManualSpeedSensor_Event;
    using evStart = toMSSStart_CManualSpeedSensor_Event;
    using evStop = toMSSStop_CManualSpeedSensor_Event;
    using evConnect = toMSS_FC_Connect_CManualSpeedSensor_Event;
    using evDisconnect = toMSS_FC_Disconnect_CManualSpeedSensor_Event;
    using evForward = toMSS_FC_Forward_CManualSpeedSensor_Event;
    using evInactive = toMSS_FC_Inactive_CManualSpeedSensor_Event;
    using evKickback = toMSS_FC_Kickback_CManualSpeedSensor_Event;
    using evUndefined = toMSS_FC_Undefined_CManualSpeedSensor_Event;
    using evTimeOut = toTimeOut_CManualSpeedSensor_Event;

    // States.
    auto inactive = chart_.leaf("inactive");
    // The exit action belongs to the composite, so the observers are switched off from whichever
    // inner state "active" is left. Their activation hangs on "start", which an evStart from
    // "inactive" leads to.
    auto active = chart_.orState("active").exit(&C::deactivateObservers);
    auto start = chart_.leaf("start", active).entry(&C::activateObservers);
    auto waitStopConnect = chart_.leaf("waitStopConnect", active);
    auto disconnected = chart_.orState("footControlDisconnected", active);
    // The composite's default depends on the last result: a chooser decides.
    auto disconnectedDefault = chart_.leaf("footControlDisconnected_default", disconnected);
    auto disconnectedWaitStop = chart_.leaf("footControlDisconnected_waitStop", disconnected);
    // Without a pedal its factor is pinned to the maximum, so the slider alone sets the speed.
    // With pedal limits 0 and 255, slider limits 0 and 100 and the slider at 60, the result is 60
    // x 255 x 100 / 25500 = 60.
    auto runDisconnect =
        chart_.orState("runDisconnect", disconnected).entry([](C& s) { s.footControlValue_ = s.pedalMax(); });
    auto stop = chart_.leaf("stop", runDisconnect);
    auto moving = chart_.orState("moving", runDisconnect);
    auto run = chart_.leaf("run", moving);
    auto waitStop = chart_.leaf("waitStop", moving);
    auto kickback = chart_.leaf("kickback", runDisconnect);
    // The hold time is given as a function, not a number: it depends on the run mode and on the
    // configuration, and neither is settled when the constructor builds the chart.
    auto buttonPressed = chart_.leaf("buttonPressed", runDisconnect).timeout([](C& s) { return s.getButtonHoldMs(); });
    // The pedal is polled only inside this composite. Entry and exit form a pair, so a disconnect
    // or a stop of the whole sensor also ends the polling.
    auto connected = chart_.orState("footControlConnected", active)
                         .entry([](C& s) {
                             if (s.pedal_) s.pedal_->startPolling();
                         })
                         .exit([](C& s) {
                             if (s.pedal_) s.pedal_->stopPolling();
                         });
    auto waitNullpass = chart_.leaf("waitNullpass", connected);
    // The pedal has to rest in Inactive for this whole time (500 ms by default) before it may
    // start the machine. Another range in between leads back to waitNullpass, and the time begins
    // anew.
    auto waitConnect = chart_.leaf("waitConnect", connected).timeout([](C& s) { return s.waitInactiveMs_; });
    auto runConnect = chart_.orState("runConnect", connected);
    // Entered after a stop while the pedal may still be pressed. It holds back a new start until
    // the pedal has been seen in Inactive.
    auto testInactive = chart_.orState("testInactive", runConnect);
    auto in = chart_.leaf("in", testInactive);
    auto waitInactive = chart_.leaf("waitInactive", testInactive);
    // Marked as the default of runConnect because testInactive is declared before it. Coming from
    // waitConnect the pedal has already proved to be at rest, so no second test is needed.
    auto connectStop = chart_.orState("runConnect_stop", runConnect).initial();
    auto idle = chart_.leaf("idle", connectStop);
    auto waitKickback = chart_.leaf("waitKickback", connectStop).entry([](C& s) { s.inactiveSeen_ = false; });
    // The key press is sent on entry and the release on exit, so a pressed key code is also
    // released when a disconnect or a stop ends the state early.
    auto sendKeyCode =
        chart_.leaf("sendKICKKeyCode", connectStop).entry([](C& s) { s.sendKickbackKey(true); }).exit([](C& s) {
            s.sendKickbackKey(false);
        });
    idle.initial();
    auto connectMoving = chart_.orState("runConnect_moving", runConnect);
    auto movingRun = chart_.leaf("moving_run", connectMoving);
    // The stop request is the entry action, so Undefined, Kickback and Inactive all stop the
    // machine in the same way when they interrupt a run.
    auto waitStopFC = chart_.leaf("waitStopFC", connectMoving).entry(&C::sendStop);
    auto movingWaitStop = chart_.leaf("moving_waitStop", connectMoving);
    movingRun.initial();
    auto connectKickback = chart_.leaf("runConnect_kickback", runConnect);
    // The operator is told that the foot control starts the machine.
    auto noFunction =
        chart_.leaf("buttonPressedNoFunction", runConnect).entry(&C::showFootControlBox).exit(&C::closeFootControlBox);
    auto connectButtonPressed = chart_.leaf("runConnect_buttonPressed", runConnect);

    // Transitions.
    chart_.on<evStart>(inactive).to(active);
    // Leaving "active" sends no request of its own, but the exit actions of the inner states still
    // run: the message box closes, a held key code is released and the polling ends.
    chart_.on<evStop>(active).to(inactive);
    // A start while already active has no target state: the current state is kept and just the
    // abort request goes out.
    chart_.on<evStart>(active).action(&C::sendAbort);
    chart_.on<evDisconnect>(start).action(&C::sendStop).to(disconnected);
    chart_.on<evConnect>(start).action(&C::sendStop).to(waitStopConnect);
    // There is no guard here, so the chart moves on to "connected" without waiting for the answer
    // to the stop request. A start by pedal is held back there by waitNullpass and waitConnect.
    chart_.completion(waitStopConnect).to(connected);

    // If the last accepted result was already a stop, the button may be used at once. Otherwise
    // the chart waits in footControlDisconnected_waitStop for the answer to the stop request.
    chart_.completion(disconnectedDefault)
        .guard([](C& s) {
            return s.lastResult_ == MSSI::CMsgMSSSet::kStop || s.lastResult_ == MSSI::CMsgMSSSet::kStopNoZero;
        })
        .to(runDisconnect);
    chart_.completion(disconnectedDefault).to(disconnectedWaitStop);
    chart_.on<evConnect>(disconnected).action(&C::sendStop).to(waitStopConnect);
    chart_.on<evResultStop>(disconnectedWaitStop).to(runDisconnect);
    chart_.on<evResultStopNozero>(disconnectedWaitStop).to(runDisconnect);
    chart_.on<evButtonPress>(stop).to(buttonPressed);
    chart_.on<evKickbackButton>(stop).action([](C& s) { s.sendKickback(true); }).to(kickback);
    // Declared on the composite, so it covers both the answer to an own stop request in waitStop
    // and a stop result that arrives during "run".
    chart_.on<evResultStop>(moving).to(stop);
    chart_.on<evResultStopNozero>(moving).to(stop);
    chart_.on<evButtonPress>(run).action(&C::sendStop).to(waitStop);
    chart_.on<evSliderChange>(run).action(&C::sendChange).to(run);
    chart_.on<evKickbackButtonRelease>(kickback).action([](C& s) { s.sendKickback(false); }).to(kickback);
    chart_.on<evResultStop>(kickback).to(stop);
    // Releasing the button before the hold time has passed returns to "stop" without a request; a
    // short press therefore does not start the machine.
    chart_.on<evButtonRelease>(buttonPressed).to(stop);
    chart_.onTimeout(buttonPressed).action([](C& s) { s.sendStart(MSSI::CMsgMSSSet::kStartKey); }).to(moving);

    chart_.on<evDisconnect>(connected).action(&C::sendStop).to(disconnected);
    chart_.on<evInactive>(waitNullpass).to(waitConnect);
    chart_.onTimeout(waitConnect).to(runConnect);
    chart_.on<evUndefined>(waitConnect).to(waitNullpass);
    chart_.on<evForward>(waitConnect).to(waitNullpass);
    chart_.on<evKickback>(waitConnect).to(waitNullpass);
    chart_.on<evInactive>(testInactive).to(connectStop);
    chart_.on<evKickbackButton>(testInactive).action([](C& s) { s.sendKickback(true); }).to(connectKickback);
    chart_.on<evUndefined>(waitInactive).to(waitInactive);
    chart_.on<evForward>(waitInactive).to(waitInactive);
    chart_.on<evKickback>(waitInactive).to(waitInactive);
    // The guard reads the last reported range, because no new Inactive event may come if the pedal
    // is already at rest. In the other case waitInactive stays until evInactive arrives.
    chart_.completion(in).guard([](C& s) { return s.footControlRange_ == Inactive; }).to(connectStop);
    chart_.completion(in).to(waitInactive);
    // With a pedal connected, the button starts the machine only after a result with state 7 has
    // allowed it. Otherwise the same press shows the message box until the button is released.
    chart_.on<evButtonPress>(connectStop)
        .guard([](C& s) { return s.buttonStartAllowed_; })
        .action([](C& s) { s.startTimer(s.getButtonHoldMs()); })
        .to(connectButtonPressed);
    chart_.on<evButtonPress>(connectStop).to(noFunction);
    chart_.on<evForward>(connectStop)
        .action([](C& s) { s.sendStart(MSSI::CMsgMSSSet::kStartPedal); })
        .to(connectMoving);
    chart_.on<evKickbackButton>(connectStop).action([](C& s) { s.sendKickback(true); }).to(connectKickback);
    // A kickback is not acted on at once: what happens after the 150 ms depends on the configured
    // key code and on whether the pedal has returned to Inactive meanwhile.
    chart_.on<evKickback>(idle).action([](C& s) { s.startTimer(kKickbackWaitMs); }).to(waitKickback);
    chart_.on<evTimeOut>(waitKickback)
        .guard([](C& s) { return s.kickBackKeyCode_ == 0; })
        .action([](C& s) { s.sendKickback(true); })
        .to(connectKickback);
    // A short tap: the pedal was back in Inactive before the time ran out, so no further
    // evInactive can be relied on to release the key. Press and release are therefore sent
    // together.
    chart_.on<evTimeOut>(waitKickback)
        .guard([](C& s) { return s.inactiveSeen_; })
        .action([](C& s) {
            s.sendKickbackKey(true);
            s.sendKickbackKey(false);
        })
        .to(idle);
    chart_.on<evTimeOut>(waitKickback).to(sendKeyCode);
    // No target state, so the state is not entered again; its entry action would clear the flag
    // that is being set here.
    chart_.on<evInactive>(waitKickback).action([](C& s) { s.inactiveSeen_ = true; });
    chart_.on<evInactive>(sendKeyCode).to(idle);
    // After a full stop the pedal is tested first, so a pedal still held down cannot restart the
    // machine by itself. A nonzero stop goes straight to the stop state, except from
    // moving_waitStop, which has its own transition to the test.
    chart_.on<evResultStop>(connectMoving).to(testInactive);
    chart_.on<evResultStopNozero>(connectMoving).to(connectStop);
    // The pedal was pressed again before the stop was answered. sendStop() has set speed_ to 0, so
    // sendChange() sees a difference and sends the new speed unless that is 0 as well.
    chart_.on<evForward>(waitStopFC).action(&C::sendChange).to(movingRun);
    chart_.on<evResultStopNozero>(movingWaitStop).to(testInactive);
    chart_.on<evButtonPress>(movingRun).action(&C::sendStop).to(movingWaitStop);
    chart_.on<evUndefined>(movingRun).to(waitStopFC);
    chart_.on<evKickback>(movingRun).to(waitStopFC);
    chart_.on<evInactive>(movingRun).to(waitStopFC);
    chart_.on<evForward>(movingRun).action(&C::sendChange).to(movingRun);
    chart_.on<evSliderChange>(movingRun).action(&C::sendChange).to(movingRun);
    chart_.on<evKickbackButtonRelease>(connectKickback).action([](C& s) { s.sendKickback(false); }).to(connectKickback);
    chart_.on<evInactive>(connectKickback).action([](C& s) { s.sendKickback(false); }).to(connectKickback);
    chart_.on<evResultStop>(connectKickback).to(connectStop);
    chart_.on<evButtonRelease>(noFunction).to(connectStop);
    // The running timer is stopped along with the release, so that its timeout cannot arrive later
    // in a state that also reacts to evTimeOut, such as waitKickback.
    chart_.on<evButtonRelease>(connectButtonPressed).action([](C& s) { s.CMsgTimerReceiver::stop(); }).to(connectStop);
    chart_.on<evTimeOut>(connectButtonPressed)
        .action([](C& s) {
            // A start by button ignores the pedal position: the pedal factor is raised to its
            // maximum before sendStart() computes the speed, so the order of the two lines
            // matters.
            s.footControlValue_ = s.pedalMax();
            s.sendStart(MSSI::CMsgMSSSet::kStartKey);
        })
        .to(connectMoving);
    setRootState(chart_.getRoot());
}

// An unknown state name gives false, just as a known but inactive state does; a misspelled name is
// not reported.
bool CManualSpeedSensor::isIn(const char* state) const {
    const OMChartState* found = chart_.find(state);
    return found != nullptr && found->getState()->isActive();
}

// Has to run before readConfiguration() and initialize(). Button and kickback key use the same
// observer class and differ only in the function codes they report back.
void CManualSpeedSensor::resolveRelations() {
    OMThread* thread = OMReactive::getThread();
    connect_ = std::make_unique<CFootControlConnectObserver>(this, thread);
    pedal_ = std::make_unique<CFootControlSensorObserver>(this, thread);
    button_ = std::make_unique<CVFMObserver>(ButtonPressed, ButtonReleased, this, thread);
    slider_ = std::make_unique<CStartStopSensorObserver>(this, thread);
    kickbackKey_ = std::make_unique<CVFMObserver>(KickbackPressed, KickbackReleased, this, thread);
    toggle_ = std::make_unique<CChangeNeedleStopPosition>(thread);
}

bool CManualSpeedSensor::readConfiguration() {
    PARI::IParamSetStore* store = PARI::IParamSetStore::getInstance();
    // The three loads do not depend on each other's success. A failure only shows in the return
    // value; the settings are still handed on with whatever values the members hold.
    const bool calibrationLoaded = store != nullptr && store->loadObject(*calibration_);
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool pedalLoaded = persistence != nullptr && pedal_ && persistence->loadObject(*pedal_);
    const bool ownLoaded = persistence != nullptr && persistence->loadObject(*this);
    if (connect_) {
        // The settings are passed on after the sensor's own configuration has been loaded. Done
        // earlier, the observers would get the member defaults and empty input names.
        connect_->setIOPoint(ioPointFCConnect_);
        connect_->setPollingRate(pollingRateMs_);
    }
    if (pedal_) {
        pedal_->setIOPoint(ioPointFootControl_);
        pedal_->setPollingRate(pollingRateMs_);
    }
    if (slider_) slider_->setPollingRate(pollingRateMs_);
    if (toggle_) toggle_->setHoldTime(waitToggleStopMs_);
    return calibrationLoaded && pedalLoaded && ownLoaded;
}

void CManualSpeedSensor::initialize(SYMI::CConfirmationTokenPtr token) {
    if (connect_) connect_->initialize(token);
    if (pedal_) pedal_->initialize(token);
    if (slider_) slider_->initialize(token);
    // Starting the behaviour does not start any polling: that begins when the chart enters "start"
    // or "footControlConnected".
    TQX_CHECK_AS(startBehavior(), kFatalSource);
    if (toggle_) toggle_->startBehavior();
    // The slider observer gets a plain pointer; the packer stays owned by the sensor, and the
    // destructor removes the slider before the packer.
    if (slider_) slider_->setPacker(calibration_.get());
}

void CManualSpeedSensor::deinitialize(SYMI::CConfirmationTokenPtr token) {
    if (connect_) connect_->deinitialize(token);
    if (pedal_) pedal_->deinitialize(token);
    if (slider_) slider_->deinitialize(token);
}

bool CManualSpeedSensor::startBehavior() {
    // The sensor needs a thread of its own kind: a missing thread or the main thread fails the
    // check before the chart is started.
    TQX_CHECK_AS(OMReactive::getThread() != nullptr && OMReactive::getThread() != OMMainThread::instance(false),
                 kFatalSource);
    return OMReactive::startBehavior();
}

void CManualSpeedSensor::activateObservers() {
    if (button_) button_->activate();
    if (slider_) slider_->startPolling();
    if (connect_) connect_->startPolling();
    if (kickbackKey_) kickbackKey_->activate();
}

void CManualSpeedSensor::deactivateObservers() {
    if (button_) button_->deactivate();
    if (slider_) slider_->stopPolling();
    if (connect_) connect_->stopPolling();
    if (kickbackKey_) kickbackKey_->deactivate();
}

// The fallbacks 0 and 255 are the same limits that the pedal observer gives when it has no input.
uint32_t CManualSpeedSensor::pedalMin() const { return pedal_ ? pedal_->getRangeMin() : 0; }
uint32_t CManualSpeedSensor::pedalMax() const { return pedal_ ? pedal_->getRangeMax() : 255; }

uint32_t CManualSpeedSensor::computeSpeed(uint32_t slider, uint32_t footControl, uint32_t pedalMin, uint32_t pedalMax,
                                          uint32_t sliderMin, uint32_t sliderMax) {
    // For the limits 0 to 255 and 0 to 100 the divisor is 25500, so slider 50 with a full pedal
    // gives 50 x 255 x 100 / 25500 = 50. The arithmetic is unsigned 32 bit and the division rounds
    // down; slider x footControl must not exceed 42949672.
    const uint32_t divisor = pedalMax * sliderMax - pedalMin * sliderMin;
    if (divisor == 0) {
        trace(TCSI::TL_ERROR, "speed: the ranges of the pedal and the slider leave no span; speed 0");
        return 0;
    }
    return slider * footControl * 100 / divisor;
}

bool CManualSpeedSensor::isAnswerTo(int32_t resultId, int32_t requestSerial) {
    // Accepts the id of the last request and those before it: id 7 or 5 against serial 7 passes,
    // id 8 does not. The subtraction is done unsigned so that it survives a wrap: 0x7FFFFFFF
    // against 0x80000000 gives -1 and passes, where a direct signed comparison would fail.
    return static_cast<int32_t>(static_cast<uint32_t>(resultId) - static_cast<uint32_t>(requestSerial)) <= 0;
}

// Only returns the speed; speed_ keeps the last requested value, which sendChange() needs for its
// comparison.
uint32_t CManualSpeedSensor::recomputeSpeed() {
    const uint32_t sliderMin = slider_ ? slider_->getRangeMin() : 0;
    const uint32_t sliderMax = slider_ ? slider_->getRangeMax() : 100;
    return computeSpeed(sliderValue_, footControlValue_, pedalMin(), pedalMax(), sliderMin, sliderMax);
}

uint32_t CManualSpeedSensor::getButtonHoldMs() const {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // The mode is asked for on each call, so a change of mode counts from the next press. The
    // defaults are 200 ms for run mode 1 and 2000 ms for the others.
    return runMode == kEmbroideryRunMode ? waitButtonStartEmbMs_ : waitButtonStartMs_;
}

void CManualSpeedSensor::request(int32_t state, uint32_t value) {
    requestSerial_ = static_cast<int32_t>(CMsgMSSSetSender::send(state, value));
    // The serial counter may wrap to 0 in a long run: kept, not fatal.
    if (requestSerial_ == 0) trace(TCSI::TL_WARNING, "speed request with serial number 0");
}

void CManualSpeedSensor::sendStop() {
    speed_ = 0;
    request(MSSI::CMsgMSSSet::kStop, 0);
}

void CManualSpeedSensor::sendStart(int32_t source) {
    speed_ = recomputeSpeed();
    request(source, speed_);
}

void CManualSpeedSensor::sendChange() {
    const uint32_t speed = recomputeSpeed();
    // Small movements often round to the same speed and need no request. With the default limits
    // and slider 60, the pedal values 100 and 101 both give 23.
    if (speed == speed_) return;
    speed_ = speed;
    request(MSSI::CMsgMSSSet::kChange, speed_);
}

void CManualSpeedSensor::sendKickback(bool begin) {
    // For a kickback the value is a begin or end mark, not a computed speed. It still goes into
    // speed_, so a later sendChange() compares against it.
    speed_ = begin ? 1 : 0;
    request(MSSI::CMsgMSSSet::kKickback, speed_);
}

// Bypasses request(), so the stored serial remains that of the previous request and results are
// still matched against that one.
void CManualSpeedSensor::sendAbort() { CMsgMSSSetSender::send(MSSI::CMsgMSSSet::kAbort, speed_); }

void CManualSpeedSensor::sendKickbackKey(bool pressed) {
    CMsgKICKeyStateChangedSender::send(static_cast<int32_t>(kickBackKeyCode_), pressed);
}

void CManualSpeedSensor::showFootControlBox() {
    UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender box;
    // The number of the show message is kept because closeFootControlBox() has to name the same
    // box; entry and exit of buttonPressedNoFunction keep the two calls paired.
    footControlBox_ = static_cast<int32_t>(box.send(0, "Footcontrol connected"));
}

void CManualSpeedSensor::closeFootControlBox() {
    UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender box;
    box.send(footControlBox_);
    footControlBox_ = 0;
}

void CManualSpeedSensor::startTimer(uint32_t ms) {
    // One timer serves both the kickback wait and the button hold. A shot left over from a state
    // that was quitted early is stopped first, so it cannot cut the new wait short.
    CMsgTimerReceiver::stop();
    startSingleShot(ms);
}

// The pedal value follows the connection: minimum after connecting, until the first reading
// arrives, and maximum after disconnecting, so that the slider alone counts.
void CManualSpeedSensor::onFootControlConnection(bool connected) {
    if (connected) {
        dispatchNow<toMSS_FC_Connect_CManualSpeedSensor_Event>();
        footControlValue_ = pedalMin();
    } else {
        dispatchNow<toMSS_FC_Disconnect_CManualSpeedSensor_Event>();
        footControlValue_ = pedalMax();
    }
}

void CManualSpeedSensor::onFootControlRange(uint32_t value, int32_t range) {
    // Value and range are stored before the event goes out, because the transitions read them:
    // sendStart() and sendChange() use the value, the guard of testInactive the range.
    footControlValue_ = value;
    footControlRange_ = range;
    switch (range) {
        case Inactive:
            trace(TCSI::TL_INFO, "FootControlSensor Inactive");
            dispatchNow<toMSS_FC_Inactive_CManualSpeedSensor_Event>();
            break;
        case Kickback:
            trace(TCSI::TL_INFO, "FootControlSensor Kickback");
            dispatchNow<toMSS_FC_Kickback_CManualSpeedSensor_Event>();
            break;
        case Forward:
            trace(TCSI::TL_INFO, "FootControlSensor Forward");
            dispatchNow<toMSS_FC_Forward_CManualSpeedSensor_Event>();
            break;
        case Undefined:
            trace(TCSI::TL_INFO, "FootControlSensor Undefined");
            dispatchNow<toMSS_FC_Undefined_CManualSpeedSensor_Event>();
            break;
        default:
            break;
    }
}

void CManualSpeedSensor::onSliderValue(uint32_t value) {
    // Stored in every state, though the event has an effect only while the machine runs; the next
    // start then uses the latest slider value.
    sliderValue_ = value;
    dispatchNow<toMSSSliderChange_CManualSpeedSensor_Event>();
}

void CManualSpeedSensor::onVirtualFunction(int32_t code) {
    switch (code) {
        case ButtonPressed:
            dispatchNow<toMSSButtonPress_CManualSpeedSensor_Event>();
            break;
        case ButtonReleased:
            dispatchNow<toMSSButtonRelease_CManualSpeedSensor_Event>();
            break;
        case KickbackPressed:
            // Begin and end of the kickback are both reported on the press, so holding the key
            // does not prolong it. The time the key is held matters to the needle stop toggle
            // alone, which gets press and release separately.
            dispatchNow<toMSSKickbackButton_CManualSpeedSensor_Event>();
            if (toggle_) toggle_->buttonPressed();
            dispatchNow<toMSSKickbackButtonRelease_CManualSpeedSensor_Event>();
            break;
        case KickbackReleased:
            if (toggle_) toggle_->buttonReleased();
            break;
        default:
            break;
    }
}

void CManualSpeedSensor::onMsgMSSResult(const MSSI::CMsgMSSResult& message) {
    const int32_t state = message.getState();
    if (isAnswerTo(message.getId(), requestSerial_)) {
        // Stored before the dispatch, since the guard of footControlDisconnected_default decides
        // by the last result.
        lastResult_ = state;
        switch (state) {
            case -1:
                dispatchNow<toMSSResultAbort_CManualSpeedSensor_Event>();
                break;
            case 0:
                dispatchNow<toMSSResultStop_CManualSpeedSensor_Event>();
                break;
            case 1:
            case 2:
                dispatchNow<toMSSResultStart_CManualSpeedSensor_Event>();
                break;
            case 8:
                dispatchNow<toMSSResultStopNozero_CManualSpeedSensor_Event>();
                break;
            default:
                break;
        }
    }
    // These states switch the sensor on or off and are handled whatever the id, as they need not
    // answer a request. State 7 also allows the start by button beside a connected pedal, state 5
    // withdraws that, and state 4 leaves the permission as it is.
    if (state == 4) {
        dispatchNow<toMSSStart_CManualSpeedSensor_Event>();
    } else if (state == 5) {
        buttonStartAllowed_ = false;
        dispatchNow<toMSSStop_CManualSpeedSensor_Event>();
    } else if (state == 7) {
        buttonStartAllowed_ = true;
        dispatchNow<toMSSStart_CManualSpeedSensor_Event>();
    }
}

// Serves the shots of startTimer(); states declared with timeout() use the chart's own onTimeout
// transitions instead.
void CManualSpeedSensor::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<toTimeOut_CManualSpeedSensor_Event>(); }

// Every setting is marked as optional. The attribute names belong to the stored configuration and
// have to stay in step with it.
void CManualSpeedSensor::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "IOPointFCConnect", ioPointFCConnect_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "IOPointFootControl", ioPointFootControl_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitButtonStartMs", waitButtonStartMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitButtonStartEmbMs", waitButtonStartEmbMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitInactiveMs", waitInactiveMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PollingRateMs", pollingRateMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitToggleStopMs", waitToggleStopMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "KickBackKeyCode", kickBackKeyCode_, SERI::kMayBeLeftOut);
}

}  // namespace MSSOM2
