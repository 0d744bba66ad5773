#include "usp/iswccommandgenerator.h"

#include "pari/cvariant.h"
#include "usp/cprocessor.h"
#include "usp/cuspmanager.h"
#include "usp/cswccoorddistributorcb.h"
#include "usp/uspparamids.h"

namespace USP {

RcCommandPtr ISwcCommandGenerator::getNextCommand(RcCommandPtr) { return getNextCommand(); }

void ISwcCommandGenerator::notifyBackSteppingActivated() {
    if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->notifyBackSteppingActivated();
}

void ISwcCommandGenerator::notifyRegularSewingActivated() {
    if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->notifyRegularSewingActivated();
}

void ISwcCommandGenerator::changeBoolParameter(int32_t parameterId, bool value) {
    if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->changeBoolParameter(parameterId, value);
}

void ISwcCommandGenerator::publishParameter(MMU::CRcPtr<PARI::CParameter> parameter) {
    if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->publishParameter(parameter);
}

void ISwcCommandGenerator::getStrokeWindow(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    CProcessor* processor = CUspManager::instance()->getProcessor();
    if (processor == nullptr) return;
    MMU::CRcPtr<PARI::CParameter> range = processor->getControlInputParameter(SEW_MACHINE_RANGE_X);
    if (range.isNull() || range->isValueNull(PARI::CParameter::TEMP, true)) return;
    if (PARI::CVariant* min = range->getMinValue()) lower = min->asDouble();
    if (PARI::CVariant* max = range->getMaxValue()) upper = max->asDouble();
}

RcCommandPtr ISwcCommandGenerator::makeStitch(const RcCommandPtr& element, double xOffset) {
    double lower = 0.0;
    double upper = 0.0;
    getStrokeWindow(lower, upper);
    const double relativeX = element->getMyXDistanceToNextAbsX();
    RcCommandPtr stitch = CCommand::create(eSewDualLayered, relativeX + xOffset, relativeX, element->getMyFFY(), lower,
                                           upper, element->getMyFFX());
    stitch->setMyIsFading(element->getMyIsFading());
    stitch->setMyBreakCode(element->getMyBreakCode());
    return stitch;
}

}  // namespace USP
