/*
 * Exchanges an offset move with the module: prepare() creates the move object, execute() starts
 * it, and onReply() lets the same object judge the answer.
 */
#include "emmcmd/ccmdemmmovemoduleoffset.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/imodulecmdcreator.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMMoveModuleOffset::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMMoveModuleOffset(); });
}

void CCmdEMMMoveModuleOffset::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "OffsetX", offsetX_);
    SERI::addAttribute(context, "OffsetY", offsetY_);
}

void CCmdEMMMoveModuleOffset::prepare() { move_.reset(IModuleCmdCreator::getInstance()->createMoveModuleOffset()); }

void CCmdEMMMoveModuleOffset::execute() {
    if (!move_) {
        fail();
        return;
    }
    // Attached before sending, so that a quick answer finds its listener.
    if (!attachReply()) return;
    if (move_->executeCmd(offsetX_, offsetY_) == ePending) {
        waitFor(kTimeoutMs);
        return;
    }
    // Only ePending leads to waiting; for any other start state the listener is removed before the
    // command fails.
    detachReply();
    fail();
}

void CCmdEMMMoveModuleOffset::onReply(const std::string& answer) {
    const ECmdState state = move_->evaluateResponse(answer);
    if (state != eSucceeded && state != eFailed) return;
    detachReply();
    cancelTimeout();
    if (state == eSucceeded) {
        succeed();
    } else {
        fail();
    }
}

void CCmdEMMMoveModuleOffset::onCancel() {
    // Detached before move_ is released, because onReply() uses that object.
    detachReply();
    move_.reset();
}

}  // namespace EMMCmd
