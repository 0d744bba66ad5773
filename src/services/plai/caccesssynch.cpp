#include "plai/caccesssynch.h"

#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "tcsi/assertionfailed.h"

namespace PLAI {

CAccessSynch::CAccessSynch() : flag_(OMOSFactory::instance()->createEventFlag()) {
    TQX_CHECK(flag_ != nullptr, "plai\\defaultconfig\\caccesssynch");
}

CAccessSynch::~CAccessSynch() { delete flag_; }

void CAccessSynch::onDataReceived(SERI::IComplexType* object) {
    data_.store(object);
    result_.store(object != nullptr ? eResultSuccess : eResultFailure);
    flag_->signal();
}

void CAccessSynch::onResult(int32_t result) {
    result_.store(result);
    flag_->signal();
}

void CAccessSynch::wait() { flag_->wait(-1); }

}  // namespace PLAI
