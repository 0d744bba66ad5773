/*
 * Lets the base class act first and then refreshes the stitch snapshot, except on entering the
 * scope. That handler compares the limits to see whether the count can be changed at all, and it
 * refreshes no snapshot.
 */
#include "swc/coutoprepeatcount.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"

namespace SWC {

COutOpRepeatCount::COutOpRepeatCount(ISewingController* controller) : COutOperation(controller) {}

void COutOpRepeatCount::onCLChangeRange(int32_t id) {
    COutOperation::onCLChangeRange(id);
    refreshStitchSnapShot(-1);
}

void COutOpRepeatCount::onCLChangeScope(int32_t id) {
    COutOperation::onCLChangeScope(id);
    refreshStitchSnapShot(-1);
}

void COutOpRepeatCount::onCLChangeValue(int32_t id) {
    COutOperation::onCLChangeValue(id);
    refreshStitchSnapShot(-1);
}

void COutOpRepeatCount::onCLExitScope(int32_t id) {
    COutOperation::onCLExitScope(id);
    refreshStitchSnapShot(-1);
}

void COutOpRepeatCount::onCLEnterScope(int32_t id) {
    ParameterPtr count = controlInput(id);
    TQX_CHECK(!count.isNull() && count->getId() == id);
    const PARI::CVariant* minimum = count->getMinValue();
    const PARI::CVariant* maximum = count->getMaxValue();
    // Without both limits nothing is published and the base handler is not called.
    if (minimum == nullptr || minimum->isNull() || maximum == nullptr || maximum->isNull()) return;
    if (minimum->asLong() == maximum->asLong()) {
        // With limits such as 1 and 1 there is nothing to choose, so a parameter built from the id
        // alone is published instead of the link.
        setCurrentParameter(ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id))));
        publish(ParameterPtr(itsCurrentParameter->clone()));
        return;
    }
    COutOperation::onCLEnterScope(id);
}

}  // namespace SWC
