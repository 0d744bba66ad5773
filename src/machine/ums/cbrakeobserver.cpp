/*
 * Keeps the brake-on milliseconds of each second in a ring slot and sums the slots of the window
 * on every timer tick. Callers add time to the current slot between ticks; evaluate then sums,
 * moves on and empties the next slot. overheat_ carries the result to the drive state handler.
 */
#include "ums/cbrakeobserver.h"

#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/iexmmgr.h"
#include "seri/attributes.h"
#include "ums/umstrace.h"

namespace UMS {

CBrakeObserver::CBrakeObserver() : ring_(kSlots, 0), brakeTime_("BrakeTime (ms/ObsTime)", trace.source(), 0) {
    startPeriodic(1000);
}

CBrakeObserver::~CBrakeObserver() { stop(); }

void CBrakeObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MaxBrakeTimeMs", maxBrakeTimeMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "ObservingTimeS", observingTimeS_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Log", log_, SERI::kMayBeLeftOut);
}

SERI::IInputStreamer& CBrakeObserver::read(SERI::IInputStreamer& streamer) {
    SERI::IComplexType::read(streamer);
    // evaluate() uses the value as loop bound and index limit, so it must lie within the ring.
    if (observingTimeS_ < 1 || observingTimeS_ > kSlots) {
        const int32_t clamped = observingTimeS_ < 1 ? 1 : kSlots;
        trace(TCSI::TL_WARNING, "CBrakeObserver: ObservingTimeS " + std::to_string(observingTimeS_) +
                                    " outside 1-1000, taken as " + std::to_string(clamped));
        observingTimeS_ = clamped;
        if (index_ >= observingTimeS_) index_ = 0;
    }
    return streamer;
}

void CBrakeObserver::onMsgTimer(const MSGI::CMsgTimer&) { evaluate(); }

void CBrakeObserver::evaluate() {
    int32_t sum = 0;
    for (int32_t i = 0; i < observingTimeS_; ++i) sum += ring_[i];
    brakeTime_.setValue(sum);
    // Using >= also brings back an index left beyond a window that has since been made shorter.
    if (index_ >= observingTimeS_ - 1) {
        index_ = 0;
        if (trace.isEnabled(TCSI::TL_INFO)) {
            trace(TCSI::TL_INFO, "BrakeTime: " + std::to_string(sum) + ", " + std::to_string(observingTimeS_));
        }
    } else {
        ++index_;
    }
    // The slot entered now holds time from one window ago; uncleared, it would be added to the new
    // second.
    ring_[index_] = 0;
    // Only the change to overheated raises here: with the default limit a sum of 30000 passes and
    // 30001 raises.
    if (sum <= maxBrakeTimeMs_) {
        overheat_ = false;
    } else if (!overheat_) {
        overheat_ = true;
        raiseOverheat();
    }
}

void CBrakeObserver::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState&) {
    if (overheat_) raiseOverheat();
}

void CBrakeObserver::raiseOverheat() {
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_MainDriveBlocked("Brake OverHeat"));
    }
    trace(TCSI::TL_ERROR, "Main Motor Blocked: Brake Overheat");
}

}  // namespace UMS
