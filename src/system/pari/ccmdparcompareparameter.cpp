#include "pari/ccmdparcompareparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARCompareParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARCompareParameter(); });
}

void CCmdPARCompareParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Comparison", comparison_);
    SERI::addAttribute(context, "TargetValue", targetValue_);
}

SERI::IOutputStreamer& CCmdPARCompareParameter::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, nullptr, [&] { ICmd::write(streamer); });
    return streamer;
}

bool CCmdPARCompareParameter::isFulfilled(const MMU::CRcPtrConst<CParameter>& published) {
    const CVariant* value = published.isNull() ? nullptr : published->getValue(CParameter::TEMP, true);
    const bool hasValue =
        value != nullptr &&
        (published->hasNumericValue(CParameter::TEMP, true) || published->getType() == CVariant::TYPE_BOOL) &&
        (value->isBool() || value->isLong() || value->isFloat());
    const float v = hasValue ? value->asFloat() : 0.0f;
    if (comparison_ == "!=") return !hasValue || !(v == targetValue_);
    bool holds = false;
    if (comparison_ == "<") {
        holds = v < targetValue_;
    } else if (comparison_ == "<=") {
        holds = v <= targetValue_;
    } else if (comparison_ == "==") {
        holds = v == targetValue_;
    } else if (comparison_ == ">") {
        holds = v > targetValue_;
    } else if (comparison_ == ">=") {
        holds = v >= targetValue_;
    } else {
        logError("Invalid Comparison: " + comparison_, TCSI::TL_ERROR);
        return false;
    }
    return hasValue && holds;
}

}  // namespace PARI
