/*
 * Turns a list of names into one line of values, traces it and sends it as output. Only a session
 * without a variable store fails; an unknown name does not.
 */
#include "cmdi/ccmdtracevariables.h"

#include <cstdio>
#include <algorithm>

#include "cmdi/ccmdsession.h"
#include "cmdi/ccmdtrace.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdTraceVariables::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdTraceVariables(); });
}

void CCmdTraceVariables::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Level", level_);
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "Variables", variables_);
}

void CCmdTraceVariables::execute() {
    const int32_t level = CCmdTrace::toLevel(level_);
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr) {
        logError("error context", TCSI::TL_ERROR);
        fail();
        return;
    }
    std::string text;
    // Runs of blanks count as one separator: "a  b" is read at 0 to 1 and then at 3 to 4.
    for (size_t begin = variables_.find_first_not_of(' '); begin != std::string::npos;
         begin = variables_.find_first_not_of(' ', begin)) {
        // No blank follows the last name, so the failed search is brought down to the string's
        // size.
        const size_t end = std::min(variables_.find(' ', begin), variables_.size());
        const std::string name = variables_.substr(begin, end - begin);
        begin = end;
        double value = 0.0;
        if (variables->getVariable(name, value)) {
            // The largest double has 309 digits before the point, which fits with sign, decimals
            // and blank.
            char number[400];
            std::snprintf(number, sizeof number, "%.4f ", value);
            text += number;
        } else {
            // With a at 1.5 and b unknown, "a b" becomes "1.5000 b ".
            text += name + " ";
        }
    }
    logError(text, level);
    output_.send(getSession()->getSessionId(), text);
    succeed();
}

}  // namespace CMDI
