#include "uicutil/cuiactioninvokesymmodefactory.h"

#include "msbi/cmsgenterinitialmode.h"
#include "msbi/cmsgenterpreviousrunmode.h"
#include "msbi/cmsgterminatesystem.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

namespace {

MSBI::IMsgBus* modeBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

// The bus takes the message; without a bus it is dropped.
void toModeBus(MSBI::IMsg* message) {
    if (MSBI::IMsgBus* bus = modeBus()) {
        bus->sendMsg(message);
    } else {
        message->destroy();
    }
}

CUIActionInvokeSYMMode* makeModeAction(uint32_t kind) {
    auto* action = new CUIActionInvokeSYMMode;
    action->setKind(kind);
    return action;
}

}  // namespace

void CUIActionInvokeSYMMode::performWithValue(float) {
    switch (kind_) {
        case EnterInitialMode:
            toModeBus(new MSBI::CMsgEnterInitialMode);
            break;
        case ChangeMode:
            CMsgMACChangeSystemModeSender::send(runMode_, subMode_);
            break;
        case ChangeToPreviousSystemMode:
            CMsgMACChangeToPreviousSystemModeSender::send();
            break;
        case PreviousMode:
            toModeBus(new MSBI::CMsgEnterPreviousRunMode);
            break;
        case TerminateSystem:
            toModeBus(new MSBI::CMsgTerminateSystem);
            break;
        default:
            break;
    }
}

CUIActionInvokeSYMMode* CUIActionInvokeSYMModeFactory::createChangeMode(int32_t runMode, int32_t subMode) {
    CUIActionInvokeSYMMode* action = makeModeAction(CUIActionInvokeSYMMode::ChangeMode);
    action->setRunMode(runMode);
    action->setSubMode(subMode);
    return action;
}

CUIActionInvokeSYMMode* CUIActionInvokeSYMModeFactory::createEnterInitialMode() {
    return makeModeAction(CUIActionInvokeSYMMode::EnterInitialMode);
}

CUIActionInvokeSYMMode* CUIActionInvokeSYMModeFactory::createChangeToPreviousSystemMode() {
    return makeModeAction(CUIActionInvokeSYMMode::ChangeToPreviousSystemMode);
}

CUIActionInvokeSYMMode* CUIActionInvokeSYMModeFactory::createPreviousMode() {
    return makeModeAction(CUIActionInvokeSYMMode::PreviousMode);
}

CUIActionInvokeSYMMode* CUIActionInvokeSYMModeFactory::createTerminateSystem() {
    return makeModeAction(CUIActionInvokeSYMMode::TerminateSystem);
}

bool CUIActionInvokeSYMModeFactory::isStarted() {
    if (modeBus() != nullptr) return true;
    trace(TCSI::TL_FATAL_ERROR, "CUIActionInvokeSYMModeFactory: no MSBI::IMsgBusMGR available!");
    return false;
}

void CUIActionInvokeSYMModeFactory::terminate() { delete this; }

}  // namespace UICUtil
