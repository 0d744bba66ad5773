/*
 * Writes a fixed text to the trace, sends the same text with the session's id as output, and
 * succeeds at once.
 */
#include "cmdi/ccmdtrace.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdTrace::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdTrace(); });
}

// The words must match exactly, so "error" in small letters gives the info level.
int32_t CCmdTrace::toLevel(const std::string& word) {
    if (word == "Warning") return TCSI::TL_WARNING;
    if (word == "Error") return TCSI::TL_ERROR;
    return TCSI::TL_INFO;
}

void CCmdTrace::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Level", level_);
    SERI::addAttribute(context, "Text", text_);
}

void CCmdTrace::execute() {
    // Used for every level; logging does not fail the command.
    logError(text_, toLevel(level_));
    output_.send(getSession()->getSessionId(), text_);
    succeed();
}

}  // namespace CMDI
