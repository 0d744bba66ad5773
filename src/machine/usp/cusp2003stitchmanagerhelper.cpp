/*
 * Runs a single-shot delay and then has the stitch manager reapply elongation: start records the
 * manager and asks its user callback for the delay, and the timeout calls back into the recorded
 * manager.
 */
#include "usp/cusp2003stitchmanagerhelper.h"

#include "usp/cusp2003stitchmanager.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

CUsp2003StitchManagerHelper* CUsp2003StitchManagerHelper::myInstance = nullptr;

CUsp2003StitchManagerHelper* CUsp2003StitchManagerHelper::instance() {
    if (myInstance == nullptr) myInstance = new CUsp2003StitchManagerHelper();
    return myInstance;
}

void CUsp2003StitchManagerHelper::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

void CUsp2003StitchManagerHelper::start(CUsp2003StitchManager* manager) {
    if (manager == nullptr) return;
    itsStitchManager = manager;
    if (isRunning()) stop();
    int32_t delay = kDefaultDelayMs;
    if (USPI::IUniversalSewingProcessorUserCB* user = manager->getItsIUniversalSewingProcessorUserCB()) {
        user->getElongationProcessDelayTime(&delay);
    }
    // A negative delay counts as 0, because the cast alone would turn -1 into 4294967295.
    startSingleShot(static_cast<uint32_t>(delay < 0 ? 0 : delay));
}

void CUsp2003StitchManagerHelper::onTimeout() {
    // Stopping comes first, so a start made from within reapplyElongation is not cancelled here.
    stop();
    if (itsStitchManager != nullptr) itsStitchManager->reapplyElongation();
}

}  // namespace USP
