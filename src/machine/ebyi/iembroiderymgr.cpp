/*
 * Forwards publishing, lookup and clearing of the embroidery manager to one file-local
 * CManagerInstance, which is the only state kept here.
 */
#include "ebyi/iembroiderymgr.h"

#include "symi/cmanagerinstance.h"

namespace EBYI {

namespace {
SYMI::CManagerInstance<IEmbroideryMGR> gEmbroideryMgr("ebyi\\iembroiderymgr");
}

void IEmbroideryMGR::setInstance(IEmbroideryMGR* manager) { gEmbroideryMgr.set(manager); }
IEmbroideryMGR* IEmbroideryMGR::getInstance() { return gEmbroideryMgr.getAndRelate(); }
void IEmbroideryMGR::clearInstance() { gEmbroideryMgr.clear(); }

}  // namespace EBYI
