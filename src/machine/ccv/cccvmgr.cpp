/*
 * Creates the parts of the condition checks, fills the set list from the parameter store and tears
 * everything down again. doCreateSubSystem() has to run before doReadConfiguration(), which loads
 * into the list created there. The message handler reaches that list through this manager when a
 * set is first asked for.
 */
#include "ccv/cccvmgr.h"

#include "ccv/ccccvmsghandler.h"
#include "ccv/ccccvsewingtoolhandler.h"
#include "ccv/cconditionsetdescriptorlist.h"
#include "ccv/ccvcommonconditionserver.h"
#include "ccv/ccvneedleloader.h"
#include "ccv/ccvstitchplateloader.h"
#include "ccv/ccvthreadlesshandler.h"
#include "ccv/ccvtrace.h"
#include "pari/iparamsetstore.h"

namespace CCV {

CCCVMGR::CCCVMGR() = default;

CCCVMGR::~CCCVMGR() {
    // The parts that refer to the set list go first.
    threadlessHandler_.reset();
    needleLoader_.reset();
    stitchplateLoader_.reset();
    sewingToolHandler_.reset();
    msgHandler_.reset();
    conditionSets_.reset();
    commonServer_.reset();
    // Clears the global instance only if it is still this object, so another registered manager
    // stays in place.
    if (CCVI::ICCVMGR::getInstance() == this) CCVI::ICCVMGR::clearInstance();
}

void CCCVMGR::doCreateSubSystem() {
    commonServer_ = std::make_unique<CCVCommonConditionServer>();
    conditionSets_ = std::make_unique<CConditionSetDescriptorList>();
    // The set list is still empty here; the handler just keeps the manager pointer and builds its
    // checks on request.
    msgHandler_ = std::make_unique<CCCVMsgHandler>(this);
    sewingToolHandler_ = std::make_unique<CCCVSewingToolHandler>();
    stitchplateLoader_ = std::make_unique<CCVStitchplateLoader>();
    needleLoader_ = std::make_unique<CCVNeedleLoader>();
    threadlessHandler_ = std::make_unique<CCVThreadlessHandler>();
}

bool CCCVMGR::doReadConfiguration() {
    PARI::IParamSetStore* store = PARI::IParamSetStore::getInstance();
    if (store == nullptr || !store->loadObject(*conditionSets_)) {
        trace(TCSI::TL_ERROR, "Failed to load CCV Conditionsets");
        return false;
    }
    // Unknown names have to fail here, because a descriptor later skips them and its set would be
    // checked with fewer items.
    if (!conditionSets_->checkConditionNames()) {
        trace(TCSI::TL_ERROR, "ConditionSets are containing invalid Condition-Strings!");
        return false;
    }
    return true;
}

void CCCVMGR::doInitialize(SYMI::CConfirmationTokenPtr) {}

void CCCVMGR::doCalibrate(SYMI::CConfirmationTokenPtr) {}

}  // namespace CCV
