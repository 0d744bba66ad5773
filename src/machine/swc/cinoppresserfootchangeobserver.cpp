#include "swc/cinoppresserfootchangeobserver.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpPresserFootChangeObserver::CInOpPresserFootChangeObserver(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPresserFootChangeObserver::onParamChanged(const ConstParameterPtr& parameter) {
    if (PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) onPresserFootChanged();
}

void CInOpPresserFootChangeObserver::onPresserFootChanged() { controller().notifyRegularSupplierReady(); }

}  // namespace SWC
