/*
 * Runs a statechart with the states Idle and IncreaseThreadTension that decides which tension is
 * requested from the machine. Incoming messages and setTension become typed events, deliver hands
 * them to the chart, and the chart's actions compute and send the tension. Planned tensions are
 * applied in Idle only. Entering the raised state attaches the hoop and drive receivers, whose
 * messages lead back to Idle, where they are detached again. The behaviour must have been started
 * first, as earlier events are dropped.
 */
#include "emmcmdng/cadjustthreadtension.h"

#include <cmath>

#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "framework/omtypedevent.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"

namespace EMMCmdNG {

enum : int16_t {
    toEMMDriveStopped_id = 31000,
    toEMMIncreaseTension_id = 31001,
    toEMMRestoreTension_id = 31002,
    toEMMSetTension_id = 31003
};

class toEMMDriveStopped_CAdjustThreadTension_Event
    : public OMTypedEvent<toEMMDriveStopped_CAdjustThreadTension_Event, toEMMDriveStopped_id> {};
class toEMMIncreaseTension_CAdjustThreadTension_Event
    : public OMTypedEvent<toEMMIncreaseTension_CAdjustThreadTension_Event, toEMMIncreaseTension_id> {};
class toEMMRestoreTension_CAdjustThreadTension_Event
    : public OMTypedEvent<toEMMRestoreTension_CAdjustThreadTension_Event, toEMMRestoreTension_id> {};
class toEMMSetTension_CAdjustThreadTension_Event
    : public OMTypedEvent<toEMMSetTension_CAdjustThreadTension_Event, toEMMSetTension_id> {
public:
    explicit toEMMSetTension_CAdjustThreadTension_Event(double tension) : tension(tension) {}
    double tension;
};

namespace {

constexpr int32_t kAdjustThreadTension = PARI::EBY_THREAD_TENSION;
constexpr int32_t kAdjustTensionOffset = PARI::EBY_THREAD_TENSION_OFFSET;
constexpr uint16_t kAdjustMachineTension = PARI::TQX_THREAD_TENSION;

using AdjustHoopReceiver = EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver;
using AdjustDriveReceiver = UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver;

// Reads the TEMP value of a published parameter. On a missing parameter, or a value that is null
// or not numeric, it returns false and leaves value untouched, so a caller's preset stays in
// force.
bool adjustPublishedDouble(int32_t id, double& value) {
    // The counted reference is held until the number has been read, because published is a raw
    // pointer obtained from it.
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* published = parameter->getValue(PARI::CParameter::TEMP, true);
    if (published == nullptr || published->isNull() || !published->isNumeric()) return false;
    value = published->asDouble();
    return true;
}

}  // namespace

CAdjustThreadTension::CAdjustThreadTension(OMThread* thread) : OMReactive(thread) {
    using C = CAdjustThreadTension;
    using DriveStopped = toEMMDriveStopped_CAdjustThreadTension_Event;
    using Increase = toEMMIncreaseTension_CAdjustThreadTension_Event;
    using Restore = toEMMRestoreTension_CAdjustThreadTension_Event;
    using Set = toEMMSetTension_CAdjustThreadTension_Event;
    auto idle = chart_.leaf("Idle").entry([](C& o) { o.attachReceivers(false); });
    auto raised = chart_.leaf("IncreaseThreadTension").entry([](C& o) { o.attachReceivers(true); });
    // Increase has a transition from Idle only, so a second start message while raised sends
    // nothing.
    chart_.on<Increase>(idle).action(&C::increaseTension).to(raised);
    // Set is bound to Idle only: a planned tension that arrives while raised is neither sent nor
    // remembered in lastSetTension_.
    chart_.on<Set>(idle).action([](C& o, Set& e) { o.applyTension(e.tension); });
    chart_.on<DriveStopped>(raised).action(&C::restoreTension).to(idle);
    chart_.on<Restore>(raised).action(&C::restoreTension).to(idle);
    setRootState(chart_.getRoot());
}

CAdjustThreadTension::~CAdjustThreadTension() = default;

void CAdjustThreadTension::describeAttributes(SERI::ISerContext& context) {
    // MaxOfs fills maxTension, the cap used by computeTension and applyTension. While it is 0,
    // positive values are cut to 0 at the cap.
    SERI::addAttribute(context, "MaxOfs", maxTension);
    SERI::addAttribute(context, "ModifyOfsOnStart", modifyOnStart);
    SERI::addAttribute(context, "ModificationFactor", modificationFactor);
    SERI::addAttribute(context, "ModificationCount", modificationCount);
}

void CAdjustThreadTension::start(SYMI::CConfirmationTokenPtr token) {
    // Only a failed start is confirmed here; after a successful one the reference just ends with
    // the parameter.
    if (!startBehavior() && !token.isNull()) token->confirmFailed();
}

bool CAdjustThreadTension::isRaised() const {
    // Looks the state up by name, so the text must match the leaf made in the constructor.
    const OMChartState* state = chart_.find("IncreaseThreadTension");
    return state != nullptr && state->isActive();
}

void CAdjustThreadTension::attachReceivers(bool attach) {
    if (attach) {
        AdjustHoopReceiver::attachToChannel(&EBYI::CMsgEBYHoopStatus::channel());
        AdjustDriveReceiver::attachToChannel(&UMSI::CMsgUMSDriveState::channel());
    } else {
        AdjustHoopReceiver::detachFromChannel();
        AdjustDriveReceiver::detachFromChannel();
    }
}

// The events are local objects of the callers, so they must be handled before this returns; a
// queued reference would dangle.
bool CAdjustThreadTension::deliver(IExfEvent& event, const char* name) {
    if (!isBehaviorStarted()) {
        trace(TCSI::TL_INFO, std::string("CAdjustThreadTension: ") + name + " before the start is dropped");
        return false;
    }
    dispatchNow(event);
    return true;
}

void CAdjustThreadTension::toEMMDriveStopped() {
    toEMMDriveStopped_CAdjustThreadTension_Event event;
    deliver(event, "toEMMDriveStopped");
}

void CAdjustThreadTension::toEMMIncreaseTension() {
    toEMMIncreaseTension_CAdjustThreadTension_Event event;
    deliver(event, "toEMMIncreaseTension");
}

void CAdjustThreadTension::toEMMRestoreTension() {
    toEMMRestoreTension_CAdjustThreadTension_Event event;
    deliver(event, "toEMMRestoreTension");
}

void CAdjustThreadTension::toEMMSetTension(double tension) {
    toEMMSetTension_CAdjustThreadTension_Event event(tension);
    deliver(event, "toEMMSetTension");
}

void CAdjustThreadTension::onMsgEBYIncreaseThreadTensionOnEbyStart(
    const EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart&) {
    toEMMIncreaseTension();
}

void CAdjustThreadTension::setTension(double tension) { toEMMSetTension(tension); }

// Counts reports with moving status 0 and ignores the others. With modificationCount 3 the first
// two only count and the third restores the tension; a count of 0 or 1 restores on the first. The
// counter is reset in restoreTension, ready for the next raise.
void CAdjustThreadTension::onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) {
    if (message.getMovingStatus() != 0) return;
    ++standStillCount_;
    if (standStillCount_ >= modificationCount) toEMMRestoreTension();
}

