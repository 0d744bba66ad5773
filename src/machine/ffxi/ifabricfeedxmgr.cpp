/*
 * Keeps the fabric feed X manager's pointer in a file-local holder, to which the three static
 * methods forward.
 */
#include "ffxi/ifabricfeedxmgr.h"

#include "symi/cmanagerinstance.h"

namespace FFXI {

namespace {
SYMI::CManagerInstance<IFabricFeedXMGR> gManager("ffxi\\defaultconfig\\ifabricfeedxmgr");
}

void IFabricFeedXMGR::setInstance(IFabricFeedXMGR* manager) { gManager.set(manager); }
IFabricFeedXMGR* IFabricFeedXMGR::getInstance() { return gManager.getAndRelate(); }
void IFabricFeedXMGR::clearInstance() { gManager.clear(); }

}  // namespace FFXI
