#include "pfe/clistenermgr.h"

#include "fatal/assertionfailed.h"
#include "pfe/cplatformemulatormgr.h"
#include "pfe/cscriptactivator.h"
#include "symi/cmanagerinstance.h"

namespace PFE {

namespace {
SYMI::CManagerInstance<CListenerMGR> gListenerManager("pfe\\defaultconfig\\clistenermgr");
}

CListenerMGR::~CListenerMGR() {
    if (instance() == this) clearInstance();
    delete activator_;
}

void CListenerMGR::setInstance(CListenerMGR* manager) { gListenerManager.set(manager); }
CListenerMGR* CListenerMGR::instance() { return gListenerManager.getAndRelate(); }
void CListenerMGR::clearInstance() { gListenerManager.clear(); }

void CListenerMGR::doCreateSubSystem() {
    TQX_CHECK(activator_ == nullptr);
    activator_ = new CScriptActivator();
}

bool CListenerMGR::doReadConfiguration() {
    TQX_CHECK(activator_ != nullptr);
    return activator_->readConfiguration();
}

void CListenerMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    CPlatformEmulatorMGR* emulator = CPlatformEmulatorMGR::instance();
    TQX_CHECK(emulator != nullptr);
    emulator->initialize(token);
}

void CListenerMGR::onChangeRefused() { TQX_FATAL(); }

void CListenerMGR::onInitializationDone() { TQX_CHECK(modeMaster_); }

}  // namespace PFE
