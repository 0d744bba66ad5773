#include "pdoom2/cpowerdownobservermgr.h"

#include "pdoom2/cpowerdownobserver.h"
#include "fatal/assertionfailed.h"

namespace PDOOM2 {

CPowerDownObserverMGR::~CPowerDownObserverMGR() {
    if (PDOI::IPowerDownObserverMGR::instance() == this) PDOI::IPowerDownObserverMGR::clearInstance();
}

void CPowerDownObserverMGR::doCreateSubSystem() { observer_ = new CPowerDownObserver(getThread()); }

void CPowerDownObserverMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    if (!observer_->initialize()) token->confirmFailed();
}

void CPowerDownObserverMGR::doStart() {
    TQX_CHECK(observer_ != nullptr);
    observer_->start();
}

void CPowerDownObserverMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    observer_->deInitialize(token);
}

void CPowerDownObserverMGR::doTerminate() {
    delete observer_;
    observer_ = nullptr;
}

PDOI::IPowerDownObserver* CPowerDownObserverMGR::getPowerDownObserver() { return observer_; }

}  // namespace PDOOM2
