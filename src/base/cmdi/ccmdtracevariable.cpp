/*
 * Builds one line from a text, a variable's value and a second text, then traces it and sends it
 * as output. A missing store or variable is logged as an error and fails the command, and no
 * output is sent.
 */
#include "cmdi/ccmdtracevariable.h"

#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/ccmdtrace.h"
#include "cmdi/cmdinumeric.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdTraceVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdTraceVariable(); });
}

void CCmdTraceVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Level", level_);
    SERI::addAttribute(context, "Text", text_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "TextAfter", textAfter_);
}

void CCmdTraceVariable::execute() {
    const int32_t level = CCmdTrace::toLevel(level_);
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double value = 0.0;
    if (variables == nullptr || !variables->getVariable(variable_, value)) {
        logError("Context contains no variable: " + variable_, TCSI::TL_ERROR);
        fail();
        return;
    }
    // Only the number is formatted; the texts are joined whole, whatever their length.
    char number[64];
    // The conversion saturates, so the comparison also sorts out numbers too large for 32 bits: 3
    // prints as "3", 2.5 as "2.50" and 3000000000 as "3000000000.00".
    const int32_t whole = toInt32(value);
    if (static_cast<double>(whole) == value)
        std::snprintf(number, sizeof number, "%d", whole);
    else
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(static_cast<float>(value)));
    // The blanks are added even around empty texts, so "T", 3 and an empty second text give "T 3 "
    // with a blank at the end.
    const std::string text = text_ + " " + number + " " + textAfter_;
    logError(text, level);
    output_.send(getSession()->getSessionId(), text);
    succeed();
}

}  // namespace CMDI
