/*
 * Books measured deltas under the control of a statechart that decides when a delta counts.
 * Activation, deactivation and updates are dispatched at once, while entering and leaving a
 * recordable segment are queued, so a delta sent right after such a call can still meet the old
 * state. An accepted delta is first added to the recorded pattern and segment, and only then do
 * these indexes move on to the current sewing position. The instance has to be created before it
 * is fetched, and the hold-off for segment changes is shared by the process and outlives the
 * instance.
 */
#include "swc/cswclmsupdater.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "swc/cswchelper.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "uspi/cuspelementposition.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

// The effective TEMP value of a numeric parameter, 0 without one.
double lmsUpdaterValue(const PARI::CParameter* parameter) {
    // Asks with the same value kind and flag as the read below, so getValue is dereferenced only
    // after a numeric value has been reported.
    if (parameter == nullptr || !parameter->hasNumericValue(PARI::CParameter::TEMP, true)) return 0.0;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
}

void lmsUpdaterScopeTrace(const char* direction, const char* state) {
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "EnterExitScope  CSwcLMSUpdater  " << direction << "  " << state;
    }
}

}  // namespace

CSwcLMSUpdater* CSwcLMSUpdater::myInstance = nullptr;
// Not reset by the constructor: an instance made after destroyInstance carries on with the count
// that the previous one left.
int32_t CSwcLMSUpdater::segmentChangeHoldOff = 1;

void CSwcLMSUpdater::createInstance(OMThread* thread) {
    if (myInstance == nullptr) myInstance = new CSwcLMSUpdater(thread);
}

void CSwcLMSUpdater::destroyInstance() {
    delete myInstance;
    // Cleared so that hasInstance answers false and a later createInstance builds a new instance
    // instead of keeping a dangling pointer.
    myInstance = nullptr;
}

CSwcLMSUpdater* CSwcLMSUpdater::getInstance() {
    TQX_CHECK(myInstance != nullptr);
    return myInstance;
}

CSwcLMSUpdater::CSwcLMSUpdater(OMThread* thread) : OMReactive(thread) {
    using C = CSwcLMSUpdater;
    auto inactive = chart_.leaf("inactiveLMS")
                        .entry([](C&) { lmsUpdaterScopeTrace(">>> on entry >>>", "CSwcLMSUpdater_inactiveLMS"); })
                        .exit([](C&) { lmsUpdaterScopeTrace("<<< on exit <<<", "CSwcLMSUpdater_inactiveLMS"); });
    auto active = chart_.orState("activeLMS")
                      .entry([](C&) { lmsUpdaterScopeTrace(">>> on entry >>>", "CSwcLMSUpdater_activeLMS"); })
                      .exit([](C&) { lmsUpdaterScopeTrace("<<< on exit <<<", "CSwcLMSUpdater_activeLMS"); });
    auto nonRecordable = chart_.orState("nonRecordableSegment", active);
    auto idle = chart_.leaf("idle", nonRecordable);
    auto consumed = chart_.leaf("lastLMSValueConsumed", nonRecordable);
    auto first = chart_.leaf("waitingOnFirstLMSValue", active);
    auto additional = chart_.leaf("additionalLMSValue", active);

    using Activate = toSwcActivateLms_CSwcLMSUpdater_Event;
    using Deactivate = toSwcDeactivateLms_CSwcLMSUpdater_Event;
    using Update = toSwcUpdateLMSValue_CSwcLMSUpdater_Event;
    auto update = [](C& o, Update& e) { o.updateLMSValue(e.parameter); };
    auto traceUpdate = [](C&) { trace(TCSI::TL_INFO, " ******* UpdateLMS *******"); };
    auto traceEnter = [](C&) { trace(TCSI::TL_INFO, " ******* EnterRecordableSegment *******"); };

    chart_.on<Activate>(inactive).to(active);
    // Declared on the outer state, so it is taken from each of its inner states. The recorded
    // indexes stay as they are; only entering from idle resets them.
    chart_.on<Deactivate>(active).to(inactive);
    // From idle the previous segment is finished, so its indexes are dropped before the new one
    // starts.
    chart_.on<evSwcEnterRecordableSegment>(idle)
        .action([traceEnter](C& o) {
            o.resetRecordedSegment();
            traceEnter(o);
        })
        .to(first);
    // The closing delta of the previous segment is still due here, so the recorded indexes are
    // kept and that delta is booked on them.
    chart_.on<evSwcEnterRecordableSegment>(consumed).action(traceEnter).to(first);
    // One delta after leaving the segment is still booked, then idle ignores further updates
    // because it has no transition for them.
    chart_.on<Update>(consumed)
        .action([update, traceUpdate](C& o, Update& e) {
            update(o, e);
            traceUpdate(o);
        })
        .to(idle);
    chart_.on<Update>(first)
        .action([update, traceUpdate](C& o, Update& e) {
            update(o, e);
            traceUpdate(o);
        })
        .to(additional);
    // No target state: further deltas are booked while the chart stays here.
    chart_.on<Update>(additional).action(update);
    // Leaving is accepted only in this state, that is, once a first value has arrived. While the
    // chart waits for that value, the event has no transition.
    chart_.on<evSwcExitRecordableSegment>(additional)
        .action([](C&) { trace(TCSI::TL_INFO, " ******* ExitRecordableSegment *******"); })
        .to(consumed);
    // The chart must be complete and set as root before it starts. Inside the constructor the call
    // below reaches this class's own startBehavior, and a failed start shows only as its warning.
    setRootState(chart_.getRoot());
    startBehavior();
}

CSwcLMSUpdater::~CSwcLMSUpdater() = default;

bool CSwcLMSUpdater::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcLMSUpdater::startBehavior() failed !!!");
    return false;
}

