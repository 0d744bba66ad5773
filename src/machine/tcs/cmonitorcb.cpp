/*
 * Passes each monitor port report straight on to the controller, which queues an event.
 */
#include "tcs/cmonitorcb.h"

#include "tcs/ctracecontroller.h"

namespace TCS {

void CMonitorCB::onConnectionFailed() { controller_->onConnectionFailed(); }

void CMonitorCB::onReceived() { controller_->onMonitorReceived(); }

void CMonitorCB::onSent() { controller_->onMonitorSent(); }

}  // namespace TCS
