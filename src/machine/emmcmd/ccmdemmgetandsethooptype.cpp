/*
 * Runs a question and answer with the module: prepare() creates the query, execute() sends it and
 * starts the time-out, and onReply() evaluates what comes back. The same query object serves both
 * sending and evaluation, so it must live until the exchange ends.
 */
#include "emmcmd/ccmdemmgetandsethooptype.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/imodulecmdcreator.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMGetAndSetHoopType::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMGetAndSetHoopType(); });
}

void CCmdEMMGetAndSetHoopType::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "HoopType", hoopType_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdEMMGetAndSetHoopType::prepare() { query_.reset(IModuleCmdCreator::getInstance()->createGetEbyHoopType()); }

void CCmdEMMGetAndSetHoopType::execute() {
    if (!query_) {
        fail();
        return;
    }
    if (!attachReply()) return;
    query_->executeCmd();
    waitFor(timeoutMs_);
}

void CCmdEMMGetAndSetHoopType::onReply(const std::string& answer) {
    if (!query_) {
        fail();
        return;
    }
    const ECmdState state = query_->evaluateResponse(answer);
    // Any other state leaves listener and time-out running, so a further reply can still finish
    // the command.
    if (state != eSucceeded && state != eFailed) return;
    detachReply();
    cancelTimeout();
    if (state == eFailed) {
        fail();
        return;
    }
    // The type is read from the hoop after evaluateResponse(), not from the answer text.
    if (EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance()) {
        getSession()->getVariableContext(true)->setVariable(hoopType_, hoop->getHoopType());
    }
    succeed();
}

void CCmdEMMGetAndSetHoopType::onCancel() {
    detachReply();
    query_.reset();
}

}  // namespace EMMCmd
