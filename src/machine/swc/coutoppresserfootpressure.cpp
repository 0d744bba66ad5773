/*
 * Each handler first tries to publish a clone of the parameter that supplied the pressure, and
 * calls the base class only when there was none.
 */
#include "swc/coutoppresserfootpressure.h"

#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpPresserFootPressure::COutOpPresserFootPressure(ISewingController* controller) : COutOperation(controller) {}

bool COutOpPresserFootPressure::updatePresserFootPressure() {
    ParameterPtr source;
    // The pressure goes to the controller before source is tested, so the controller gets a value
    // even when nothing is published here.
    controller().updatePresserFootPressure(CSwcHelper::getPresserFootPressure(source));
    if (source.isNull()) return false;
    publish(ParameterPtr(source->clone()));
    return true;
}

void COutOpPresserFootPressure::onCLChangeRange(int32_t id) {
    if (!updatePresserFootPressure()) COutOperation::onCLChangeRange(id);
}

void COutOpPresserFootPressure::onCLChangeScope(int32_t id) {
    if (!updatePresserFootPressure()) COutOperation::onCLChangeScope(id);
}

void COutOpPresserFootPressure::onCLChangeValue(int32_t id) {
    if (!updatePresserFootPressure()) COutOperation::onCLChangeValue(id);
}

void COutOpPresserFootPressure::onCLEnterScope(int32_t id) {
    if (!updatePresserFootPressure()) COutOperation::onCLEnterScope(id);
}

}  // namespace SWC
