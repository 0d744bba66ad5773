#include "emmcmd/cebyhoop.h"

#include "emmcmd/emmcmdtrace.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace EMMCmd {

namespace {
constexpr int32_t kHoopFootName = PARI::TQX_PRESSER_FOOT_NAME;
constexpr int32_t kHoopFreeArmAttached = PARI::EBY_FREEARM_IS_ATTACHED;

const PARI::CVariant* publishedValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

bool footIsOneOf(std::initializer_list<const char*> names) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kHoopFootName);
    const PARI::CVariant* value = publishedValue(parameter);
    if (value == nullptr || !value->isString()) return false;
    for (const char* name : names) {
        if (value->asString() == name) return true;
    }
    return false;
}
}  // namespace

CEbyHoop::CEbyHoop() {
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kDetachHoop, true, false);
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kAttachHoop, false, false);
}

MMU::CRcPtr<HGD::CHoop> CEbyHoop::getAttachedHoop() const {
    std::lock_guard<std::mutex> guard(hoopLock_);
    return attached_;
}

MMU::CRcPtr<HGD::CHoop> CEbyHoop::getReferenceHoop() const {
    std::lock_guard<std::mutex> guard(hoopLock_);
    return reference_;
}

void CEbyHoop::setHoops(const MMU::CRcPtr<HGD::CHoop>& attached, const MMU::CRcPtr<HGD::CHoop>& reference) {
    std::lock_guard<std::mutex> guard(hoopLock_);
    attached_ = attached;
    reference_ = reference;
}

int32_t CEbyHoop::getStartPointOffsetX() {
    const MMU::CRcPtr<HGD::CHoop> attached = getAttachedHoop();
    const MMU::CRcPtr<HGD::CHoop> reference = getReferenceHoop();
    if (attached.isNull() || reference.isNull()) return 0;
    return attached->getStartPoint()->getX() + positionX_.load() - reference->getStartPoint()->getX();
}

int32_t CEbyHoop::getStartPointOffsetY() {
    const MMU::CRcPtr<HGD::CHoop> attached = getAttachedHoop();
    const MMU::CRcPtr<HGD::CHoop> reference = getReferenceHoop();
    if (attached.isNull() || reference.isNull()) return 0;
    return attached->getVerticalOffset() + attached->getStartPoint()->getY() + positionY_.load() -
           reference->getVerticalOffset() - reference->getStartPoint()->getY();
}

int32_t CEbyHoop::getBobbinChangeX() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getBobbinChange()->getX();
}

int32_t CEbyHoop::getBobbinChangeY() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getBobbinChange()->getY();
}

bool CEbyHoop::isPositionInHoop(int32_t hoopType, int32_t x, int32_t y) {
    const MMU::CRcPtr<HGD::CHoop> hoop = HGD::CHoop::getHoop(hoopType);
    return !hoop.isNull() && hoop->isInside(x, y);
}

bool CEbyHoop::isPositionInAttachedHoop(int32_t x, int32_t y) {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return !hoop.isNull() && hoop->isInside(x, y);
}

bool CEbyHoop::isPositionInBaseHoop(int32_t x, int32_t y) {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    if (hoop.isNull()) return false;
    const int32_t type = hoop->getHoopType();
    if (type >= 300) return false;
    switch (type % 100) {
        case 4:
        case 5:
        case 7:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 15:
            return isPositionInHoop(type % 100, x, y);
        default:
            return false;
    }
}

int32_t CEbyHoop::getHoopCentreX() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getHoopCentre()->getX();
}

int32_t CEbyHoop::getHoopCentreY() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getHoopCentre()->getY();
}

int32_t CEbyHoop::getStartPointX() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getStartPoint()->getX();
}

int32_t CEbyHoop::getStartPointY() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 0 : hoop->getVerticalOffset() + hoop->getStartPoint()->getY();
}

bool CEbyHoop::isHoopAttached() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    if (hoop.isNull()) return false;
    const int32_t type = hoop->getHoopType();
    return type != 1 && type != 2;
}

int32_t CEbyHoop::checkPositionInHoop6(int32_t x, int32_t y) {
    const MMU::CRcPtr<HGD::CHoop> hoop = HGD::CHoop::getHoop(6);
    return hoop.isNull() ? 1 : hoop->getHoopTypeAt(x, y);
}

void CEbyHoop::onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) {
    if (message.getMovingStatus() == 2) return;
    positionX_.store(message.getPosInHoopX());
    positionY_.store(message.getPosInHoopY());
}

bool CEbyHoop::isFootOf100Series() { return footIsOneOf({"43", "43N"}); }

bool CEbyHoop::isFootOf200Series() { return footIsOneOf({"44C", "45", "48", "93"}); }

bool CEbyHoop::isFreeArmAttached() {
    const MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kHoopFreeArmAttached);
    const PARI::CVariant* value = publishedValue(parameter);
    return value != nullptr && (value->isBool() || value->isNumeric()) && value->asBool();
}

int32_t CEbyHoop::toHoopType(int32_t hoopCode) {
    int32_t t = hoopCode;
    if (isFootOf100Series()) {
        t += 100;
    } else if (isFootOf200Series()) {
        t += 200;
    }
    const bool freeArm = isFreeArmAttached();
    switch (t % 100) {
        case 4:
        case 5:
        case 7:
        case 9:
        case 10:
        case 11:
        case 15:
            if (freeArm) {
                trace(TCSI::TL_ERROR, "Freearm-attachment is not compatible with current hoop !!");
                return 1;
            }
            return t;
        case 13:
            return freeArm ? t + 1 : t;
        default:
            return freeArm ? 2 : 1;
    }
}

void CEbyHoop::setItem(int32_t item) {
    if (!CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(item)) {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(item, true, false);
    }
}

void CEbyHoop::clearItem(int32_t item) {
    if (CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(item)) {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(item, false, false);
    }
}

void CEbyHoop::updateAttachConditionItems(int32_t hoopType) {
    if (hoopType == 1 || hoopType == 2) {
        if (CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kAttachHoop)) {
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kDetachHoop, true,
                                                                                                 false);
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kAttachHoop, false,
                                                                                                 false);
        }
    } else if (CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kDetachHoop)) {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kDetachHoop, false, false);
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kAttachHoop, true, false);
    }
}

}  // namespace EMMCmd
