#pragma once
// Base of exception handlers that handle exceptions on a thread of their own:
// the exception manager hands each exception over, and the handler's automaton
// lets it call the typed operation on that thread.
#include <atomic>

#include "exmi/iexceptionhandler.h"

class OMThread;

namespace EXMI {

class CHandlerAutomaton;

class CExceptionHandler : public IExceptionHandler {
public:
    // The main thread, or a failed allocation of the automaton, is fatal.
    explicit CExceptionHandler(OMThread* thread);
    CExceptionHandler(IExceptionHandler* target, OMThread* thread);
    // Unregisters (with a warning) when still registered, and ends the automaton.
    ~CExceptionHandler() override;

    // Registers or unregisters with the exception manager; nothing without one.
    void setRegistered(bool registered);
    bool isRegistered() const { return registered_.load(); }
    bool start();
    bool isStarted() const { return started_.load(); }

    // Manager thread: queues the exception to the handler's thread; a handler
    // that was not started is fatal; a full queue drops the exception.
    void catchException(IException* exception) override;

private:
    std::atomic<bool> registered_{false};
    std::atomic<bool> started_{false};
    CHandlerAutomaton* automaton_;
};

}  // namespace EXMI
