#include "mac/cstartupkeystate.h"

#include "mac/macevents.h"
#include "platform/keyboard.h"
#include "fatal/assertionfailed.h"
#include "vfm/ckeycodehandler.h"

namespace MAC {

CStartupKeyState::CStartupKeyState(int32_t functionId, VFM::CKeyCodeHandler* handler, OMThread* thread)
    : OMReactive(thread), functionId_(functionId), handler_(handler) {
    TQX_CHECK(handler != nullptr && thread != nullptr);
    using C = CStartupKeyState;
    auto working = chart_.orState("Working");
    auto notPressed = chart_.leaf("NotPressed", working).tag(NotPressed);
    auto pressed = chart_.leaf("Pressed", working).tag(Pressed);
    auto deinitialized = chart_.leaf("Deinitialized").tag(Deinitialized);
    chart_.on<evMACVirtualFunctionCalled>(notPressed).to(pressed);
    chart_.on<evMACDeInit>(working).action([](C& o) { o.handler_->unregisterVirtualFunction(&o); }).to(deinitialized);
    setRootState(chart_.getRoot());
}

CStartupKeyState::~CStartupKeyState() {
    const EState state = getState();
    TQX_CHECK(state == NotStarted || state == Deinitialized);
    setRootState(nullptr);
}

void CStartupKeyState::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) {
        if (!token.isNull()) token->confirmFailed();
        return;
    }
    handler_->registerVirtualFunction(functionId_, this);
}

void CStartupKeyState::deinitialize(SYMI::CConfirmationTokenPtr token) { post(new evMACDeInit(token)); }

bool CStartupKeyState::isPressed() const { return platform::isControlKeyDown(); }

bool CStartupKeyState::execute() {
    post(new evMACVirtualFunctionCalled());
    return true;
}

}  // namespace MAC
