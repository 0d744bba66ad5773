#include "emmcmd/cdriverunningmovecmd.h"

#include "emmcmd/imodulecmdcreator.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

namespace {
constexpr int32_t kDriveRuleBroken = 4;
constexpr int32_t kRunModeEmbroidery = 1;
constexpr int32_t kRunModeService = 2;
}  // namespace

CDriveRunningMoveCmd::CDriveRunningMoveCmd() : modes_(std::make_unique<CModeReceiver>(this)) {}

CDriveRunningMoveCmd::~CDriveRunningMoveCmd() {
    if (observerRegistered_ && observed_ != nullptr) observed_->removeObserver(this);
}

void CDriveRunningMoveCmd::describeMoveAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
}

void CDriveRunningMoveCmd::CModeReceiver::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged&) {
    command_->onSystemModeChanged();
}

void CDriveRunningMoveCmd::onSystemModeChanged() {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    const bool watch =
        runMode == kRunModeEmbroidery || (runMode == kRunModeService && (subMode == 131 || subMode == 132));
    if (watch) {
        if (!observerRegistered_ && getSession() != nullptr) {
            observed_ = getSession()->getVariableContext(true);
            observed_->addObserver(this);
            observerRegistered_ = true;
        }
    } else if (observerRegistered_) {
        if (observed_ != nullptr) observed_->removeObserver(this);
        observed_ = nullptr;
        observerRegistered_ = false;
    }
}

void CDriveRunningMoveCmd::prepare() { move_.reset(IModuleCmdCreator::getInstance()->createMoveModuleDriveRunning()); }

void CDriveRunningMoveCmd::execute() {
    if (!move_) {
        fail();
        return;
    }
    // The mode may have been entered before the command was made.
    onSystemModeChanged();
    if (!attachReply()) return;
    state_ = startMove(*move_);
    if (state_ == eSucceeded) {
        end(true);
    } else if (state_ == eFailed) {
        end(false);
    }
}

void CDriveRunningMoveCmd::onReply(const std::string& answer) {
    if (!move_) {
        end(false);
        return;
    }
    state_ = move_->evaluateResponse(answer);
    if (state_ == eSucceeded) {
        end(true);
    } else if (state_ == eFailed) {
        end(false);
    }
}

void CDriveRunningMoveCmd::onVariableChanged(const std::string& name, double value) {
    if (!isRunning() || name != variable_) return;
    if (value > 0 && state_ == ePending) {
        brokenRule(name, value, "myState == EMMCmd::ePending");
    } else if (value < 1 && state_ == eAcknowledged) {
        brokenRule(name, value, "myState == EMMCmd::eAcknowledged");
    }
}

void CDriveRunningMoveCmd::brokenRule(const std::string& name, double value, const char* stateText) {
    logError(name + " has value " + std::to_string(static_cast<int64_t>(value)) + " ", TCSI::TL_ERROR);
    logError(stateText, TCSI::TL_ERROR);
    EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kDriveRuleBroken);
    end(false);
}

void CDriveRunningMoveCmd::end(bool successful) {
    detachReply();
    if (successful) {
        succeed();
    } else {
        fail();
    }
}

void CDriveRunningMoveCmd::onCancel() {
    detachReply();
    move_.reset();
}

}  // namespace EMMCmd
