#include "pari/ccmdparinrangevector.h"

#include <vector>

#include "cmdi/icmdfactory.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

namespace {
// The tolerance of a vector of long: whole numbers only.
constexpr double kLongTolerance = 0.1;
}  // namespace

void CCmdPARInRangeVector::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARInRangeVector(); });
}

void CCmdPARInRangeVector::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Parameter", parameter_);
    SERI::addAttribute(context, "Value", value_);
    SERI::addAttribute(context, "Tolerance", tolerance_);
}

void CCmdPARInRangeVector::resolve() { parseParamNameAndLayer(parameter_, paramId_, layer_); }

SERI::IInputStreamer& CCmdPARInRangeVector::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    resolve();
    return streamer;
}

void CCmdPARInRangeVector::attachChildren() { resolve(); }

void CCmdPARInRangeVector::execute() {
    if (paramId_ == -1) {
        logError("Invalid Parameter Name: " + parameter_, TCSI::TL_ERROR);
        fail();
        return;
    }
    const uint32_t type = paramTypeOf(paramId_);
    if (type != CVariant::TYPE_LONG_VECTOR && type != CVariant::TYPE_DOUBLE_VECTOR) {
        logError("Invalid Parameter Type (no Float or Long Vector)", TCSI::TL_ERROR);
        fail();
        return;
    }
    const MMU::CRcPtrConst<CParameter> published = CMsgPARParameterChanged::getCurrentParameter(paramId_);
    const CVariant* value = published.isNull() ? nullptr : published->getValue(CParameter::TEMP, true);
    if (value == nullptr || value->getType() != type) {
        fail();
        return;
    }
    bool contained = false;
    if (type == CVariant::TYPE_LONG_VECTOR) {
        const std::vector<int32_t>& longs = value->getLongVector();
        contained =
            rangeContains(std::vector<double>(longs.begin(), longs.end()), saturateToLong(value_), kLongTolerance);
    } else {
        contained = rangeContains(value->getDoubleVector(), value_, tolerance_);
    }
    if (contained) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace PARI
