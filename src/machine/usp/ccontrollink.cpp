#include "usp/ccontrollink.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/icontrollinkobserver.h"

namespace USP {

CControlLink::CControlLink(const MMU::CRcPtr<PARI::CParameter>& parameter) : parameter_(parameter) {}

void CControlLink::describeAttributes(SERI::ISerContext&) { TQX_FATAL(); }

void CControlLink::addControlLinkObserver(IControlLinkObserver* observer) {
    if (observer != nullptr) observers_.push_back(observer);
}

bool CControlLink::getValue(double& value) {
    if (!PARI::parameterHasValue(parameter_, PARI::CParameter::TEMP, true)) return false;
    value = parameter_->getValue(PARI::CParameter::TEMP, true)->asDouble();
    return true;
}

void CControlLink::notify() {
    if (parameter_.isNull()) return;
    const int32_t id = parameter_->getId();
    for (IControlLinkObserver* observer : observers_) observer->notifyControlLinkChanged(id);
}

}  // namespace USP
