#include "usp/uspengine.h"

#include "usp/cswccommandsupplier.h"
#include "usp/cswccommandsupplieraddonstitches.h"
#include "usp/cswccommandsuppliertieupstitches.h"
#include "usp/cusp2003commandsupplier.h"
#include "usp/cusp2003processor.h"
#include "usp/cusp2003stitchmanager.h"

namespace USP {

IUspProcessor* getUspProcessor() { return CUsp2003Processor::instance(); }

IUspStitchManager* getUspStitchManager(CUniversalSewingProcessorCB* holder) {
    return CUsp2003StitchManager::instance(holder);
}

IUspCommandSupplier* getUspCommandSupplier(CUniversalSewingProcessorCB* holder) {
    return CUsp2003CommandSupplier::getInstance(holder);
}

void deleteUspProcessor() {
    if (CUsp2003Processor::hasInstance()) getUspProcessor()->destroyInstance();
}

void deleteUspStitchManager() { CUsp2003StitchManager::deleteInstance(); }

void deleteUspCommandSupplier() {
    CUsp2003CommandSupplier::deleteInstance();
    // Its generators hold pooled commands: they go before the pools do.
    CSwcCommandSupplier::deleteInstance();
    CSwcCommandSupplierAddOnStitches::deleteInstance();
    CSwcCommandSupplierTieUpStitches::deleteInstance();
}

}  // namespace USP
