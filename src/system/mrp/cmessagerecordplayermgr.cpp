#include "mrp/cmessagerecordplayermgr.h"

#include "fatal/assertionfailed.h"
#include "mrp/cmessagerecorder.h"
#include "symi/cmanagerinstance.h"

namespace MRP {

namespace {
SYMI::CManagerInstance<CMessageRecordPlayerMGR> gManager("mrp\\defaultconfig\\cmessagerecordplayermgr");
}

void CMessageRecordPlayerMGR::registerInstance(CMessageRecordPlayerMGR* manager) { gManager.set(manager); }
CMessageRecordPlayerMGR* CMessageRecordPlayerMGR::instance() { return gManager.getAndRelate(); }
void CMessageRecordPlayerMGR::clearInstance() { gManager.clear(); }

CMessageRecordPlayerMGR::~CMessageRecordPlayerMGR() {
    if (instance() == this) clearInstance();
    delete recorder_;
}

void CMessageRecordPlayerMGR::doCreateSubSystem() {
    TQX_CHECK(recorder_ == nullptr);
    recorder_ = new CMessageRecorder();
}

void CMessageRecordPlayerMGR::doTerminate() {
    if (recorder_ == nullptr) return;
    recorder_->complete();
    recorder_->detach();
}

}  // namespace MRP
