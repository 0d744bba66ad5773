/*
 * Drives a state chart from messages: the onMsg handlers turn timer ticks, drive states and
 * parameter changes into events, and the entry and exit actions do the reading and publishing. A
 * code is gathered in codeInProgress_ over four ticks and replaces footCode_ only when it is
 * complete and different. publishOpticId() then translates footCode_ through the rows of
 * sensor2Id_. resolveRelations() must run before initialize(), which needs the input found there
 * and starts the chart.
 */
#include "pfrkelto2/cpresserfootiddetection.h"

#include <string>

#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cvariant.h"
#include "pfrkelto2/cpfrlocalfactory.h"
#include "pfrkelto2/csensor2id.h"
#include "pfrkelto2/pfrkelto2events.h"
#include "pfrkelto2/pfrkelto2parameters.h"
#include "pfrkelto2/pfrkelto2trace.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace PFRKelto2 {

namespace {

// Four two-bit readings give at most 3 + 12 + 48 + 192 = 255, so these two codes cannot collide
// with one that was read.
constexpr int32_t kLengthMeasuringFootCode = 256;
constexpr int32_t kRegulatorFootCode = 257;

}  // namespace

// Only builds the chart; it does not run until initialize() calls startBehavior().
CPresserFootIdDetection::CPresserFootIdDetection() {
    using C = CPresserFootIdDetection;
    auto down = chart_.orState("state_PresserfootDown").entry(&C::clearSelects);
    auto stopped = chart_.leaf("state_DriveStopped", down).tag(DriveStopped);
    auto running = chart_.leaf("state_DriveRunning", down).tag(DriveRunning);
    auto lms = chart_.orState("state_LMS").entry(&C::clearSelects);
    auto startLms = chart_.leaf("state_startLMS", lms).tag(StartLMS);
    auto runLms = chart_.orState("state_runLMS", lms);
    // Forgetting the last reading makes the first tick in this state store a new baseline instead
    // of reporting a change against an old one.
    auto polling = chart_.leaf("state_polling", runLms).tag(Polling).entry([](C& o) { o.lastLmsReading_ = -1; });
    auto isLms = chart_.leaf("state_isLMS", runLms).tag(IsLMS).entry(&C::enterIsLMS).exit(&C::exitIsLMS);
    auto detection = chart_.orState("state_Detection").initial();
    auto init = chart_.leaf("state_Init", detection).tag(Init).entry(&C::clearSelects);
    auto get00 = chart_.leaf("state_get00", detection).tag(Get00).entry(&C::readStep1);
    auto get01 = chart_.leaf("state_get01", detection).tag(Get01).entry(&C::readStep2);
    auto get10 = chart_.leaf("state_get10", detection).tag(Get10).entry(&C::readStep3);
    auto get11 = chart_.leaf("state_get11", detection).tag(Get11).entry(&C::readStep4);
    auto dqp = chart_.leaf("state_DQP").tag(DQP).entry([](C& o) {
        o.footCode_ = kRegulatorFootCode;
        o.publishOpticId();
    });
    // Complementary guards: leaving LMS or DQP returns to the side that matches the last known
    // foot position, because foot movements cause no transition to detection or down while those
    // modes are active.
    auto footUp = [](C& o) { return o.presserFootUp_; };
    auto footDown = [](C& o) { return !o.presserFootUp_; };

    chart_.on<evPFRPresserfootUp>(down).to(detection);
    // With the foot down, LMS and DQP are entered only from the stopped state; while the drive
    // runs these events have no transition.
    chart_.on<evPFREnterLMS>(stopped).to(lms);
    chart_.on<evPFREnterDQP>(stopped).to(dqp);
    chart_.on<evPFRStartMainDrive>(stopped).to(running);
    chart_.on<evPFRStopMainDrive>(running).to(stopped);
    chart_.on<evPFREnterDQP>(lms).to(dqp);
    chart_.on<evPFRLeaveLMS>(lms).guard(footUp).to(detection);
    chart_.on<evPFRLeaveLMS>(lms).guard(footDown).to(down);
    chart_.on<evPFREnterLMSDetection>(startLms).to(runLms);
    chart_.on<evPFRLeaveLMSDetection>(runLms).to(startLms);
    // The guard itself reads the sensor and stores the value, so another evaluation in the same
    // tick would compare against the reading just taken.
    chart_.on<evPFRTimer>(polling).guard(&C::hasLmsSignalChanged).to(isLms);
    chart_.on<evPFRPresserfootDown>(isLms).to(polling);
    chart_.on<evPFRLeaveIsLMS>(isLms).to(polling);
    chart_.on<evPFRPresserfootDown>(detection).to(down);
    chart_.on<evPFREnterDQP>(detection).to(dqp);
    chart_.on<evPFREnterLMS>(detection).to(lms);
    // Each step reads the levels set one tick earlier and then sets those for the next step, which
    // gives the outputs a full period to settle. After get11 the cycle starts again at get00.
    chart_.on<evPFRTimer>(init).to(get00);
    chart_.on<evPFRTimer>(get00).to(get01);
    chart_.on<evPFRTimer>(get01).to(get10);
    chart_.on<evPFRTimer>(get10).to(get11);
    chart_.on<evPFRTimer>(get11).to(get00);
    chart_.on<evPFREnterLMS>(dqp).to(lms);
    chart_.on<evPFRLeaveDQP>(dqp).guard(footUp).to(detection);
    chart_.on<evPFRLeaveDQP>(dqp).guard(footDown).to(down);
    setRootState(chart_.getRoot());
}

