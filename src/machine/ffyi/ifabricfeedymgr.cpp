/*
 * Keeps the one registered manager behind static functions, so that users reach the axis through
 * the interface without knowing the implementing class.
 */
#include "ffyi/ifabricfeedymgr.h"

#include "symi/cmanagerinstance.h"

namespace FFYI {

namespace {
SYMI::CManagerInstance<IFabricFeedYMGR> gManager("ffyi\\defaultconfig\\ifabricfeedymgr");
}

void IFabricFeedYMGR::setInstance(IFabricFeedYMGR* manager) { gManager.set(manager); }
IFabricFeedYMGR* IFabricFeedYMGR::getInstance() { return gManager.getAndRelate(); }
void IFabricFeedYMGR::clearInstance() { gManager.clear(); }

}  // namespace FFYI
