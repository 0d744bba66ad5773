/*
 * Reads two stitch counters, compares them with the stored intervals and publishes at most one
 * warning per object and run. check() drives it: the warnings already given raise the threshold,
 * and changed warning counts are written back before it returns. load() has to run first for
 * stored values to replace the field defaults.
 */
#include "mac/cmaintenancewatchdog.h"

#include "mac/counterparameters.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/caccesssynch.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace MAC {

namespace {

int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }

// A missing parameter and a value that is neither number nor truth value read as 0, which is below
// a positive interval and so gives no warning.
int32_t currentValue(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return 0;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !(value->isNumeric() || value->isBool())) return 0;
    return value->asLong();
}

// Number of whole warning rounds given: a stored limit of 0 counts as 1.
int32_t rounds(uint32_t count, uint32_t limit) { return s32(count) / (s32(limit) > 0 ? s32(limit) : 1); }

}  // namespace

void CMaintenanceWatchDog::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LubricationStitchInterval", lubricationStitchInterval);
    SERI::addAttribute(context, "LubricationWarningCount", lubricationWarningCount);
    SERI::addAttribute(context, "LubricationWarningLimit", lubricationWarningLimit);
    SERI::addAttribute(context, "ServiceStitchInterval", serviceStitchInterval);
    SERI::addAttribute(context, "ServiceWarningCount", serviceWarningCount);
    SERI::addAttribute(context, "ServiceWarningLimit", serviceWarningLimit);
}

bool CMaintenanceWatchDog::load() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*this);
}

void CMaintenanceWatchDog::store() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr) return;
    PLAI::CAccessSynch synch;
    persistence->storeObject(this, &synch);
    // synch lives in this stack frame, so the wait must come before the return.
    synch.wait();
}

void CMaintenanceWatchDog::publish(int32_t id, int32_t value) {
    MMU::CRcPtrConst<PARI::CParameter> parameter(
        new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
    send(parameter);
}

void CMaintenanceWatchDog::check() {
    if (checked_) return;
    checked_ = true;
    const int32_t s = currentValue(TQX_STITCHES_SINCE_LAST_MAINTENANCE);
    const int32_t l = currentValue(TQX_STITCHES_SINCE_LAST_LUBRICATION);
    const int32_t service = s32(serviceStitchInterval);
    const int32_t lubrication = s32(lubricationStitchInterval);

    bool changed = false;
    // The threshold rises by one interval after each full set of warnings. With interval 2000000
    // and limit 3, counts 0 to 2 warn above 2000000 and counts 3 to 5 above 4000000.
    int32_t d = wrap(int64_t{s} - wrap((int64_t{rounds(serviceWarningCount, serviceWarningLimit)} + 1) * service));
    // Past three intervals a raised threshold no longer holds the warning back: with 6500000
    // stitches and count 9 the threshold is 8000000 and d is -1500000, so d becomes 4500000 and
    // the warning goes out.
    if (d < 0 && s > wrap(int64_t{3} * service)) d = wrap(int64_t{s} - service);
    if (d > 0) {
        // The excess sent is counted from the first interval, not from the raised threshold.
        publish(TQX_STITCHES_OVER_MAINTENANCE, wrap(int64_t{s} - service));
        serviceWarningCount = serviceWarningCount + 1;
        changed = true;
    } else {
        const int32_t c = wrap(
            int64_t{l} - wrap((int64_t{rounds(lubricationWarningCount, lubricationWarningLimit)} + 1) * lubrication));
        if (c > 0) {
            publish(TQX_STITCHES_OVER_LUBRICATION, wrap(int64_t{l} - lubrication));
            lubricationWarningCount = lubricationWarningCount + 1;
            changed = true;
        }
    }
    // A counter back below its interval ends the series, so the next warning comes at the first
    // interval again.
    if (s < service && serviceWarningCount != 0) {
        serviceWarningCount = 0;
        changed = true;
    }
    if (l < lubrication && lubricationWarningCount != 0) {
        lubricationWarningCount = 0;
        changed = true;
    }
    if (changed) store();
}

}  // namespace MAC
