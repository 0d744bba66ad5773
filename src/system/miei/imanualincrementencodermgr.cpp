#include "miei/imanualincrementencodermgr.h"

#include "symi/cmanagerinstance.h"

namespace MIEI {

namespace {
SYMI::CManagerInstance<IManualIncrementEncoderMGR> gManager("miei\\defaultconfig\\imanualincrementencodermgr");
}

void IManualIncrementEncoderMGR::registerInstance(IManualIncrementEncoderMGR* manager) { gManager.set(manager); }
IManualIncrementEncoderMGR* IManualIncrementEncoderMGR::instance() { return gManager.getAndRelate(); }
void IManualIncrementEncoderMGR::clearInstance() { gManager.clear(); }

}  // namespace MIEI
