#include "uicsrc/cuicsrcmodelfootcontrolposition.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSrc {

CUICSrcModelFootControlPosition::CUICSrcModelFootControlPosition(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK_AS(parameters_ != nullptr, "cuicsrcmodelfootcontrolposition");
}

bool CUICSrcModelFootControlPosition::create() {
    retain();
    return true;
}

void CUICSrcModelFootControlPosition::initialize(UICI::CUIConfirmationTokenRef token) {
    if (adapter_ == nullptr) {
        adapter_ = parameters_->adapter(kPosition);
        adapter_->retain();
        adapter_->addObserver(this);
    }
    token.release();
}

void CUICSrcModelFootControlPosition::detach() {
    if (adapter_ == nullptr) return;
    adapter_->removeObserver(this);
    adapter_->release();
    adapter_ = nullptr;
}

void CUICSrcModelFootControlPosition::deinitialize(UICI::CUIConfirmationTokenRef token) {
    detach();
    token.release();
}

void CUICSrcModelFootControlPosition::terminate() {
    detach();
    release();
}

float CUICSrcModelFootControlPosition::maximum() { return adapter_ ? adapter_->maximum() : 0; }

float CUICSrcModelFootControlPosition::value() {
    if (adapter_ == nullptr) return 0;
    const float v = adapter_->value();
    return v < 0 ? 0 : v;
}

UIF::IUIFTextProvider* CUICSrcModelFootControlPosition::textProvider() {
    if (adapter_ == nullptr || adapter_->value() < 0) return nullptr;
    return adapter_->textProvider();
}

}  // namespace UICSrc
