#include "cmdi/ccmdwaitvariable.h"

#include <algorithm>
#include <cmath>

#include "cmdi/cmdinumeric.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdWaitVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdWaitVariable(); });
}

void CCmdWaitVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdWaitVariable::execute() {
    CCmdSession::CVariableContext* store = variables();
    double value = 0.0;
    if (store == nullptr || !store->getVariable(variable_, value)) {
        logError("Context contains no variable: " + variable_, TCSI::TL_ERROR);
        fail();
        return;
    }
    if (!(value > 0.0)) {
        succeed();
        return;
    }
    remainingMs_ = std::max<int64_t>(toInt64(value), 1);
    observe();
    armNextPiece();
}

void CCmdWaitVariable::armNextPiece() {
    const int64_t piece = std::min<int64_t>(remainingMs_, INT32_MAX);
    remainingMs_ -= piece;
    waitFor(static_cast<int32_t>(piece));
}

void CCmdWaitVariable::onTimeout() {
    if (remainingMs_ > 0) {
        armNextPiece();
        return;
    }
    succeed();
}

void CCmdWaitVariable::onVariableChanged(const std::string& name, double value) {
    if (!isRunning() || name != variable_ || value > 0.0) return;
    cancelTimeout();
    remainingMs_ = 0;
    succeed();
}

}  // namespace CMDI
