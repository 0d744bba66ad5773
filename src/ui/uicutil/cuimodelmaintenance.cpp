#include "uicutil/cuimodelmaintenance.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuithingcontainer.h"

namespace UICUtil {

CUIModelMaintenance::CActionConfirmMaintenance::CActionConfirmMaintenance(CUIModelMaintenance* model) : model_(model) {
    TQX_CHECK(model != nullptr);
}

void CUIModelMaintenance::CActionConfirmMaintenance::performWithValue(float) { model_->confirm(); }

CUIModelMaintenance::CUIModelMaintenance() : announcements_(nullptr, this) {}

CUIModelMaintenance::~CUIModelMaintenance() {
    if (confirm_ != nullptr) confirm_->release();
}

bool CUIModelMaintenance::create() {
    retain();
    confirm_ = new CActionConfirmMaintenance(this);
    confirm_->retain();
    return container().create();
}

void CUIModelMaintenance::initialize(UICI::CUIConfirmationTokenRef token) {
    announcements_.follow(kLubrication);
    announcements_.follow(kMaintenance);
    container().initialize(token);
}

void CUIModelMaintenance::deinitialize(UICI::CUIConfirmationTokenRef token) {
    announcements_.leaveAll();
    container().deinitialize(token);
}

void CUIModelMaintenance::terminate() {
    if (confirm_ != nullptr) confirm_->release();
    confirm_ = nullptr;
    container().terminate();
    release();
}

bool CUIModelMaintenance::attachThread(OMThread* thread) { return container().attachThread(thread); }

void CUIModelMaintenance::start() { container().start(); }

void CUIModelMaintenance::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (!enabled_) return;
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    const bool above = value->isNumeric() ? value->asFloat() > 0 : value->asBool();
    if (parameter->getId() == kLubrication) {
        setReminder(above ? kLubricationDue : kNothingDue);
    } else if (parameter->getId() == kMaintenance) {
        if (above)
            setReminder(kMaintenanceDue);
        else if (reminder_ == kMaintenanceDue)
            setReminder(kNothingDue);
    }
}

void CUIModelMaintenance::confirm() {
    switch (reminder_) {
        case kNothingDue:
            return;
        case kLubricationDue:
            sendLong(kLubrication, 0);
            return;
        case kMaintenanceDue:
            sendLong(kMaintenance, 0);
            return;
        default:
            TQX_CHECK(false);
    }
}

void CUIModelMaintenance::setReminder(int32_t reminder) {
    if (reminder == reminder_) return;
    reminder_ = reminder;
    notifyObservers();
}

}  // namespace UICUtil