void CAdjustThreadTension::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    // State 0 ends the raise even when too few standing reports have been counted.
    if (message.getState() == 0) toEMMDriveStopped();
}

// Adds the offset, multiplies by the factor and caps last, so the offset cannot lift the result
// above the cap. Tension 4, offset 0.5, factor 1.2 and cap 5 give 4.5 * 1.2 = 5.4, cut to 5.
// Without a published tension the result is 0; a missing offset counts as none.
double CAdjustThreadTension::computeTension() const {
    double value = 0.0;
    if (!adjustPublishedDouble(kAdjustThreadTension, value)) return 0.0;
    double offset = 0.0;
    if (adjustPublishedDouble(kAdjustTensionOffset, offset)) value += offset;
    value *= currentFactor_;
    if (maxTension < value) value = maxTension;
    return value;
}

void CAdjustThreadTension::increaseTension() {
    // Must be set before computeTension, which multiplies by it.
    currentFactor_ = modificationFactor;
    sendTension(computeTension());
}

// Serves both ways out of the raised state. With the factor back at 1 it sends the published
// tension plus offset, capped, and not the last planned tension.
void CAdjustThreadTension::restoreTension() {
    standStillCount_ = 0;
    currentFactor_ = 1.0;
    sendTension(computeTension());
}

void CAdjustThreadTension::applyTension(double tension) {
    // The cap applies to the planned value alone: with cap 5 and offset 0.5, a planned 6 becomes 5
    // and 5.5 is sent.
    if (maxTension < tension) tension = maxTension;
    // Skips a repeated value to spare the machine a request. The comparison is made on the capped
    // value without the offset, so a change of the offset alone sends nothing.
    if (std::fabs(lastSetTension_ - tension) < 1e-13) return;
    lastSetTension_ = tension;
    double offset = 0.0;
    if (adjustPublishedDouble(kAdjustTensionOffset, offset)) tension += offset;
    sendTension(tension);
}

void CAdjustThreadTension::sendTension(double tension) {
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(kAdjustMachineTension, new PARI::CVariant(static_cast<float>(tension)))));
}

}  // namespace EMMCmdNG
