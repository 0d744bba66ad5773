#include "emmcmd/creferencemovecmd.h"

#include "emmcmd/imodulecmdcreator.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

void CReferenceMoveCmd::prepare() {
    move_.reset(IModuleCmdCreator::getInstance()->createMoveModuleToReferencePosition());
}

int32_t CReferenceMoveCmd::invalidCoordinatesLevel() const { return TCSI::TL_ERROR; }

void CReferenceMoveCmd::execute() {
    if (!move_) {
        fail();
        return;
    }
    if (!attachReply()) return;
    state_ = startMove(*move_);
    if (state_ == eSucceeded) {
        detachReply();
        succeed();
    } else if (state_ == eFailed) {
        logError("Move module failed: coordinates are invalid!", invalidCoordinatesLevel());
        detachReply();
        fail();
    } else {
        waitFor(timeoutMs_);
    }
}

void CReferenceMoveCmd::onReply(const std::string& answer) {
    state_ = move_->evaluateResponse(answer);
    if (state_ == eSucceeded || state_ == eFailed) {
        detachReply();
        cancelTimeout();
        if (state_ == eSucceeded) {
            succeed();
        } else {
            fail();
        }
    }
}

void CReferenceMoveCmd::onTimeout() {
    if (!isRunning()) return;
    if (state_ == ePending) {
        logError("Move module failed: no initial response", TCSI::TL_ERROR);
    } else if (state_ == eAcknowledged) {
        logError("Move module failed: awaiting confirmation", TCSI::TL_ERROR);
    } else {
        logError("Move module failed: invalid response", TCSI::TL_ERROR);
    }
    detachReply();
    fail();
}

void CReferenceMoveCmd::onCancel() {
    detachReply();
    move_.reset();
}

}  // namespace EMMCmd
