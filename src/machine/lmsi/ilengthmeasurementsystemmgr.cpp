/*
 * Keeps the registered length measurement manager in a holder local to this source, so other code
 * can set, fetch or clear it only through the three static functions.
 */
#include "lmsi/ilengthmeasurementsystemmgr.h"

#include "symi/cmanagerinstance.h"

namespace LMSI {

namespace {
SYMI::CManagerInstance<ILengthMeasurementSystemMGR> gManager("lmsi\\defaultconfig\\ilengthmeasurementsystemmgr");
}

void ILengthMeasurementSystemMGR::setInstance(ILengthMeasurementSystemMGR* manager) { gManager.set(manager); }
ILengthMeasurementSystemMGR* ILengthMeasurementSystemMGR::getInstance() { return gManager.getAndRelate(); }
void ILengthMeasurementSystemMGR::clearInstance() { gManager.clear(); }

}  // namespace LMSI
