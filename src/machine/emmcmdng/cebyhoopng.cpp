#include "emmcmdng/cebyhoopng.h"

#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/emmcmdngtrace.h"

namespace EMMCmdNG {

int32_t CEbyHoopNG::getStartPointOffsetX() { return CModulePosition::getInstance()->getHoopX(); }

int32_t CEbyHoopNG::getStartPointOffsetY() { return CModulePosition::getInstance()->getHoopY(); }

int32_t CEbyHoopNG::getHoopType() {
    const MMU::CRcPtr<HGD::CHoop> hoop = getAttachedHoop();
    return hoop.isNull() ? 1 : hoop->getHoopType();
}

void CEbyHoopNG::setHoopType(int32_t hoopCode) {
    const int32_t type = toHoopType(hoopCode);
    MMU::CRcPtr<HGD::CHoop> attached = getAttachedHoop();
    MMU::CRcPtr<HGD::CHoop> reference = getReferenceHoop();
    if (attached.isNull()) {
        attached = HGD::CHoop::getHoop(type);
        reference = attached;
    } else {
        const int32_t old = attached->getHoopType();
        const int32_t referenceType = reference.isNull() ? -1 : reference->getHoopType();
        if (old != referenceType && old != 1) reference = attached;
        if (old != type) attached = HGD::CHoop::getHoop(type);
    }
    setHoops(attached, reference);
    if (attached.isNull()) return;
    updateAttachConditionItems(type);
    updateHoopConditionItems();
}

void CEbyHoopNG::updateHoopConditionItems() {
    enum class Row { Plain, Brushex, Outer, Middle, Large, Unknown };
    const int32_t type = getHoopType();
    Row row = Row::Unknown;
    if (type == 1) {
        row = Row::Plain;
    } else if (type >= 4 && type <= 315) {
        switch (type % 100) {
            case 5:
            case 13:
                row = Row::Plain;
                break;
            case 4:
            case 10:
                row = Row::Brushex;
                break;
            case 7:
            case 11:
                row = Row::Outer;
                break;
            case 9:
                row = Row::Middle;
                break;
            case 15:
                row = Row::Large;
                break;
            default:
                break;
        }
    }
    if (row == Row::Unknown) {
        trace(TCSI::TL_ERROR, "Unknown hoop-type detected");
        return;
    }
    // The states now, read before anything is announced.
    const bool middleNow = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kBrannoHoopMiddle);
    const bool brushexNow = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kValidBrushexHoop);
    const bool largeNow = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kLargeHoopToCalibrate);
    const bool telvanNow = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kTelvanHoopToCalibrate);
    const bool brannoNow = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kBrannoHoopToCalibrate);
    auto announce = [this](int32_t item, bool now, bool wanted) {
        if (now != wanted) {
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(item, wanted, false);
        }
    };
    const bool middle = row != Row::Outer;
    const bool brushex = row == Row::Brushex || row == Row::Large;
    announce(kBrannoHoopMiddle, middleNow, middle);
    announce(kValidBrushexHoop, brushexNow, brushex);
    int32_t toSet = 0;
    if (row == Row::Brushex) toSet = kTelvanHoopToCalibrate;
    if (row == Row::Middle) toSet = kBrannoHoopToCalibrate;
    if (row == Row::Large) toSet = kLargeHoopToCalibrate;
    const std::pair<int32_t, bool> calibration[] = {
        {kLargeHoopToCalibrate, largeNow}, {kTelvanHoopToCalibrate, telvanNow}, {kBrannoHoopToCalibrate, brannoNow}};
    for (const auto& [item, now] : calibration) {
        if (item == toSet) announce(item, now, true);
    }
    for (const auto& [item, now] : calibration) {
        if (item != toSet && now) {
            announce(item, now, false);
            break;
        }
    }
}

}  // namespace EMMCmdNG
