#include "pdoi/ccmdpdopowerdown.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PDOI {

namespace {

CMDI::ICmd* create() { return new CCmdPDOPowerDown(); }

IPowerDownObserver* observerOf(IPowerDownObserverMGR* manager) {
    IPowerDownObserver* observer = manager->getPowerDownObserver();
    TQX_CHECK(observer != nullptr);
    return observer;
}

}  // namespace

void CCmdPDOPowerDown::registerCreator() { CMDI::ICmdFactory::getInstance().registerCreator(kClassName, &create); }

CCmdPDOPowerDown::~CCmdPDOPowerDown() { delete child_; }

CMDI::ICmd* CCmdPDOPowerDown::getChild() const { return dynamic_cast<CMDI::ICmd*>(child_); }

void CCmdPDOPowerDown::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Priority", priority_, SERI::kMayBeLeftOut);
    SERI::addComplexAttribute(context, "Commands", child_, &CMDI::ICmdFactory::getInstance());
}

void CCmdPDOPowerDown::execute() {
    IPowerDownObserverMGR* manager = IPowerDownObserverMGR::instance();
    if (manager == nullptr) return;
    observerOf(manager)->registerPowerDown(this);
}

void CCmdPDOPowerDown::onPowerDown() {
    // A power-down queued before a cancellation reached the observer.
    if (!isRunning()) return;
    if (CMDI::ICmd* child = getChild())
        child->start(this);
    else
        succeed();
}

void CCmdPDOPowerDown::onSuccessful() {
    // A completion that was queued when the command was cancelled.
    if (isRunning()) succeed();
}

void CCmdPDOPowerDown::onFailed() {
    if (isRunning()) fail();
}

void CCmdPDOPowerDown::onCancel() {
    if (CMDI::ICmd* child = getChild()) child->cancel();
    if (IPowerDownObserverMGR* manager = IPowerDownObserverMGR::instance())
        observerOf(manager)->unregisterPowerDown(this);
}

void CCmdPDOPowerDown::prepare() {
    if (CMDI::ICmd* child = getChild()) child->callPrepare();
}

void CCmdPDOPowerDown::attachChildren() {
    if (CMDI::ICmd* child = getChild()) child->init(getSession());
}

OMThread* CCmdPDOPowerDown::getThread() const {
    CMDI::CCmdSession* session = getSession();
    return session != nullptr ? session->getThread() : nullptr;
}

}  // namespace PDOI
