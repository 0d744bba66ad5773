/*
 * Mirrors one activation parameter as a value of 1 or 0. Announced parameters and change requests
 * both end in take(), which stores the state and notifies the observers. Both routes are closed
 * while enabled_ is false, so a disabled model keeps its last value. create() sets up the
 * parameter cache and the announcements, and terminateChildren() takes them down again.
 */
#include "uicutil/cuimodelbobbinwinderspeed.h"

#include "pari/cparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "uici/cuiparamannouncements.h"
#include "uici/cuiparameters.h"
#include "uici/cuithingcontainer.h"

namespace UICUtil {

CUIModelBobbinWinderSpeed::CUIModelBobbinWinderSpeed(OMThread* thread)
    : IUIReactiveAndMsgHandler(thread, "CUIModelBobbinWinderSpeed") {}

CUIModelBobbinWinderSpeed::~CUIModelBobbinWinderSpeed() {
    announcements_.reset();
    delete parameters_;
}

bool CUIModelBobbinWinderSpeed::create() {
    retain();
    parameters_ = new UICI::CUIParameters();
    announcements_ = std::make_unique<UICI::CUIParamAnnouncements>(
        parameters_, [this](const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
            if (enabled_) take(parameter);
        });
    announcements_->follow(kActivated);
    return container().create();
}

void CUIModelBobbinWinderSpeed::terminateChildren() {
    IUIReactiveAndMsgHandler::terminateChildren();
    // The announcements were built over parameters_, so they go before it is deleted. The null
    // pointer keeps the destructor from deleting it twice.
    announcements_.reset();
    delete parameters_;
    parameters_ = nullptr;
    // Must be set before the release, or dropping the last reference could delete the object here.
    ending_ = true;
    if (refCount() > 0) release();
}

void CUIModelBobbinWinderSpeed::destroyIfUnreferenced() {
    if (!ending_) CUIFValueModel::destroyIfUnreferenced();
}

void CUIModelBobbinWinderSpeed::onInitialize(UICI::CUIConfirmationTokenRef token) {
    CMsgPARChangeParameterReceiver::subscribe(kActivated);
    container().initialize(token);
}

void CUIModelBobbinWinderSpeed::onDeinitialize(UICI::CUIConfirmationTokenRef token) { container().deinitialize(token); }

void CUIModelBobbinWinderSpeed::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter&) {
    // The published state counts, not the request.
    if (enabled_) take(PARI::CMsgPARParameterChanged::getCurrentParameter(kActivated));
}

void CUIModelBobbinWinderSpeed::take(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    // Without a TEMP value the old state stays and nobody is notified.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    activated_ = parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
    notifyObservers();
}

}  // namespace UICUtil
