/*
 * Links the exception manager to an automaton on the handler's own thread: catchException() queues
 * there what the manager's side delivers. start() has to succeed before setRegistered(true),
 * because an exception that arrives earlier fails the check. The destructor unregisters, detaches
 * the target and then ends the automaton.
 */
#include "exmi/cexceptionhandler.h"

#include "bti/itypedwriter.h"
#include "exmi/chandlerautomaton.h"
#include "exmi/exmitrace.h"
#include "exmi/iexmmgr.h"
#include "framework/ommainthread.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace EXMI {

namespace {

CHandlerAutomaton* makeAutomaton(IExceptionHandler* target, OMThread* thread) {
    // The check runs before the allocation, so a null or main thread never gets an automaton.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    return new CHandlerAutomaton(target, thread);
}
}  // namespace

CExceptionHandler::CExceptionHandler(OMThread* thread) : automaton_(makeAutomaton(this, thread)) {}

CExceptionHandler::CExceptionHandler(IExceptionHandler* target, OMThread* thread)
    : automaton_(makeAutomaton(target, thread)) {}

CExceptionHandler::~CExceptionHandler() {
    IExmMGR* manager = IExmMGR::instance();
    if (manager != nullptr && registered_.load()) {
        registered_.store(false);
        manager->unregisterExceptionHandler(this);
        trace(TCSI::TL_WARNING,
              "EXMI::CExceptionHandler deleted while still registered - handler will be unregistered!");
    }
    // The target may be this object, now being destroyed, so it is detached before the automaton
    // is told to end.
    automaton_->forgetTarget();
    if (!started_.load()) {
        // Never started: nothing runs on its thread that could end it.
        delete automaton_;
        automaton_ = nullptr;
        return;
    }
    // Exceptions still queued are dropped by the automaton, which ends itself on its thread.
    auto* event = new evEXMITerminate();
    // A refused event still belongs to this side and is deleted before the check fails.
    if (!automaton_->send(event)) {
        delete event;
        TQX_CHECK(false);
    }
    automaton_ = nullptr;
}

void CExceptionHandler::setRegistered(bool registered) {
    IExmMGR* manager = IExmMGR::instance();
    // Without a manager the flag stays as it was, so the destructor does not take the handler for
    // registered.
    if (manager == nullptr) return;
    registered_.store(registered);
    if (registered) {
        manager->registerExceptionHandler(this);
    } else {
        manager->unregisterExceptionHandler(this);
    }
}

bool CExceptionHandler::start() {
    const bool result = automaton_->startBehavior();
    // A failed start leaves the flag false, and the destructor then deletes the automaton
    // directly.
    started_.store(result);
    return result;
}

void CExceptionHandler::catchException(IException* exception) {
    TQX_CHECK(started_.load());
    automaton_->postException(exception);
}

}  // namespace EXMI
