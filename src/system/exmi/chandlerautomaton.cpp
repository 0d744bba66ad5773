#include "exmi/chandlerautomaton.h"

#include "exmi/iexception.h"
#include "exmi/iexceptionhandler.h"

namespace EXMI {

evEXMIException::~evEXMIException() {
    if (exception_ != nullptr) exception_->release();
}

IException* evEXMIException::takeException() {
    IException* exception = exception_;
    exception_ = nullptr;
    return exception;
}

CHandlerAutomaton::CHandlerAutomaton(IExceptionHandler* target, OMThread* thread) : target_(target) {
    setThread(thread);
    using C = CHandlerAutomaton;
    auto catching = chart_.leaf("catching");
    chart_.on<evEXMIException>(catching).action([](C& o, evEXMIException& e) {
        if (IException* exception = e.takeException()) o.handle(exception);
    });
    chart_.on<evEXMITerminate>(catching).terminate();
    setRootState(chart_.getRoot());
}

CHandlerAutomaton::~CHandlerAutomaton() { setRootState(nullptr); }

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
