#include "mac/cstartupkeystate.h"

#include "mac/macevents.h"
#include "platform/keyboard.h"
#include "fatal/assertionfailed.h"
#include "vfm/ckeycodehandler.h"

namespace MAC {

namespace {

// The monitor's name of a state.
const char* stateName(CStartupKeyState::EState state) {
    switch (state) {
        case CStartupKeyState::NotPressed:
            return "NotPressed";
        case CStartupKeyState::Pressed:
            return "Pressed";
        case CStartupKeyState::Deinitialized:
            return "Deinitialized";
        case CStartupKeyState::NotStarted:
            break;
    }
    return "not started";
}
}  // namespace

CStartupKeyState::CStartupKeyState(int32_t functionId, VFM::CKeyCodeHandler* handler, OMThread* thread)
    : OMReactive(thread), functionId_(functionId), handler_(handler) {
    TQX_CHECK(handler != nullptr && thread != nullptr);
}

CStartupKeyState::~CStartupKeyState() {
    const EState state = state_.load();
    TQX_CHECK(state == NotStarted || state == Deinitialized);
}

void CStartupKeyState::post(IExfEvent* event) { TQX_CHECK(send(event)); }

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

void CStartupKeyState::rootStateEnterDefault() { state_.store(NotPressed); }

int CStartupKeyState::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr) return NotConsumed;
    const EState state = state_.load();
    switch (event->getId()) {
        case evMACVirtualFunctionCalled_id:
            if (state != NotPressed) return NotConsumed;
            state_.store(Pressed);
            return Consumed;
        case evMACDeInit_id:
            if (state != NotPressed && state != Pressed) return NotConsumed;
            handler_->unregisterVirtualFunction(this);
            state_.store(Deinitialized);
            return Consumed;
        default:
            return NotConsumed;
    }
}

bool CStartupKeyState::getCurrentStateName(std::string& name) const {
    name = isStarted() ? stateName(state_.load()) : "not started";
    return true;
}

}  // namespace MAC
