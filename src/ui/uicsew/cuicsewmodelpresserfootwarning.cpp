#include "uicsew/cuicsewmodelpresserfootwarning.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

bool footAdapterShown(UICI::CUIParamAdapter* adapter) { return adapter != nullptr && adapter->isVisible(); }

void dropFootAdapter(UICI::CUIParamAdapter*& adapter, UIF::CUIFModelCB* observer) {
    UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), observer);
}

}  // namespace

CUICSewModelPresserFootWarning::CUICSewModelPresserFootWarning(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
}

bool CUICSewModelPresserFootWarning::create() {
    retain();
    UIF::exchangeObserved(recognized_, parameters_->adapter(kFootRecognized), this);
    UIF::exchangeObserved(warningLevel_, parameters_->adapter(kFootWarningLevel), this);
    UIF::exchangeObserved(upperFeedFoot_, parameters_->adapter(kFootUpperFeed), this);
    UIF::exchangeObserved(upperFeedOn_, parameters_->adapter(kUpperFeedIsActivated), this);
    computeLevel();
    return true;
}

void CUICSewModelPresserFootWarning::terminate() {
    dropFootAdapter(recognized_, this);
    dropFootAdapter(warningLevel_, this);
    dropFootAdapter(upperFeedFoot_, this);
    dropFootAdapter(upperFeedOn_, this);
    release();
}

void CUICSewModelPresserFootWarning::modelChanged() {
    computeLevel();
    notifyObservers();
}

void CUICSewModelPresserFootWarning::computeLevel() {
    level_ = 0;
    if (footAdapterShown(upperFeedFoot_) && footAdapterShown(upperFeedOn_) && upperFeedFoot_->value() != 1.0f &&
        upperFeedOn_->value() == 1.0f) {
        level_ = 2;
    } else if (footAdapterShown(recognized_) && footAdapterShown(warningLevel_) && recognized_->value() == 0.0f &&
               warningLevel_->value() > 0.0f) {
        level_ = 1;
    }
}

}  // namespace UICSew
