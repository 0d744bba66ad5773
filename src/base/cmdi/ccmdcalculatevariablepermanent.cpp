/*
 * Calculates a variable like the one-time command, then keeps it up to date as its operands
 * change. prepare decides which operands to watch, execute does the first calculation and starts
 * observing, and onVariableChanged repeats the calculation. The watch flags and recomputing_ keep
 * the command from reacting to its own result.
 */
#include "cmdi/ccmdcalculatevariablepermanent.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdCalculateVariablePermanent::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName,
                                               []() -> ICmd* { return new CCmdCalculateVariablePermanent(); });
}

void CCmdCalculateVariablePermanent::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "NameResult", nameResult_);
    SERI::addAttribute(context, "Name1", name1_);
    SERI::addAttribute(context, "Calculation", calculation_);
    SERI::addAttribute(context, "Name2", name2_);
}

SERI::IInputStreamer& CCmdCalculateVariablePermanent::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    operation_ = &CCalculationFactory::getInstance().getCalculation(calculation_);
    return streamer;
}

void CCmdCalculateVariablePermanent::prepare() {
    // An operand that is also the result is read but not watched. For x = x + y with x = 1 and y =
    // 2, x becomes 3; setting y to 5 then makes it 8.
    watchFirst_ = nameResult_ != name1_;
    watchSecond_ = nameResult_ != name2_;
}

bool CCmdCalculateVariablePermanent::compute() {
    if (operation_ == nullptr) operation_ = &CCalculationFactory::getInstance().getCalculation(calculation_);
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    double a = 0.0;
    double b = 0.0;
    double result = 0.0;
    if (!getOperandValue(variables, name1_, a) || !getOperandValue(variables, name2_, b) ||
        !operation_->calculate(a, b, result))
        return false;
    // Set around the store because a change can lead to further changes: with a = b + 1 and b = a
    // + 1 as two such commands, each would otherwise trigger the other without end.
    recomputing_ = true;
    variables->setVariable(nameResult_, result);
    recomputing_ = false;
    return true;
}

void CCmdCalculateVariablePermanent::execute() {
    // With no operand to watch, nothing could ever trigger a new calculation.
    if (!watchFirst_ && !watchSecond_) {
        logError("Result and both Variables have the same name: " + nameResult_, TCSI::TL_ERROR);
        fail();
        return;
    }
    if (!compute()) {
        logError(
            "Variable1: " + name1_ + " or Variable2: " + name2_ + " not found or unknown Calculation: " + calculation_,
            TCSI::TL_ERROR);
        fail();
        return;
    }
    // Observing starts only after a successful first calculation, so a failed command does not
    // react to later changes.
    observe();
    succeed();
}

void CCmdCalculateVariablePermanent::onVariableChanged(const std::string& name, double /*value*/) {
    if (recomputing_) return;
    // The outcome is ignored here: if an operand no longer gives a result, the variable keeps its
    // last value.
    if ((watchFirst_ && name == name1_) || (watchSecond_ && name == name2_)) compute();
}

}  // namespace CMDI
