#include "umsi/ccmdumscalibrationcalculate.h"

#include <utility>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/calibrationparameter.h"
#include "umsi/umsitrace.h"

namespace UMSI {

void CCmdUMSCalibrationCalculate::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCalibrationCalculate(); });
}

void CCmdUMSCalibrationCalculate::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name1", name1_);
    SERI::addAttribute(context, "Name2", name2_);
}

void CCmdUMSCalibrationCalculate::execute() {
    int32_t divisor = 0;
    if (!readLongParameter(kCalibrationSpeedDivisorId, divisor)) {
        logError("SRC_CALIBRATION_SPEED_DIVISOR was never published", TCSI::TL_ERROR);
        fail();
        return;
    }
    CMDI::CCmdSession* session = getSession();
    CMDI::CCmdSession::CVariableContext* variables = session ? session->getVariableContext(false) : nullptr;
    if (variables == nullptr) {
        logError("no variable context", TCSI::TL_ERROR);
        fail();
        return;
    }
    int32_t dac1 = 0, dac2 = 0, real1 = 0, real2 = 0;
    for (auto [name, value] : {std::pair{name1_ + "_dac", &dac1}, std::pair{name2_ + "_dac", &dac2},
                               std::pair{name1_ + "_realspeed", &real1}, std::pair{name2_ + "_realspeed", &real2}}) {
        if (!variables->getVariableAsInt(name, *value)) {
            logError("variable " + name + " is missing", TCSI::TL_ERROR);
            fail();
            return;
        }
    }
    if (dac1 == dac2 || real1 == real2) {
        fail();
        return;
    }
    if (real1 > real2) {
        std::swap(real1, real2);
        std::swap(dac1, dac2);
    }
    const int32_t factor = (dac2 - dac1) * divisor / (real2 - real1);
    const int32_t offset = dac2 * divisor - (real2 - 100) * factor;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get())
        *w << "Calibrationdata: realSpeed1: " << real1 << " realSpeed2: " << real2;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get())
        *w << "                 factor: " << factor << " offset: " << offset;
    sendLong(kCalibrationSpeedFactorId, factor);
    sendLong(kCalibrationSpeedOffsetId, offset);
    succeed();
}

}  // namespace UMSI
