/*
 * Carries the upper shaft security through its life as a subsystem. The security exists between
 * doCreateSubSystem and doTerminate; the steps between them pass straight on to it and need it
 * created.
 */
#include "ussom2/cuppershaftsecuritymgr.h"

#include "symi/cmanagerinstance.h"
#include "ussom2/cuppershaftsecurity.h"

namespace USSOM2 {

namespace {
// Initialised at compile time, so it does not depend on the order of static constructors.
constinit SYMI::CManagerInstance<CUpperShaftSecurityMGR> gSecurityManager{
    "ussom2/defaultconfig/cuppershaftsecuritymgr"};
}  // namespace

CUpperShaftSecurityMGR::CUpperShaftSecurityMGR() = default;
CUpperShaftSecurityMGR::~CUpperShaftSecurityMGR() = default;

void CUpperShaftSecurityMGR::setInstance(CUpperShaftSecurityMGR* manager) { gSecurityManager.set(manager); }

void CUpperShaftSecurityMGR::doCreateSubSystem() { security_ = std::make_unique<CUpperShaftSecurity>(getThread()); }

bool CUpperShaftSecurityMGR::doResolveRelations() {
    security_->resolveRelations();
    return true;
}

bool CUpperShaftSecurityMGR::doReadConfiguration() { return security_->readConfiguration(); }

void CUpperShaftSecurityMGR::doInitialize(SYMI::CConfirmationTokenPtr token) { security_->initialize(token); }

// The check covers a shutdown before the security was created.
void CUpperShaftSecurityMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (security_) security_->deinitialize(token);
}

void CUpperShaftSecurityMGR::doTerminate() { security_.reset(); }

// From an armed state this stops the mono-flop and withdraws a release already given.
void CUpperShaftSecurityMGR::onFatalError() {
    if (security_) security_->toThreadFailed();
}

}  // namespace USSOM2
