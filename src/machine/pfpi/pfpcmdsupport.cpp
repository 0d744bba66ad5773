/*
 * Turns a command's position text into a number and a number into whole steps.
 */
#include "pfpi/pfpcmdsupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cmdi/ccmdsession.h"
#include "tcsi/ctracesource.h"

namespace PFPI {

bool resolvePosition(CMDI::ICmd& command, const std::string& text, bool integer, double& value) {
    CMDI::CCmdSession::CVariableContext* variables = command.getSession()->getVariableContext(false);
    // A variable wins over a number, even if its name reads like one.
    if (variables != nullptr && variables->getVariable(text, value)) return true;
    if (integer) {
        // A decimal integer after blanks, saturated to 32 bits.
        char* end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        // An unmoved end pointer means no digits were found; "12abc" is accepted as 12.
        if (end != text.c_str()) {
            // "3000000000" becomes 2147483647.
            value = static_cast<double>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
            return true;
        }
    } else {
        float number = 0.0f;
        int used = 0;
        // The count from %n is not part of the result, so 1 means a number was read; "inf" and
        // "nan" are refused.
        if (std::sscanf(text.c_str(), "%f%n", &number, &used) == 1 && std::isfinite(number)) {
            value = number;
            return true;
        }
    }
    command.logError("Position-Variable: " + text + " not defined!", TCSI::TL_ERROR);
    return false;
}

int32_t truncatedSteps(double value) {
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    if (value <= INT32_MIN) return INT32_MIN;
    if (value >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace PFPI
