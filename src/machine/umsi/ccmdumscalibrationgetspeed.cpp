#include "umsi/ccmdumscalibrationgetspeed.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/calibrationparameter.h"

namespace UMSI {

void CCmdUMSCalibrationGetSpeed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCalibrationGetSpeed(); });
}

void CCmdUMSCalibrationGetSpeed::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "RefSpeed", refSpeed_);
}

void CCmdUMSCalibrationGetSpeed::execute() {
    int32_t realSpeed = 0, factor = 0, divisor = 0, offset = 0;
    if (!readLongParameter(kCurrentSpeedId, realSpeed) || !readLongParameter(kCalibrationSpeedFactorId, factor) ||
        !readLongParameter(kCalibrationSpeedDivisorId, divisor) ||
        !readLongParameter(kCalibrationSpeedOffsetId, offset)) {
        logError("a calibration parameter or the current speed was never published", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (divisor == 0) {
        logError("SRC_CALIBRATION_SPEED_DIVISOR is 0", TCSI::TL_ERROR);
        fail();
        return;
    }
    const int32_t output = ((refSpeed_ - 100) * factor + offset) / divisor;
    CMDI::CCmdSession* session = getSession();
    CMDI::CCmdSession::CVariableContext* variables = session ? session->getVariableContext(true) : nullptr;
    if (variables == nullptr) {
        logError("no variable context", TCSI::TL_ERROR);
        fail();
        return;
    }
    variables->setVariable(name_ + "_refspeed", refSpeed_);
    variables->setVariable(name_ + "_realspeed", realSpeed);
    variables->setVariable(name_ + "_dac", output);
    succeed();
}

}  // namespace UMSI
