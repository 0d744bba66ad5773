#include "kici/ccmdkicledstatetovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace KICI {

void CCmdKICLEDStateToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdKICLEDStateToVariable(); });
}

CCmdKICLEDStateToVariable::~CCmdKICLEDStateToVariable() = default;

void CCmdKICLEDStateToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LEDID", ledId_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Variable", variable_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "UpdatePermanently", updatePermanently_, SERI::kMayBeLeftOut);
}

void CCmdKICLEDStateToVariable::execute() {
    if (updatePermanently_ && !receiver_) receiver_ = std::make_unique<CLEDStateReceiver>(this);
    succeed();
}

void CCmdKICLEDStateToVariable::onLED(const CMsgKICActivateLED& message) {
    if (message.getLEDID() != ledId_) return;
    CMDI::CCmdSession* session = getSession();
    if (session == nullptr) return;
    session->getVariableContext(true)->setVariable(variable_, message.getActivate() ? 1 : 0);
}

}  // namespace KICI