CPresserFootIdDetection::~CPresserFootIdDetection() {
    // The chart stops before the rows are deleted, since its actions walk them in
    // publishOpticId().
    stop();
    for (CSensor2Id* row : sensor2Id_) delete row;
}

void CPresserFootIdDetection::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addCollection(context, "Sensor2Id", sensor2Id_, &CPFRLocalFactory::instance());
}

bool CPresserFootIdDetection::resolveRelations() {
    bool ok = false;
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        abSignal_ = dynamic_cast<IOPI::IDigitalInput*>(points->getIOPoint("diLmsAbSignal"));
        ok = abSignal_ != nullptr;
        // The select outputs are looked up only once the input is found. They may be null, and
        // they do not affect the result.
        if (ok) {
            cdSignalSelect_ = dynamic_cast<IOPI::IDigitalOutput*>(points->getIOPoint("doLmsCdSignalSelect"));
            led2Select_ = dynamic_cast<IOPI::IDigitalOutput*>(points->getIOPoint("doLmsLed2Select"));
        }
    }
    CMsgPARParameterChangedReceiver::subscribe(DQP_PRESSER_FOOT_INSTALLED);
    CMsgPARParameterChangedReceiver::subscribe(TQX_LMS_REQUIRED);
    CMsgPARParameterChangedReceiver::subscribe(TQX_PRESSER_FOOT_RECOMMENDATION);
    CMsgPARParameterChangedReceiver::subscribe(TQX_PRESSER_FOOT_IS_UP);
    // The period of this phase stays: the configuration is read afterwards.
    if (ok) startPeriodic(static_cast<uint32_t>(timeoutMs_));
    return ok;
}

bool CPresserFootIdDetection::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    return persistence != nullptr && persistence->loadObject(*this);
}

void CPresserFootIdDetection::initialize(SYMI::CConfirmationTokenPtr token) {
    bool ok = abSignal_ != nullptr;
    if (abSignal_ != nullptr) {
        // The call stands before "&& ok" so that every step is carried out even after an earlier
        // one failed.
        ok = abSignal_->initialize() && ok;
        ok = abSignal_->start() && ok;
    }
    for (IOPI::IDigitalOutput* output : {led2Select_, cdSignalSelect_}) {
        // A missing select output is no failure; the read steps check haveSelects() and then use
        // the first reading alone.
        if (output == nullptr) continue;
        ok = output->initialize() && ok;
        ok = output->start() && ok;
        ok = output->setValue(0) && ok;
    }
    if (ok) ok = startBehavior();
    if (!ok && !token.isNull()) token->confirmFailed();
    token.release();
}

uint32_t CPresserFootIdDetection::readInput() const {
    // Stays 0 when there is no input, so callers cannot tell that from a real reading of 0.
    uint32_t value = 0;
    if (abSignal_ != nullptr) abSignal_->getValue(value);
    return value;
}

void CPresserFootIdDetection::setSelects(uint32_t cd, uint32_t led) {
    if (cdSignalSelect_ != nullptr) cdSignalSelect_->setValue(cd);
    if (led2Select_ != nullptr) led2Select_->setValue(led);
}

void CPresserFootIdDetection::clearSelects() {
    if (led2Select_ != nullptr) led2Select_->setValue(0);
    if (cdSignalSelect_ != nullptr) cdSignalSelect_->setValue(0);
}

// Assigns rather than adds, which discards what an interrupted cycle left behind. This reading was
// taken with both selects at 0 and forms the two lowest bits.
void CPresserFootIdDetection::readStep1() {
    codeInProgress_ = static_cast<int32_t>(readInput());
    if (haveSelects()) setSelects(0, 1);
}

// Reads with cd 0 and led 1; the factor 4 puts the value above the first two bits.
void CPresserFootIdDetection::readStep2() {
    if (!haveSelects()) return;
    codeInProgress_ += 4 * static_cast<int32_t>(readInput());
    setSelects(1, 0);
}

