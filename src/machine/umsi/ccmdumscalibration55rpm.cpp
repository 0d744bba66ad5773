#include "umsi/ccmdumscalibration55rpm.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/calibrationparameter.h"

namespace UMSI {

void CCmdUMSCalibration55rpm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCalibration55rpm(); });
}

void CCmdUMSCalibration55rpm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Increment", increment_);
}

void CCmdUMSCalibration55rpm::execute() {
    int32_t value = 0;
    if (!readLongParameter(kCalibrationSpeed55rpmValueId, value)) {
        logError("SRC_CALIBRATION_SPEED_55RPM_VALUE was never published", TCSI::TL_ERROR);
        fail();
        return;
    }
    sendLong(kCalibrationSpeed55rpmValueId, value + increment_);
    succeed();
}

}  // namespace UMSI
