/*
 * Keeps the installed manager in one file-local holder on which setInstance(), instance() and
 * clearInstance() all work, so that callers share the same manager.
 */
#include "auci/iautomaticupdatecontrollermgr.h"

#include "symi/cmanagerinstance.h"

namespace AUCI {

namespace {
SYMI::CManagerInstance<IAutomaticUpdateControllerMGR> gManager("auci\\defaultconfig\\iautomaticupdatecontrollermgr");
}

void IAutomaticUpdateControllerMGR::setInstance(IAutomaticUpdateControllerMGR* manager) { gManager.set(manager); }

IAutomaticUpdateControllerMGR* IAutomaticUpdateControllerMGR::instance() { return gManager.getAndRelate(); }
void IAutomaticUpdateControllerMGR::clearInstance() { gManager.clear(); }

}  // namespace AUCI
