#include "swc/cinoplmssensor.h"

#include "swc/cswclmsupdater.h"
#include "swc/swctrace.h"

namespace SWC {

CInOpLMSSensor::CInOpLMSSensor(ISewingController* controller) : CInOperation(controller) {}

void CInOpLMSSensor::onParamChanged(const ConstParameterPtr&) {
    if (usp() == nullptr) return;
    trace(TCSI::TL_WARNING, "LMS-Absolut Value NOT handled!!!");
}

void CInOpLMSSensor::onParamChangedRelative(const ConstParameterPtr& parameter) {
    if (usp() == nullptr) return;
    CSwcLMSUpdater::getInstance()->toSwcUpdateLMSValue(parameter);
}

}  // namespace SWC
