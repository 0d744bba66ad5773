/*
 * Links two control inputs, the regular and the dedicated presser-foot pressure. On entry, a
 * dedicated pressure without a user setting takes over a starting value. After each handled event
 * the regular parameter is published, carrying the dedicated values if the user set them, and the
 * controller receives the pressure that the helper determines.
 */
#include "swc/coutopdedicatedpresserfootpressure.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : uint16_t {
    kRegularId = PARI::SEW_PRESSER_FOOT_PRESSURE,
    kDedicatedId = PARI::SEW_DEDICATED_PRESSER_FOOT_PRESSURE,
};

}  // namespace

COutOpDedicatedPresserFootPressure::COutOpDedicatedPresserFootPressure(ISewingController* controller)
    : COutOperation(controller) {}

void COutOpDedicatedPresserFootPressure::syncPresserFootPressure() {
    ParameterPtr dedicated = controlInput(kDedicatedId);
    ParameterPtr regular = controlInput(kRegularId);
    // Only a USER layer on the dedicated parameter makes it override the regular one. With regular
    // 50 and a user-set dedicated 70, the published regular parameter carries 70.
    if (!dedicated.isNull() && !regular.isNull() && dedicated->isLayerSet(PARI::CParameter::USER)) {
        // The override goes into a clone, so the parameter obtained from the control input is not
        // altered.
        ParameterPtr copy(regular->clone());
        const PARI::CVariant* value = dedicated->getValue(PARI::CParameter::TEMP, true);
        const PARI::CVariant* user = dedicated->getValue(PARI::CParameter::USER, false);
        // Each value is copied into a new variant, so that the two parameters do not share one
        // object.
        if (value != nullptr) copy->setTempValue(new PARI::CVariant(*value));
        if (user != nullptr) copy->setUserValue(new PARI::CVariant(*user));
        regular = copy;
    }
    if (!regular.isNull()) publish(ParameterPtr(regular->clone()));
    ParameterPtr source;
    // Runs even when there is no regular parameter to publish.
    controller().updatePresserFootPressure(CSwcHelper::getPresserFootPressure(source));
}

void COutOpDedicatedPresserFootPressure::onCLChangeRange(int32_t id) {
    COutOperation::onCLChangeRange(id);
    syncPresserFootPressure();
}

void COutOpDedicatedPresserFootPressure::onCLChangeScope(int32_t id) {
    COutOperation::onCLChangeScope(id);
    syncPresserFootPressure();
}

void COutOpDedicatedPresserFootPressure::onCLChangeValue(int32_t id) {
    COutOperation::onCLChangeValue(id);
    syncPresserFootPressure();
}

void COutOpDedicatedPresserFootPressure::onCLEnterScope(int32_t id) {
    COutOperation::onCLEnterScope(id);
    ParameterPtr dedicated = controlInput(kDedicatedId);
    ParameterPtr regular = controlInput(kRegularId);
    // A pressure set by the user must not be overwritten by the starting value.
    if (!dedicated.isNull() && !regular.isNull() && !dedicated->isLayerSet(PARI::CParameter::USER)) {
        // The regular pressure is preferred and the dedicated parameter's own value is the
        // fallback. With regular 50 and no user setting, the dedicated parameter is written with
        // 50.
        const PARI::CVariant* value = (hasValue(regular) ? regular : dedicated)->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && !value->isNull()) {
            ParameterPtr copy(dedicated->clone());
            copy->setTempValue(new PARI::CVariant(*value));
            writeControlLink(copy, true, true, false);
        }
    }
    // Must follow the write above, because the control inputs are read again here.
    syncPresserFootPressure();
}

}  // namespace SWC
