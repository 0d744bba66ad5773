#include "exmi/chandlerautomaton.h"

#include "exmi/iexception.h"
#include "exmi/iexceptionhandler.h"
#include "mmu/cuntypedmempool.h"
#include "fatal/assertionfailed.h"

namespace EXMI {

namespace {

MMU::CUntypedMemPool& exceptionEvents() {
    static auto* pool = new MMU::CUntypedMemPool(32, sizeof(evEXMIException), "evEXMIException");
    return *pool;
}

MMU::CUntypedMemPool& terminateEvents() {
    static auto* pool = new MMU::CUntypedMemPool(8, sizeof(evEXMITerminate), "evEXMITerminate");
    return *pool;
}

// The root state enters its one leaf by default.
class Root : public OMComponentState {
public:
    void enterDefault() override {
        enterState();
        if (activeSubstate_ != nullptr) activeSubstate_->enterDefault();
    }
};

}  // namespace

evEXMIException::evEXMIException(IException* exception) : OMEvent(ID), exception_(exception) {}

evEXMIException::~evEXMIException() {
    if (exception_ != nullptr) exception_->release();
}

void* evEXMIException::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(evEXMIException));
    return exceptionEvents().allocate();
}

void evEXMIException::operator delete(void* address) { exceptionEvents().free(address); }

IException* evEXMIException::takeException() {
    IException* exception = exception_;
    exception_ = nullptr;
    return exception;
}

void* evEXMITerminate::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(evEXMITerminate));
    return terminateEvents().allocate();
}

void evEXMITerminate::operator delete(void* address) { terminateEvents().free(address); }

int CHandlerAutomaton_catching::handleTrigger() {
    IExfEvent* event = automaton_->getCurrentEvent();
    if (event == nullptr) return OMReactive::NotConsumed;
    if (event->isTypeOf(evEXMIException::ID)) {
        if (IException* exception = static_cast<evEXMIException*>(event)->takeException()) {
            automaton_->handle(exception);
        }
        return OMReactive::Consumed;
    }
    if (event->isTypeOf(evEXMITerminate::ID)) {
        exitState();
        automaton_->setShouldTerminate();
        return OMReactive::Consumed;
    }
    return parent_->handleTrigger();
}

CHandlerAutomaton::CHandlerAutomaton(IExceptionHandler* target, OMThread* thread) : target_(target) {
    setThread(thread);
    root_ = new Root();
    catching_ = new CHandlerAutomaton_catching(this, root_);
    root_->setActiveSubstate(catching_);
    setRootState(root_);
}

CHandlerAutomaton::~CHandlerAutomaton() {
    setRootState(nullptr);
    delete catching_;
    delete root_;
}

void CHandlerAutomaton::postException(IException* exception) {
    exception->addRef();
    auto* event = new evEXMIException(exception);
    if (!send(event)) delete event;  // dropped without a record; the reference goes back
}

void CHandlerAutomaton::handle(IException* exception) {
    if (IExceptionHandler* target = target_.load()) exception->accept(target);
    exception->release();
}

}  // namespace EXMI
