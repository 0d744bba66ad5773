#pragma once
// The reactive object that hands exceptions to a handler on the handler's thread.
#include <atomic>
#include <cstddef>

#include "framework/omcomponentstate.h"
#include "framework/omevent.h"
#include "framework/omleafstate.h"
#include "framework/omreactive.h"

namespace EXMI {

class IException;
class IExceptionHandler;
class CHandlerAutomaton;

// Carries one exception (one reference).
class evEXMIException : public OMEvent {
public:
    static constexpr int16_t ID = 11601;
    explicit evEXMIException(IException* exception);
    // An event taken back or dropped gives its reference back.
    ~evEXMIException() override;
    static void* operator new(std::size_t size);
    static void operator delete(void* address);
    IException* takeException();

private:
    IException* exception_;
};

class evEXMITerminate : public OMEvent {
public:
    static constexpr int16_t ID = 11602;
    evEXMITerminate() : OMEvent(ID) {}
    static void* operator new(std::size_t size);
    static void operator delete(void* address);
};

class CHandlerAutomaton_catching : public OMLeafState {
public:
    CHandlerAutomaton_catching(CHandlerAutomaton* automaton, OMComponentState* root)
        : OMLeafState(root, root), automaton_(automaton) {}
    int handleTrigger() override;

private:
    CHandlerAutomaton* automaton_;
};

class CHandlerAutomaton : public OMReactive {
public:
    CHandlerAutomaton(IExceptionHandler* target, OMThread* thread);
    ~CHandlerAutomaton() override;

    // Adds a reference and queues the exception; a refused event is dropped
    // and the reference given back.
    void postException(IException* exception);
    // The handler goes away: exceptions still queued are dropped.
    void forgetTarget() { target_.store(nullptr); }
    void handle(IException* exception);

private:
    std::atomic<IExceptionHandler*> target_;
    OMComponentState* root_;
    CHandlerAutomaton_catching* catching_;
};

}  // namespace EXMI
