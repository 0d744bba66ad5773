#include "ttang1/ccalibrationpoint.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "ttang1/ttang1trace.h"

namespace TTANG1 {

namespace {

int32_t lookUp(const std::string& name, int32_t& cached) {
    cached = PARI::CParamInfo::getId(name.c_str());
    return cached;
}

// The last published steps parameter's variant, or null.
int32_t stepsValue(int32_t id, const PARI::CVariant* (*pick)(const PARI::CParameter&)) {
    if (id < 0) return 0;
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!parameter) return 0;
    const PARI::CVariant* value = pick(*parameter);
    return value == nullptr || value->isNull() ? 0 : value->asLong();
}

}  // namespace

void CCalibrationPoint::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Point", target_);
    SERI::addAttribute(context, "ParamSteps", steps_);
    SERI::addAttribute(context, "ParamGram", gram_);
    SERI::addAttribute(context, "StepsAbsTollerance", tolerance_);
}

int32_t CCalibrationPoint::getStepsParameterId() { return lookUp(steps_, stepsId_); }
int32_t CCalibrationPoint::getGramParameterId() { return lookUp(gram_, gramId_); }

int32_t CCalibrationPoint::getCurrentSteps() {
    return stepsValue(getStepsParameterId(), [](const PARI::CParameter& p) -> const PARI::CVariant* {
        return p.getValue(PARI::CParameter::DEFAULT, false);
    });
}

int32_t CCalibrationPoint::getMaxSteps() {
    return stepsValue(getStepsParameterId(),
                      [](const PARI::CParameter& p) -> const PARI::CVariant* { return p.getMaxValue(); });
}

int32_t CCalibrationPoint::getMinSteps() {
    return stepsValue(getStepsParameterId(),
                      [](const PARI::CParameter& p) -> const PARI::CVariant* { return p.getMinValue(); });
}

CCalibrationPointCollection::~CCalibrationPointCollection() {
    for (CCalibrationPoint* point : points_) delete point;
}

void CCalibrationPointCollection::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Points", points_, SERI::CGlobalFactory::getInstance());
}

CCalibrationPoint* CCalibrationPointCollection::getPoint(int32_t index) const {
    if (index < 0 || index >= getSize()) return nullptr;
    return points_[static_cast<std::size_t>(index)];
}

void CCalibrationPointCollection::refuseUnknownParameters() {
    std::vector<CCalibrationPoint*> kept;
    for (CCalibrationPoint* point : points_) {
        if (point->getStepsParameterId() >= 0 && point->getGramParameterId() >= 0) {
            kept.push_back(point);
            continue;
        }
        trace(TCSI::TL_ERROR, "CCalibrationPoint refused: " + point->getStepsName() + " or " + point->getGramName() +
                                  " is not a parameter");
        delete point;
    }
    points_ = kept;
}

}  // namespace TTANG1
