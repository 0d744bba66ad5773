#include "uicsrc/cuicsrcmodelfootcontrolkickback.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSrc {

CUICSrcModelFootControlKickBack::CUICSrcModelFootControlKickBack(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK_AS(parameters_ != nullptr, "cuicsrcmodelfootcontrolkickback");
}

bool CUICSrcModelFootControlKickBack::create() {
    retain();
    return true;
}

void CUICSrcModelFootControlKickBack::initialize(UICI::CUIConfirmationTokenRef token) {
    if (adapter_ == nullptr) {
        adapter_ = parameters_->adapter(kPosition);
        adapter_->retain();
        adapter_->addObserver(this);
    }
    token.release();
}

void CUICSrcModelFootControlKickBack::detach() {
    if (adapter_ == nullptr) return;
    adapter_->removeObserver(this);
    adapter_->release();
    adapter_ = nullptr;
}

void CUICSrcModelFootControlKickBack::deinitialize(UICI::CUIConfirmationTokenRef token) {
    detach();
    token.release();
}

void CUICSrcModelFootControlKickBack::terminate() {
    detach();
    release();
}

bool CUICSrcModelFootControlKickBack::isActive() { return adapter_ != nullptr && adapter_->value() < 0; }

}  // namespace UICSrc
