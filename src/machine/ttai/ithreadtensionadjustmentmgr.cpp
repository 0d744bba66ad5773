#include "ttai/ithreadtensionadjustmentmgr.h"

#include "symi/cmanagerinstance.h"

namespace TTAI {

namespace {
SYMI::CManagerInstance<IThreadTensionAdjustmentMGR> gManager("ttai\\defaultconfig\\ithreadtensionadjustmentmgr");
}

void IThreadTensionAdjustmentMGR::setInstance(IThreadTensionAdjustmentMGR* manager) { gManager.set(manager); }
IThreadTensionAdjustmentMGR* IThreadTensionAdjustmentMGR::getInstance() { return gManager.getAndRelate(); }
void IThreadTensionAdjustmentMGR::clearInstance() { gManager.clear(); }

}  // namespace TTAI
