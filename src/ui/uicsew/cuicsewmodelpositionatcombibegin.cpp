#include "uicsew/cuicsewmodelpositionatcombibegin.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicsew/cuicsewdisplaysettings.h"

namespace UICSew {

CUICSewModelPositionAtCombiBegin* CUICSewModelPositionAtCombiBegin::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelPositionAtCombiBegin(parameters);
    return instance_;
}

CUICSewModelPositionAtCombiBegin::CUICSewModelPositionAtCombiBegin(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    const int32_t ids[kAdapters] = {kPatternIndex, kSegmentIndex, kActionIndex, kScaleX, kModeIsCombination};
    for (int i = 0; i < kAdapters; ++i) UIF::exchangeObserved(adapters_[i], parameters_->adapter(ids[i]), this);
}

CUICSewModelPositionAtCombiBegin::~CUICSewModelPositionAtCombiBegin() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (instance_ == this) instance_ = nullptr;
}

bool CUICSewModelPositionAtCombiBegin::isActive() {
    if (securityActive_) return false;
    for (UICI::CUIParamAdapter* adapter : adapters_)
        if (adapter == nullptr) return false;
    const float action = adapters_[kAction]->value();
    const float segment = adapters_[kSegment]->value();
    if (adapters_[kCombination]->value() == 0) {
        if (CUICSewDisplaySettings::productSwitch() && adapters_[kAction]->maximum() <= 2 &&
            adapters_[kSegment]->maximum() == 0 && adapters_[kScale]->value() == 0)
            return true;
        return action <= 1 && segment == 0;
    }
    return action <= 1 && segment == 0 && adapters_[kPattern]->value() == 0;
}

void CUICSewModelPositionAtCombiBegin::modelChanged() {
    if (!securityActive_) notifyObservers();
}

void CUICSewModelPositionAtCombiBegin::onMsgUSSSet(const USSI::CMsgUSSSet& message) {
    securityActive_ = message.getActivate();
    notifyObservers();
}

}  // namespace UICSew
