#include "emmcmdng/ccmdemmcalibrationwithhoopallowed.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "ebyi/iebyhoop.h"

namespace EMMCmdNG {

void CCmdEMMCalibrationWithHoopAllowed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMCalibrationWithHoopAllowed(); });
}

namespace {
bool calibrationAllowed() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return false;
    switch (hoop->getHoopType()) {
        case 1:
        case 4:
        case 10:
        case 104:
        case 110:
        case 204:
        case 210:
        case 304:
        case 310:
            return true;
        case 9:
        case 15:
        case 109:
        case 115:
        case 209:
        case 215:
        case 309:
        case 315: {
            const MMU::CRcPtr<EBYI::CMsgEBYModuleSensorsActiveState> sensors =
                EBYI::CMsgEBYModuleSensorsActiveState::getLastMessage();
            return !sensors.isNull() && sensors->getXAxisSensorIsActive();
        }
        default:
            return false;
    }
}
}  // namespace

void CCmdEMMCalibrationWithHoopAllowed::execute() {
    if (calibrationAllowed()) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
