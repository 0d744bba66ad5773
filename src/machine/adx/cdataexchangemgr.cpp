#include "adx/cdataexchangemgr.h"

#include "adx/adxtrace.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/cservice.h"
#include "fatal/assertionfailed.h"
#include "msbi/imsgbusmgr.h"
#include "sddi/idevicemgr.h"
#include "spdi/iserialprotokollmgr.h"

namespace ADX {

CDataExchangeMGR::~CDataExchangeMGR() {
    delete service_;
    delete busClient_;
}

void CDataExchangeMGR::doCreateSubSystem() {
    TQX_CHECK(busClient_ == nullptr);
    busClient_ = new CADXMsgBusClient(getThread());
}

bool CDataExchangeMGR::doResolveRelations() {
    SPDI::ISerialProtokollMGR::getInstance();
    SDDI::IDeviceMGR::getInstance();
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    return bus != nullptr && bus->getMsgBus() != nullptr;
}

void CDataExchangeMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(busClient_ != nullptr && service_ == nullptr);
    service_ = new CService(*busClient_, getThread(), SPDI::ISerialProtokollMGR::getInstance());
    service_->setManager(this);
    busClient_->subscribeBus(1);
    if (!busClient_->startBehavior()) token->confirmFailed();
    service_->notifyMachineState(0);
}

void CDataExchangeMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr) {
    if (service_ != nullptr) service_->setRunMode(runMode, subMode);
}

void CDataExchangeMGR::doStart() {
    if (service_ != nullptr) service_->start();
}

void CDataExchangeMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {
    if (busClient_ != nullptr) busClient_->unsubscribeBus();
}

void CDataExchangeMGR::doTerminate() {
    delete service_;
    service_ = nullptr;
    delete busClient_;
    busClient_ = nullptr;
}

}  // namespace ADX
