#pragma once
// The strategy a script command works on: the one the manager holds for the
// thread of the command's session.
#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "tcsi/ctracesource.h"
#include "usci/iuppershaftcontrol.h"
#include "usci/iuppershaftcontrolcb.h"
#include "usci/iuppershaftcontrolmgr.h"

namespace USCI {

inline IUpperShaftControl* strategyOf(OMThread* thread) {
    IUpperShaftControlMGR* manager = IUpperShaftControlMGR::getInstance();
    return manager != nullptr && thread != nullptr ? manager->get(thread) : nullptr;
}

inline IUpperShaftControl* strategyOf(CMDI::CCmdSession* session) {
    return session != nullptr ? strategyOf(session->getThread()) : nullptr;
}

// The strategy of the command's session; without one the command logs that and
// fails (null then).
inline IUpperShaftControl* strategyOrFail(CMDI::ICmd& command) {
    IUpperShaftControl* strategy = strategyOf(command.getSession());
    if (strategy == nullptr) {
        command.logError("no strategy of this session", TCSI::TL_ERROR);
        command.fail();
    }
    return strategy;
}

// Removes the callback from both slots of the thread's strategy, when there is one.
inline void releaseCallbacks(OMThread* thread, IUpperShaftControlCB* callback) {
    if (IUpperShaftControl* strategy = strategyOf(thread)) {
        strategy->clearCallback(callback);
        strategy->clearSecondCallback(callback);
    }
}

}  // namespace USCI
