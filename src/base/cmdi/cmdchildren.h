#pragma once
// Helpers of the commands that hold other commands in complex attributes:
// a child is absent (null) or a command made by the command factory.
#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "seri/icomplextype.h"

namespace CMDI {

inline ICmd* asCommand(SERI::IComplexType* child) { return static_cast<ICmd*>(child); }

// Each present child: init with the session, callPrepare, cancel.
template <class... Children>
void attachEach(CCmdSession* session, Children*... children) {
    ((children != nullptr ? asCommand(children)->init(session) : void()), ...);
}
template <class... Children>
void prepareEach(Children*... children) {
    ((children != nullptr ? asCommand(children)->callPrepare() : void()), ...);
}
template <class... Children>
void cancelEach(Children*... children) {
    ((children != nullptr ? asCommand(children)->cancel() : void()), ...);
}

// The completion thread of a container: its session's thread, null without one.
inline OMThread* sessionThreadOf(const ICmd& command) {
    CCmdSession* session = command.getSession();
    return session != nullptr ? session->getThread() : nullptr;
}

}  // namespace CMDI
