/*
 * Calculates one session variable from two operands, once per execution. The operation is looked
 * up by name in the shared factory, the operands are resolved at execution time, and the result is
 * stored last, so a failed run leaves the result variable as it was.
 */
#include "cmdi/ccmdcalculatevariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdCalculateVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdCalculateVariable(); });
}

void CCmdCalculateVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "NameResult", nameResult_);
    SERI::addAttribute(context, "Name1", name1_);
    SERI::addAttribute(context, "Calculation", calculation_);
    SERI::addAttribute(context, "Name2", name2_);
}

SERI::IInputStreamer& CCmdCalculateVariable::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    // The base read goes first, as the lookup needs the name it brings in.
    operation_ = &CCalculationFactory::getInstance().getCalculation(calculation_);
    return streamer;
}

void CCmdCalculateVariable::execute() {
    // Covers a command that was filled in without read. Once set, the pointer is kept even if
    // calculation_ changes.
    if (operation_ == nullptr) operation_ = &CCalculationFactory::getInstance().getCalculation(calculation_);
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    double a = 0.0;
    double b = 0.0;
    if (!getOperandValue(variables, name1_, a) || !getOperandValue(variables, name2_, b)) {
        logError("Variable1: " + name1_ + " or Variable2: " + name2_ + " not found", TCSI::TL_ERROR);
        fail();
        return;
    }
    double result = 0.0;
    // Reached for an unknown name, and also for "%" with a divisor such as 0.5.
    if (!operation_->calculate(a, b, result)) {
        logError("Invalid Calculation: " + calculation_, TCSI::TL_ERROR);
        fail();
        return;
    }
    variables->setVariable(nameResult_, result);
    succeed();
}

}  // namespace CMDI
