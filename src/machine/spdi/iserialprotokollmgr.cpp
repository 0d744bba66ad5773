/*
 * Holds the one manager pointer behind static calls, and closes and deletes ports for their
 * owners.
 */
#include "spdi/iserialprotokollmgr.h"

#include "fatal/assertionfailed.h"
#include "spdi/iprotokollport.h"
#include "symi/cmanagerinstance.h"

namespace SPDI {

namespace {
SYMI::CManagerInstance<ISerialProtokollMGR> gManager("spdi\\iserialprotokollmgr");
}

ISerialProtokollMGR* ISerialProtokollMGR::getInstance() { return gManager.getAndRelate(); }
void ISerialProtokollMGR::setInstance(ISerialProtokollMGR* manager) { gManager.set(manager); }

void ISerialProtokollMGR::destroyInstance() {
    ISerialProtokollMGR* manager = gManager.getAndRelate();
    TQX_CHECK(manager != nullptr);
    // Cleared before the delete, so that getInstance does not hand out a manager whose destructor
    // is running.
    gManager.clear();
    delete manager;
}

void ISerialProtokollMGR::clearInstance() { gManager.clear(); }

void ISerialProtokollMGR::releasePort(IProtokollPort*& port) {
    if (port == nullptr) return;
    IProtokollPort* owned = port;
    port = nullptr;
    // closePort takes its pointer by reference and may change it, so it gets a copy; owned keeps
    // the address for the delete.
    IProtokollPort* closing = owned;
    closePort(closing);
    delete owned;
}

}  // namespace SPDI