void CSwcLMSUpdater::toSwcActivateLms() { dispatchNow<toSwcActivateLms_CSwcLMSUpdater_Event>(); }

void CSwcLMSUpdater::toSwcDeactivateLms() { dispatchNow<toSwcDeactivateLms_CSwcLMSUpdater_Event>(); }

void CSwcLMSUpdater::toSwcUpdateLMSValue(const ConstParameterPtr& parameter) {
    dispatchNow<toSwcUpdateLMSValue_CSwcLMSUpdater_Event>(parameter);
}

void CSwcLMSUpdater::enterRecordableSegment() {
    if (nrOfInstances<evSwcEnterRecordableSegment>() != 0) return;
    post(new evSwcEnterRecordableSegment());
}

void CSwcLMSUpdater::exitRecordableSegment() {
    if (nrOfInstances<evSwcExitRecordableSegment>() != 0) return;
    post(new evSwcExitRecordableSegment());
}

// An index of -1 means that no target is known yet. With the hold-off at 1 and sewing in segment
// 2, the next two updates are only traced: the first uses up the hold-off, the second records
// segment 2, and the third is booked there.
void CSwcLMSUpdater::resetRecordedSegment() {
    recordedPatternIndex = -1;
    recordedSegmentIndex = -1;
}

void CSwcLMSUpdater::updateLMSValue(const ConstParameterPtr& parameter) {
    // This check also covers addToRecordedSegment and followSewingPosition, which use the
    // processor without testing it. Returning here leaves the indexes and the hold-off unchanged.
    if (parameter.isNull() || CSwcHelper::getUsp() == nullptr) return;
    if (recordedPatternIndex < 0 || recordedSegmentIndex < 0) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "LMS-Delta " << lmsUpdaterValue(parameter.get()) << "mm   NOT Updated   NOT Updated   NOT Updated "
               << " C0 / P" << recordedPatternIndex << " / S" << recordedSegmentIndex;
        }
    } else {
        addToRecordedSegment(parameter);
    }
    // Must come after the booking, because the delta belongs to the segment recorded so far and
    // not to the one reached now.
    followSewingPosition();
}

// Reads the segment's current value, combines it with the delta and writes the result back. The
// caller guarantees a non-null parameter and indexes that are not negative.
void CSwcLMSUpdater::addToRecordedSegment(const ConstParameterPtr& parameter) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    const MMU::CRcPtr<PARI::CParameter> current =
        usp->getControlInputParameter(parameter->getId(), recordedPatternIndex, recordedSegmentIndex, -1);
    if (current.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "Parameter " << parameter->getName() << " not supported by ControlLink";
        }
        return;
    }
    TQX_CHECK(current->getId() == parameter->getId());
    const double oldValue = lmsUpdaterValue(current.get());
    // The delta is shared as const, so a clone is handed over.
    const MMU::CRcPtr<PARI::CParameter> updated =
        CSwcHelper::relative2Abslolut(current, MMU::CRcPtr<PARI::CParameter>(parameter->clone()), false);
    USPI::CUspElementPosition position;
    position.pattern = recordedPatternIndex;
    position.segment = recordedSegmentIndex;
    // A refused write is only traced; the delta is not kept for another attempt.
    if (!usp->setControlLinkValue(updated, &position, true, true, false, true)) {
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "setControlLinkValueAt( " << updated->getName() << " )  failed  ControlLink returned false";
        }
    }
    // Everything below serves the trace alone, so the second read from the processor is spared
    // when info tracing is off.
    if (!trace.isEnabled(TCSI::TL_INFO)) return;
    const MMU::CRcPtr<PARI::CParameter> readBack =
        usp->getControlInputParameter(parameter->getId(), recordedPatternIndex, recordedSegmentIndex, -1);
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    auto row = [this](const char* label, double value) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "CSwcLMSUpdater::updateLMSValue()               " << label << "  |  0  |  " << recordedPatternIndex
               << "  |  " << recordedSegmentIndex << "  |     |  " << value << "mm";
        }
    };
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "CSwcLMSUpdater::updateLMSValue()  Parameter " << parameter->getName() << " = "
           << lmsUpdaterValue(readBack.get()) << " at seg. " << recordedSegmentIndex;
    }
    trace(TCSI::TL_INFO,
          "CSwcLMSUpdater::updateLMSValue                                                 |  C  |  P  |  S  |  A  |");
    trace(TCSI::TL_INFO,
          "CSwcLMSUpdater::updateLMSValue()                                         ------|-----|-----|-----|-----|");
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "CSwcLMSUpdater::updateLMSValue()   ---> hier stehen wir gerade mit nähen  |  0  |  " << pattern
           << "  |  " << segment << "  |  " << action << "  |";
    }
    row("LMS-OldValue auf position", oldValue);
    row("LMS-Delta (neues delta)  ", lmsUpdaterValue(parameter.get()));
    row("LMS-NewValue updated on  ", lmsUpdaterValue(readBack.get()));
}

// Moves the recorded segment one update late. With segment 3 recorded, hold-off 1 and sewing now
// in 4, the first update lowers the hold-off to 0 and keeps 3; the next one is still booked on 3,
// then records 4 and sets the hold-off back to 1.
void CSwcLMSUpdater::followSewingPosition() {
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    // The pattern is taken over at once; only a segment change is held off.
    recordedPatternIndex = pattern;
    if (segment == recordedSegmentIndex) return;
    if (segmentChangeHoldOff > 0) {
        --segmentChangeHoldOff;
        return;
    }
    // Needs the index of the segment being left, so it has to run before the new one is recorded.
    CSwcHelper::getUsp()->setPatternValue(recordedPatternIndex, recordedSegmentIndex);
    recordedSegmentIndex = segment;
    segmentChangeHoldOff = 1;
}

}  // namespace SWC
