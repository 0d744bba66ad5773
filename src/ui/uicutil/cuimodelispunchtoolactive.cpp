#include "uicutil/cuimodelispunchtoolactive.h"

#include "fatal/assertionfailed.h"
#include "mmu/crcptrconst.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICUtil {

namespace {

CUIModelIsPunchToolActive* gPunchToolModel = nullptr;

bool holdsPunch(const UICI::CUIParameters& parameters, int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameters.currentParameter(id);
    const PARI::CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() && value->asString() == "PUNCH";
}

}  // namespace

CUIModelIsPunchToolActive::CUIModelIsPunchToolActive(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(plate_, parameters_->adapter(kStitchPlateName), this);
    UIF::exchangeObserved(needle_, parameters_->adapter(kNeedleName), this);
}

CUIModelIsPunchToolActive::~CUIModelIsPunchToolActive() {
    UIF::exchangeObserved(plate_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(needle_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (gPunchToolModel == this) gPunchToolModel = nullptr;
}

bool CUIModelIsPunchToolActive::isActive() {
    return holdsPunch(*parameters_, kStitchPlateName) || holdsPunch(*parameters_, kNeedleName);
}

CUIModelIsPunchToolActive* getIsPunchToolActiveModel(UICI::CUIParameters* parameters) {
    if (gPunchToolModel == nullptr) gPunchToolModel = new CUIModelIsPunchToolActive(parameters);
    return gPunchToolModel;
}

}  // namespace UICUtil
