/*
 * Supplies the test that decides which change request ends the wait, and starts listening once the
 * parameter id is known. It looks at the value being asked for, not at a published one.
 */
#include "pari/ccmdparcheckchangeparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace PARI {

void CCmdPARCheckChangeParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARCheckChangeParameter(); });
}

void CCmdPARCheckChangeParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IOutputStreamer& CCmdPARCheckChangeParameter::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

bool CCmdPARCheckChangeParameter::isFulfilled(const MMU::CRcPtrConst<CParameter>& requested) {
    if (requested.isNull()) return false;
    const CVariant* value = requested->getValue(CParameter::TEMP, true);
    // Without a configured value, both a missing and an empty variant match.
    // CCmdPARChangeParameter sends the empty one when its own value is left out.
    if (value_.isNull()) return value == nullptr || value->isNull();
    // With 900 configured, a request for 850 does not match.
    return value != nullptr && CVariant::equals(value, value_.get());
}

void CCmdPARCheckChangeParameter::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    listen();
}

}  // namespace PARI
