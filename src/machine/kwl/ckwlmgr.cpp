#include "kwl/ckwlmgr.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "kwl/ckwlcontroller.h"
#include "kwl/ckwlinterpreter.h"
#include "kwl/ckwluart.h"
#include "symi/cmanagerinstance.h"

namespace KWL {

namespace {
constinit SYMI::CManagerInstance<CKWLMGR> gManager{"kwl/defaultconfig/ckwlmgr"};
}  // namespace

CKWLMGR::CKWLMGR() = default;
CKWLMGR::~CKWLMGR() = default;

void CKWLMGR::setInstance(CKWLMGR* manager) { gManager.set(manager); }
CKWLMGR* CKWLMGR::getInstance() { return gManager.getAndRelate(); }

void CKWLMGR::doCreateSubSystem() {
    TQX_CHECK(controller_ == nullptr);
    OMThread* thread = getThread();
    TQX_CHECK(thread != nullptr);
    controller_ = std::make_unique<CKWLController>(thread);
    interpreter_ = std::make_unique<CKWLInterpreter>(thread);
    link_ = std::make_unique<CKWLUART>(kPointName, thread);
}

bool CKWLMGR::doResolveRelations() {
    TQX_CHECK(controller_ != nullptr);
    const bool result = controller_->resolveRelations();
    switchOnUsbSupply();
    return result;
}

void CKWLMGR::switchOnUsbSupply() {
    usbSupply_ = nullptr;
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr || !points->existsIOPoint(usbSupplyPointName_)) return;
    IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(usbSupplyPointName_));
    if (output != nullptr && output->stop() && output->start()) {
        output->setValue(1);
        usbSupply_ = output;
    }
}

bool CKWLMGR::doReadConfiguration() {
    TQX_CHECK(controller_ != nullptr);
    return controller_->readConfiguration();
}

void CKWLMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->initialize(token);
    link_->initializeUart();
    if (!link_->startBehavior()) token->confirmFailed();
    token.release();
}

void CKWLMGR::doEnterServiceMode(int32_t, SYMI::CConfirmationTokenPtr token) {
    linkStopped_ = true;
    token.release();
}

void CKWLMGR::doEnterProductionTestMode(int32_t, SYMI::CConfirmationTokenPtr token) {
    linkStopped_ = true;
    token.release();
}

void CKWLMGR::onRunModeEntered(int32_t, int32_t, SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->confirm(token);
    linkStopped_ = false;
}

void CKWLMGR::doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->confirm(token);
}

void CKWLMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->confirm(token);
}

void CKWLMGR::doStart() {
    TQX_CHECK(controller_ != nullptr);
    controller_->start();
    if (linkStopped_) {
        link_->stop();
    } else {
        link_->start();
    }
}

void CKWLMGR::doTerminate() {
    if (controller_) controller_->terminate();
    controller_.reset();
    interpreter_.reset();
    link_.reset();
}

}  // namespace KWL
