/*
 * The base versions log an error and raise a fatal assertion, so a supplier that strategies call
 * back into has to override both.
 */
#include "usp/cswccommandsuppliercb.h"

#include "fatal/assertionfailed.h"
#include "usp/usptrace.h"

namespace USP {

void CSwcCommandSupplierCB::startBackSteppingRestoring() {
    trace(TCSI::TL_ERROR, "CSwcCommandSupplierCB::startBackSteppingRestoring()  base class does nothing");
    TQX_FATAL();
}

void CSwcCommandSupplierCB::startRegularSewing() {
    trace(TCSI::TL_ERROR, "CSwcCommandSupplierCB::startRegularSewing()  base class does nothing");
    TQX_FATAL();
}

}  // namespace USP
