/*
 * Creates the current combined design on first request, under a lock, and owns it until
 * destruction; designs from createCombinedDesign are not recorded here.
 */
#include "uepexp/cuepexpmgr.h"

#include "uepexp/ccombineddesign.h"
#include "uepexp/cstitchcoord.h"

namespace UEPExp {

CUepExpMGR::~CUepExpMGR() { delete current_; }

UEPI::ICombinedDesign* CUepExpMGR::getCombinedDesign() {
    std::lock_guard<std::mutex> guard(lock_);
    if (current_ == nullptr) current_ = new CCombinedDesign();
    return current_;
}

uint32_t CUepExpMGR::getFreeStitchCount() { return CStitchCoord::getFreeCapacity(); }

UEPI::ICombinedDesign* CUepExpMGR::createCombinedDesign() { return new CCombinedDesign(); }

void CUepExpMGR::setRecalculationThread(OMThread* thread) {
    // Called for its side effect: current_ must exist before it is dereferenced.
    getCombinedDesign();
    current_->setRecalculationThread(thread);
}

}  // namespace UEPExp
