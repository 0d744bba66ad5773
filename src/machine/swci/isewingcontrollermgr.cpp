/*
 * Keeps the one manager of the process in a file-local holder, which the static methods of the
 * interface set, read and clear.
 */
#include "swci/isewingcontrollermgr.h"

#include "symi/cmanagerinstance.h"

namespace SWCI {

namespace {
SYMI::CManagerInstance<ISewingControllerMGR> gManager("swci\\defaultconfig\\isewingcontrollermgr");
}

void ISewingControllerMGR::setInstance(ISewingControllerMGR* manager) { gManager.set(manager); }
ISewingControllerMGR* ISewingControllerMGR::getInstance() { return gManager.getAndRelate(); }
void ISewingControllerMGR::clearInstance() { gManager.clear(); }

}  // namespace SWCI
