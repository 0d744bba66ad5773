#include "uicsew/cuicsewmodelismanualsegmentfeatureactive.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

bool featureOn(UICI::CUIParamAdapter* adapter) {
    return adapter != nullptr && adapter->isVisible() && adapter->isActive();
}

}  // namespace

CUICSewModelIsManualSegmentFeatureActive::CUICSewModelIsManualSegmentFeatureActive(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
}

bool CUICSewModelIsManualSegmentFeatureActive::create() {
    retain();
    UIF::exchangeObserved(manual_, parameters_->adapter(kManualIsActive), this);
    UIF::exchangeObserved(tapering_, parameters_->adapter(kTaperingIsActive), this);
    announcements_ =
        std::make_unique<UICI::CUIParamAnnouncements>(parameters_, [this](const MMU::CRcPtrConst<PARI::CParameter>&) {
            if (!dismissed_) return;
            dismissed_ = false;
            notifyObservers();
        });
    announcements_->follow(kManualIsActive);
    announcements_->follow(kTaperingIsActive);
    return true;
}

void CUICSewModelIsManualSegmentFeatureActive::terminate() {
    announcements_.reset();
    UIF::exchangeObserved(manual_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(tapering_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    release();
}

float CUICSewModelIsManualSegmentFeatureActive::value() {
    if (dismissed_) return 0;
    if (featureOn(tapering_)) return 2;
    return featureOn(manual_) ? 1 : 0;
}

void CUICSewModelIsManualSegmentFeatureActive::setValue(float x) {
    if (x != 0) return;
    dismissed_ = true;
    notifyObservers();
}

}  // namespace UICSew
