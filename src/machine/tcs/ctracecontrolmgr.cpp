/*
 * Builds the trace controller, installs it as the current one and connects it to its two ports.
 * doCreateSubSystem has to run before doInitialize, which needs the controller for the callbacks
 * and checks for it. The destructor undoes the installation and deletes what was made.
 */
#include "tcs/ctracecontrolmgr.h"

#include "fatal/assertionfailed.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"
#include "symi/cmanagerinstance.h"
#include "tcs/cmonitorcb.h"
#include "tcs/ctracecb.h"
#include "tcs/ctracecontroller.h"

namespace TCS {

namespace {
SYMI::CManagerInstance<CTraceControlMGR> gManager("tcs\\defaultconfig\\ctracecontrolmgr");
}

void CTraceControlMGR::registerInstance(CTraceControlMGR* manager) { gManager.set(manager); }
CTraceControlMGR* CTraceControlMGR::instance() { return gManager.getAndRelate(); }
void CTraceControlMGR::clearInstance() { gManager.clear(); }

// Each global registration is taken back only if it still points here, so a later one is left
// alone. The controller goes before the callbacks, because its destructor closes the ports that
// were opened with them.
CTraceControlMGR::~CTraceControlMGR() {
    if (controller_ != nullptr && ::getTraceController() == controller_) setTraceController(previous_);
    if (TCSI::ITraceControlMgr::getInstance() == this) TCSI::ITraceControlMgr::setInstance(nullptr);
    if (gManager.getAndRelate() == this) clearInstance();
    delete controller_;
    delete monitorCB_;
    delete traceCB_;
}

void CTraceControlMGR::doCreateSubSystem() {
    TQX_CHECK(controller_ == nullptr);
    controller_ = new CTraceController(getThread());
    // Read before the new controller is installed; afterwards it would yield the new one and the
    // destructor could not restore the old.
    previous_ = ::getTraceController();
    setTraceController(controller_);
    TCSI::ITraceControlMgr::setInstance(this);
}

bool CTraceControlMGR::doResolveRelations() {
    // Called for its effect; doInitialize fetches the manager again and checks it.
    SPDI::ISerialProtokollMGR::getInstance();
    return true;
}

void CTraceControlMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    monitorCB_ = new CMonitorCB(controller_);
    traceCB_ = new CTraceCB(controller_);
    SPDI::ISerialProtokollMGR* protocol = SPDI::ISerialProtokollMGR::getInstance();
    TQX_CHECK(protocol != nullptr);
    SPDI::IProtokollPort* tracePort = protocol->openPort(kTracePort, traceCB_);
    TQX_CHECK(tracePort != nullptr);
    SPDI::IProtokollPort* monitorPort = protocol->openPort(kMonitorPort, monitorCB_);
    TQX_CHECK(monitorPort != nullptr);
    // The ports must be set before the start, since the chart's actions use them. The token is
    // released last, when everything is running.
    controller_->setPorts(protocol, monitorPort, tracePort);
    // A record that arrives before the start waits at its port for the next event.
    TQX_CHECK(controller_->startBehavior());
    TQX_CHECK(controller_->isBehaviorStarted());
    token.release();
}

TCSI::ITraceController* CTraceControlMGR::getTraceController() { return controller_; }

}  // namespace TCS
