/*
 * Holds the published bus manager in one file-local object, which registerInstance sets and
 * instance reads.
 */
#include "msbi/imsgbusmgr.h"

#include "sym/cmanagerinstance.h"

namespace MSBI {

namespace {
SYM::CManagerInstance<IMsgBusMGR> gManager("msbi\\defaultconfig\\imsgbusmgr");
}

void IMsgBusMGR::registerInstance(IMsgBusMGR* manager) { gManager.set(manager); }

IMsgBusMGR* IMsgBusMGR::instance() { return gManager.get(); }

void IMsgBusMGR::clearInstance() { gManager.clear(); }

}  // namespace MSBI
