/*
 * Turns the configured text into a work feed and sends it to the axis. The text is looked up as a
 * session variable first and parsed as a number only when that fails, so a variable whose name
 * looks like a number wins.
 */
#include "ffyi/ccmdffymovetovariablemm.h"

#include <cmath>
#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FFYI {

void CCmdFFYMoveToVariableMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFYMoveToVariableMm(); });
}

void CCmdFFYMoveToVariableMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionMm", positionMm_);
}

void CCmdFFYMoveToVariableMm::execute() {
    double value = 0.0;
    // The context may be null here, which is handled like a variable that is not defined.
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr || !variables->getVariable(positionMm_, value)) {
        // A number; what follows it is ignored.
        float number = 0.0f;
        int used = 0;
        // "2.5mm" gives 2.5, while "abc" converts nothing and fails. sscanf also accepts "inf" and
        // "nan", so the finite test is needed as well.
        if (std::sscanf(positionMm_.c_str(), "%f%n", &number, &used) != 1 || !std::isfinite(number)) {
            logError("Position-Variable: " + positionMm_ + " not defined!", TCSI::TL_ERROR);
            fail();
            return;
        }
        value = number;
    }
    CMsgFFYSetWorkFeedMm feed(static_cast<float>(value));
    // This message serves the refusal check only; on a refusal the command ends before anything is
    // sent.
    if (failOnRefusal(feed)) return;
    sender_.send(static_cast<float>(value));
    succeed();
}

}  // namespace FFYI
