/*
 * Keeps the embroidery stitch processor's manager pointer in a file-local holder, to which the
 * three static methods forward, so callers reach the manager without knowing its concrete class.
 */
#include "espi/iembroiderystitchprocessormgr.h"

#include "symi/cmanagerinstance.h"

namespace ESPI {

namespace {
SYMI::CManagerInstance<IEmbroideryStitchProcessorMGR> gManager("espi\\iembroiderystitchprocessormgr");
}

void IEmbroideryStitchProcessorMGR::setInstance(IEmbroideryStitchProcessorMGR* manager) { gManager.set(manager); }
IEmbroideryStitchProcessorMGR* IEmbroideryStitchProcessorMGR::getInstance() { return gManager.getAndRelate(); }
void IEmbroideryStitchProcessorMGR::clearInstance() { gManager.clear(); }

}  // namespace ESPI
