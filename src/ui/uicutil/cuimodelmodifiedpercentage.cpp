#include "uicutil/cuimodelmodifiedpercentage.h"

#include "fatal/assertionfailed.h"

namespace UICUtil {

CUIModelModifiedPercentage::CUIModelModifiedPercentage(UIF::CUIFValueModel* observedModel, bool animateNextChange)
    : animateNextChange_(animateNextChange), observedModel_(observedModel) {
    TQX_CHECK(observedModel_ != nullptr);
    observedModel_->retain();
    observedModel_->addObserver(this);
    computePercentage();
}

CUIModelModifiedPercentage::~CUIModelModifiedPercentage() {
    observedModel_->removeObserver(this);
    observedModel_->release();
}

bool CUIModelModifiedPercentage::isActive() { return observedModel_->isActive(); }

bool CUIModelModifiedPercentage::isVisible() { return observedModel_->isVisible(); }

void CUIModelModifiedPercentage::computePercentage() {
    const double d = observedModel_->defaultValue();
    const double v = observedModel_->value();
    double percentage = 0.0;
    // A default at the end of the range leaves no room on that side: the full deviation.
    if (v > d) {
        const double room = observedModel_->maximum() - d;
        percentage = room > 0.0 ? (v - d) * 100.0 / room : 100.0;
    } else if (v < d) {
        const double room = d - observedModel_->minimum();
        percentage = room > 0.0 ? (d - v) * -100.0 / room : -100.0;
    }
    targetPercentage_ = static_cast<float>(percentage);
    shownPercentage_ = targetPercentage_;
}

void CUIModelModifiedPercentage::modelChanged() {
    computePercentage();
    if (animateNextChange_) {
        animateNextChange_ = false;
        shownPercentage_ = 0.0f;
        startPeriodic(50);
    }
    notifyObservers();
}

void CUIModelModifiedPercentage::onMsgTimer(const MSGI::CMsgTimer&) {
    bool done = false;
    if (targetPercentage_ > shownPercentage_) {
        shownPercentage_ += 5.0f;
        done = targetPercentage_ <= shownPercentage_;
    } else {
        shownPercentage_ -= 5.0f;
        done = targetPercentage_ >= shownPercentage_;
    }
    if (done) {
        shownPercentage_ = targetPercentage_;
        stop();
        animateNextChange_ = true;
    }
    notifyObservers();
}

}  // namespace UICUtil
