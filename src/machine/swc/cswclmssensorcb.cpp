/*
 * Turns sensor increments into requests to change the current length, as long as the sensor is
 * switched on. A state chart with inactive, waiting and active states decides whether a reading
 * counts. Switching requests and sensor messages arrive in the receive and message methods, which
 * feed events to the chart. The chart's actions switch the consumers on or off and call
 * calcLMSValue, which converts with the published tool resolution, passes the length to the
 * operations and then informs the controller.
 */
#include "swc/cswclmssensorcb.h"

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/cswclmsupdater.h"
#include "swc/cswcoperations.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum : uint16_t {
    kSensorLmsCurrentLength = PARI::SEW_LMS_CURRENT_LENGTH,
    kSensorToolResolution = PARI::SEW_LMS_TOOL_RESOLUTION,
};

void lmsSensorScopeTrace(const char* direction, const char* state) {
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "EnterExitScope  CSwcLMSSensorCB  " << direction << "  " << state;
    }
}

}  // namespace

// States are declared first because the transitions name them, and the root goes to the reactive
// base last, when the chart is complete. The unnamed flag has no effect.
CSwcLMSSensorCB::CSwcLMSSensorCB(ISewingController* controller, OMThread* thread, bool)
    : OMReactive(thread), itsSewingController(controller) {
    TQX_CHECK(itsSewingController != nullptr);
    using C = CSwcLMSSensorCB;
    auto working = chart_.orState("working");
    auto inactive = chart_.leaf("inactive", working)
                        .entry([](C&) { lmsSensorScopeTrace(">>> on enter >>>", "CSwcLMSSensorCB_inactive"); })
                        .exit([](C&) { lmsSensorScopeTrace("<<< on exit <<<", "CSwcLMSSensorCB_inactive"); });
    auto active = chart_.leaf("active", working)
                      .entry([](C&) { lmsSensorScopeTrace(">>> on enter >>>", "CSwcLMSSensorCB_active"); })
                      .exit([](C&) { lmsSensorScopeTrace("<<< on exit <<<", "CSwcLMSSensorCB_active"); });
    auto waiting = chart_.leaf("waitForLmsPresserFootNotification", working)
                       .entry([](C&) {
                           lmsSensorScopeTrace(">>> on enter >>>", "CSwcLMSSensorCB_waitForLmsPresserFootNotification");
                       })
                       .exit([](C&) {
                           lmsSensorScopeTrace("<<< on exit <<<", "CSwcLMSSensorCB_waitForLmsPresserFootNotification");
                       });

    using On = toSwcLmsSensorOn_CSwcLMSSensorCB_Event;
    using Off = toSwcLmsSensorOff_CSwcLMSSensorCB_Event;
    using Value = toLMSSensorValueChanged_CSwcLMSSensorCB_Event;
    // Shared by both ways into active, so sender, controller and updater are switched on alike
    // from inactive and from waiting.
    auto switchOn = [](C& o) {
        o.CMsgLMSActivateSender::send(true);
        o.switchConsumers(true);
    };
    chart_.on<On>(inactive).action(switchOn).to(active);
    // Waiting switches nothing on by itself and is left only by an On or Off event.
    chart_.on<evSwcWaitForLmsPresserFootIsPossible>(inactive).to(waiting);
    chart_.on<On>(waiting).action(switchOn).to(active);
    // No switching off here, because nothing was switched on before waiting was entered.
    chart_.on<Off>(waiting).to(inactive);
    // Undoes switchOn in full. Off has no transition from inactive, so a repeated Off does not
    // switch the consumers off twice.
    chart_.on<Off>(active)
        .action([](C& o) {
            o.CMsgLMSActivateSender::send(false);
            o.switchConsumers(false);
        })
        .to(inactive);
    // Active alone handles readings, so increments arriving while inactive or waiting change no
    // length.
    chart_.on<Value>(active)
        .action([](C& o, Value& e) {
            trace(TCSI::TL_INFO, "EnterExitScope  toLMSSensorValueChanged");
            o.calcLMSValue(e.aValue, e.aAbsolut);
        })
        .to(active);
    setRootState(chart_.getRoot());
}

CSwcLMSSensorCB::~CSwcLMSSensorCB() = default;

bool CSwcLMSSensorCB::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcLMSSensorCB::startBehavior() failed !!!");
    return false;
}

void CSwcLMSSensorCB::switchConsumers(bool on) {
    itsSewingController->setMyWaitForLMS(on);
    CSwcLMSUpdater* updater = CSwcLMSUpdater::getInstance();
    on ? updater->toSwcActivateLms() : updater->toSwcDeactivateLms();
}

// Switches on directly if a processor exists and an LMS presser foot is recommended, otherwise
// asks the chart to wait. A later call can still switch on from waiting once both conditions hold.
void CSwcLMSSensorCB::receiveEvSwcActivateLmsSensor() {
    if (CSwcHelper::getUsp() != nullptr && CSwcHelper::isLMSPresserFootRecommended()) {
        toSwcLmsSensorOn();
        trace(TCSI::TL_INFO,
              "EnterExitScope   CSwcLMSSensorCB::receiveEvSwcActivateLmsSensor()  ---> toSwcLmsSensorOn()");
        return;
    }
    // Limits the wait event to one outstanding instance: while one exists, another call only
    // leaves a trace line.
    const uint32_t pending = nrOfInstances<evSwcWaitForLmsPresserFootIsPossible>();
    if (pending == 0) {
        trace(TCSI::TL_INFO,
              "EnterExitScope   CSwcLMSSensorCB::receiveEvSwcActivateLmsSensor()  ---> "
              "GEN(evSwcWaitForLmsPresserFootIsPossible())");
        OMReactive::post(new evSwcWaitForLmsPresserFootIsPossible());
        return;
    }
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "EnterExitScope   CSwcLMSSensorCB::receiveEvSwcActivateLmsSensor()  ---> failed "
              "GEN(evSwcWaitForLmsPresserFootIsPossible()) because "
              "evSwcWaitForLmsPresserFootIsPossible::getNrOfInstances() = "
           << pending;
    }
}

