/*
 * Takes a time stamp in prepare and stores the time elapsed since then in a session variable when
 * executed. The start is not renewed by execute, so repeated runs measure from the same prepare.
 */
#include "cmdi/ccmdtimetovariable.h"

#include <algorithm>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdinumeric.h"
#include "cmdi/icmdfactory.h"
#include "ossi/iosservicemgr.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdTimeToVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdTimeToVariable(); });
}

void CCmdTimeToVariable::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Name", name_); }

void CCmdTimeToVariable::prepare() { OSSI::getTimeStamp(start_); }

void CCmdTimeToVariable::execute() {
    int64_t now = 0;
    OSSI::getTimeStamp(now);
    // Whole milliseconds of the 64-bit elapsed time, held at the 32-bit range.
    const int64_t ms = std::clamp<int64_t>(toInt64(OSSI::getElapsedTime(start_, now)) / 1000, 0, INT32_MAX);
    // An elapsed time of 2999 gives 2 here, and a negative one gives 0.
    getSession()->getVariableContext(true)->setVariable(name_, static_cast<double>(ms));
    succeed();
}

}  // namespace CMDI
