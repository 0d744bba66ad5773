/*
 * Supplies the attributes and the test for a command that checks a published parameter against
 * "ParamValue", where CCmdPARCheckChangeParameter looks at change requests.
 */
#include "pari/ccmdparcheckparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace PARI {

void CCmdPARCheckParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARCheckParameter(); });
}

void CCmdPARCheckParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IOutputStreamer& CCmdPARCheckParameter::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

bool CCmdPARCheckParameter::isFulfilled(const MMU::CRcPtrConst<CParameter>& published) {
    // CCmdPARChangeParameterConfirmed uses holdsValue() for its own test too, so changing that
    // comparison affects both commands.
    return holdsValue(published, value_.get());
}

}  // namespace PARI
