/*
 * Keeps the published bus manager in one file-local holder, which registering sets, lookup reads
 * and clearing empties.
 */
#include "msbi/imsgbusmgr.h"

#include "symi/cmanagerinstance.h"

namespace MSBI {

namespace {
SYMI::CManagerInstance<IMsgBusMGR> gManager("msbi\\defaultconfig\\imsgbusmgr");
}

void IMsgBusMGR::registerInstance(IMsgBusMGR* manager) { gManager.set(manager); }

IMsgBusMGR* IMsgBusMGR::instance() { return gManager.getAndRelate(); }

void IMsgBusMGR::clearInstance() { gManager.clear(); }

}  // namespace MSBI
