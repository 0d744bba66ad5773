/*
 * Passes a failed connection straight on to the controller.
 */
#include "tcs/ctracecb.h"

#include "tcs/ctracecontroller.h"

namespace TCS {

void CTraceCB::onConnectionFailed() { controller_->onConnectionFailed(); }

}  // namespace TCS