void CSwcLMSSensorCB::receiveEvSwcDeActivateLmsSensor() {
    toSwcLmsSensorOff();
    trace(TCSI::TL_INFO,
          "EnterExitScope   OnOffLmsSensor   CSwcLMSSensorCB::receiveEvSwcDeActivateLmsSensor()  ---> "
          "toSwcLmsSensorOff()");
}

// Uses the same guard as the wait event: if an instance exists, nothing more is posted.
void CSwcLMSSensorCB::receiveEvSwcLmsPresserFootIsPossibleSignaled() {
    const uint32_t pending = nrOfInstances<evSwcLmsPresserFootIsPossibleSignaled>();
    if (pending != 0) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "EnterExitScope   CSwcLMSSensorCB::receiveEvSwcLmsPresserFootIsPossibleSignaled()  ---> failed "
                  "GEN(evSwcLmsPresserFootIsPossibleSignaled()) because evSwcLMSSensorOff::getNrOfInstances() = "
               << pending;
        }
        return;
    }
    trace(TCSI::TL_INFO,
          "EnterExitScope   CSwcLMSSensorCB::receiveEvSwcLmsPresserFootIsPossibleSignaled()  --> "
          "GEN(evSwcLmsPresserFootIsPossibleSignaled())");
    OMReactive::post(new evSwcLmsPresserFootIsPossibleSignaled());
}

void CSwcLMSSensorCB::toSwcLmsSensorOn() { dispatchNow<toSwcLmsSensorOn_CSwcLMSSensorCB_Event>(); }

void CSwcLMSSensorCB::toSwcLmsSensorOff() { dispatchNow<toSwcLmsSensorOff_CSwcLMSSensorCB_Event>(); }

void CSwcLMSSensorCB::toLMSSensorValueChanged(int32_t aValue, bool aAbsolut) {
    dispatchNow<toLMSSensorValueChanged_CSwcLMSSensorCB_Event>(aValue, aAbsolut);
}

// Sensor deltas are relative, so this and the message handler both pass false, which leads
// calcLMSValue to a relative change request.
void CSwcLMSSensorCB::receiveLmsDelta(int32_t increments) { toLMSSensorValueChanged(increments, false); }

void CSwcLMSSensorCB::onMsgLMSValueChanged(const LMSI::CMsgLMSValueChanged& message) {
    toLMSSensorValueChanged(message.getDelta(), false);
}

// Both conversions call this first, so a newly published resolution applies from the next
// conversion on. With none published, the last value stays.
void CSwcLMSSensorCB::refreshToolResolution() {
    const MMU::CRcPtrConst<PARI::CParameter> resolution =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kSensorToolResolution);
    if (!PARI::parameterHasValue(resolution, PARI::CParameter::TEMP, true)) return;
    // A resolution of 0 or less would turn every length into nothing and divide by zero: the last one stays.
    if (const int32_t published = resolution->getValue(PARI::CParameter::TEMP, true)->asLong(); published > 0)
        toolResolution = published;
}

// The resolution counts thousandths of a millimetre per increment: 120 increments at 50 give 120 *
// 50 / 1000 = 6 mm. The sign of the increments is kept.
float CSwcLMSSensorCB::lmsIncrementsToMm(int32_t increments) {
    refreshToolResolution();
    return static_cast<float>(increments) * static_cast<float>(toolResolution) / 1000.0F;
}

// The cast and the integer division both cut toward zero, so part of an increment is lost: 6.04 mm
// at 50 gives 6040 / 50 = 120, which converts back to 6 mm.
int32_t CSwcLMSSensorCB::mmToLmsIncrements(float mm) {
    refreshToolResolution();
    return static_cast<int32_t>(mm * 1000.0) / toolResolution;
}

void CSwcLMSSensorCB::calcLMSValue(int32_t aValue, bool aAbsolut) {
    const float mm = lmsIncrementsToMm(aValue);
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "coord CSwcLMSSensorCB::calcLMSValue( aValue = " << aValue << "  aAbsolut = " << aAbsolut
           << " )  ====> NewLmsValue = " << mm << "mm";
    }
    const MMU::CRcPtrConst<PARI::CParameter> length(
        new PARI::CParameter(kSensorLmsCurrentLength, new PARI::CVariant(mm)));
    // Without operations no request goes out, but the controller is still told of the reading
    // below.
    if (itsSwcOperations != nullptr) {
        aAbsolut ? itsSwcOperations->dispatchChangeRequest(length)
                 : itsSwcOperations->dispatchRelativeChangeRequest(length);
    }
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "coord CSwcLMSSensorCB::calcLMSValue()  pLmsCurrentLength->getConstValue()->getFloat() = "
           << length->getValue(PARI::CParameter::TEMP, true)->asDouble() << "mm";
    }
    // Comes last, so the change request has already been dispatched when the controller learns of
    // the reading.
    itsSewingController->valueFromLMSReceived();
}

}  // namespace SWC
