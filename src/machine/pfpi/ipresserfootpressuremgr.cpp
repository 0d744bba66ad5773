/*
 * Keeps the pressure manager in a single file-local holder, to which the three static functions
 * forward.
 */
#include "pfpi/ipresserfootpressuremgr.h"

#include "symi/cmanagerinstance.h"

namespace PFPI {

namespace {
// Internal linkage leaves those functions as the only way to it.
SYMI::CManagerInstance<IPresserFootPressureMGR> gManager("pfpi\\defaultconfig\\ipresserfootpressuremgr");
}

void IPresserFootPressureMGR::setInstance(IPresserFootPressureMGR* manager) { gManager.set(manager); }
IPresserFootPressureMGR* IPresserFootPressureMGR::getInstance() { return gManager.getAndRelate(); }
void IPresserFootPressureMGR::clearInstance() { gManager.clear(); }

}  // namespace PFPI