// Reads with cd 1 and led 0 into the next two bits.
void CPresserFootIdDetection::readStep3() {
    if (!haveSelects()) return;
    codeInProgress_ += 16 * static_cast<int32_t>(readInput());
    setSelects(1, 1);
}

// Completes the code with the reading for both selects at 1. Readings of 1, 2, 0 and 3 give 1 + 8
// + 0 + 192 = 201. An unchanged code is not published again, and clearing the selects prepares the
// next readStep1().
void CPresserFootIdDetection::readStep4() {
    if (haveSelects()) codeInProgress_ += 64 * static_cast<int32_t>(readInput());
    if (codeInProgress_ != footCode_) {
        footCode_ = codeInProgress_;
        trace(TCSI::TL_INFO, "PresserfootId: " + std::to_string(footCode_));
        publishOpticId();
    }
    clearSelects();
}

void CPresserFootIdDetection::enterIsLMS() {
    footCode_ = kLengthMeasuringFootCode;
    publishOpticId();
    // Subscribed only while the chart is in this state, so that a request about the recognized
    // foot can end it.
    CMsgPARChangeParameterReceiver::subscribe(TQX_PRESSER_FOOT_RECOGNIZED);
}

void CPresserFootIdDetection::exitIsLMS() {
    CMsgPARChangeParameterReceiver::subscribe(TQX_PRESSER_FOOT_RECOGNIZED, false);
    // Both selects were cleared on entering LMS, so this is one plain reading and not a full code.
    // It replaces 256, and detection later compares its first complete code with it.
    footCode_ = static_cast<int32_t>(readInput());
    publishOpticId();
}

// With readings 2, 2, 3 after entering polling, the first is only stored, the second is equal and
// the third reports a change.
bool CPresserFootIdDetection::hasLmsSignalChanged() {
    const int32_t value = static_cast<int32_t>(readInput());
    const bool changed = lastLmsReading_ >= 0 && value != lastLmsReading_;
    lastLmsReading_ = value;
    return changed;
}

// The search does not stop at a hit, so the last row with a matching sensor code wins. A code
// without a row sends nothing, and the optic id published before remains.
void CPresserFootIdDetection::publishOpticId() {
    bool found = false;
    int32_t opticId = 0;
    for (const CSensor2Id* row : sensor2Id_) {
        if (row != nullptr && row->getSensor() == footCode_) {
            opticId = row->getOpticId();
            found = true;
        }
    }
    if (!found) return;
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        makeParameter(TQX_PRESSER_FOOT_OPTIC_RECOGNIZED, new PARI::CVariant(opticId)).get()));
}

void CPresserFootIdDetection::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    const PARI::CVariant* value = effectiveValue(parameter);
    if (value == nullptr) return;
    switch (parameter->getId()) {
        case TQX_PRESSER_FOOT_IS_UP:
            if (!value->isBool()) return;
            // Stored before the event is dispatched and kept even if the current state ignores it,
            // because the guards for leaving LMS and DQP read it later.
            presserFootUp_ = value->asBool();
            if (presserFootUp_) {
                dispatchNow<evPFRPresserfootUp>();
            } else {
                dispatchNow<evPFRPresserfootDown>();
            }
            return;
        case TQX_PRESSER_FOOT_RECOMMENDATION:
            if (!value->isString()) return;
            // Only this recommendation starts watching for the length-measuring foot; every other
            // text ends it.
            if (value->asString() == "3A") {
                dispatchNow<evPFREnterLMSDetection>();
            } else {
                dispatchNow<evPFRLeaveLMSDetection>();
            }
            return;
        case DQP_PRESSER_FOOT_INSTALLED:
            if (value->asBool()) {
                // Entering DQP publishes the regulator's optic id before the request below tells
                // the loader to drop the loaded foot.
                dispatchNow<evPFREnterDQP>();
                CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
                    makeParameter(TQX_PRESSER_FOOT_RECOGNIZED, new PARI::CVariant(false)).get()));
            } else {
                dispatchNow<evPFRLeaveDQP>();
            }
            return;
        case TQX_LMS_REQUIRED:
            if (!value->isBool()) return;
            if (value->asBool()) {
                dispatchNow<evPFREnterLMS>();
            } else {
                dispatchNow<evPFRLeaveLMS>();
            }
            return;
        default:
            return;
    }
}

// The id and value need no check: the one subscription is for TQX_PRESSER_FOOT_RECOGNIZED and
// lasts only while in state_isLMS.
void CPresserFootIdDetection::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter&) {
    dispatchNow<evPFRLeaveIsLMS>();
}

void CPresserFootIdDetection::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<evPFRTimer>(); }

void CPresserFootIdDetection::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    // State 0 means stopped; any other value counts as running.
    if (message.getState() == 0) {
        dispatchNow<evPFRStopMainDrive>();
    } else {
        dispatchNow<evPFRStartMainDrive>();
    }
}

}  // namespace PFRKelto2
