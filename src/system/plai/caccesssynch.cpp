#include "plai/caccesssynch.h"

#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "fatal/assertionfailed.h"

namespace PLAI {

CAccessSynch::CAccessSynch() : flag_(OMOSFactory::instance()->createEventFlag()) { TQX_CHECK(flag_ != nullptr); }

CAccessSynch::~CAccessSynch() {
    std::lock_guard<std::mutex> lock(signalling_);
    delete flag_;
}

void CAccessSynch::onDataReceived(SERI::IComplexType* object) {
    std::lock_guard<std::mutex> lock(signalling_);
    data_.store(object);
    result_.store(object != nullptr ? eResultSuccess : eResultFailure);
    flag_->signal();
}

void CAccessSynch::onResult(int32_t result) {
    std::lock_guard<std::mutex> lock(signalling_);
    result_.store(result);
    flag_->signal();
}

void CAccessSynch::wait() { flag_->wait(-1); }

}  // namespace PLAI
