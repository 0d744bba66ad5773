#include "mac/cchangerunmodecb.h"

#include "mac/cmodecontroller.h"
#include "mac/cstartupmodeinvestigator.h"
#include "mac/macevents.h"
#include "tcsi/assertionfailed.h"

namespace MAC {

namespace {
constexpr const char* kFile = "mac\\defaultconfig\\cchangerunmodecb";
}

CChangeRunModeCB::CChangeRunModeCB(CModeController* controller) : controller_(controller) {
    TQX_CHECK(controller != nullptr, kFile);
    controller_->setChangeRunModeCB(this);
}

CChangeRunModeCB::~CChangeRunModeCB() { controller_->setChangeRunModeCB(nullptr); }

void CChangeRunModeCB::onChangeRefused() { assertionFailed(kFile, __LINE__); }

void CChangeRunModeCB::onInitializationDone() {
    if (CStartupModeInvestigator* investigator = investigator_.load()) {
        TQX_CHECK(investigator->send(new evMACSystemManagerDone()), kFile);
    }
}

void CChangeRunModeCB::onRunModeSet(int32_t, int32_t) {
    TQX_CHECK(controller_->send(new evMACSystemManagerDone()), kFile);
}

}  // namespace MAC
