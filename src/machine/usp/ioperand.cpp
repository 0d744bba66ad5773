#include "usp/ioperand.h"

#include "fatal/assertionfailed.h"
#include "usp/usptrace.h"

namespace USP {

void IOperand::addControlLinkObserver(IControlLinkObserver*) { TQX_FATAL(); }

MMU::CRcPtr<PARI::CParameter> IOperand::getParameter() {
    trace(TCSI::TL_ERROR, "IOperand::getParameter()  base class does nothing");
    TQX_FATAL();
}

void IOperand::notify() {
    trace(TCSI::TL_ERROR, "IOperand::notify()  base class does nothing");
    TQX_FATAL();
}

void IOperand::addRef() {
    TQX_CHECK(useCount_ != 0xFFFF);
    ++useCount_;
}

void IOperand::release() {
    TQX_CHECK(useCount_ != 0);
    if (--useCount_ == 0) delete this;
}

}  // namespace USP
