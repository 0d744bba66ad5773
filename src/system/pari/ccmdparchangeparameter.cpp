/*
 * Turns the parameter name into an id while reading and sends the id with the value on execution.
 * Success only means that send() found a receiver, not that the owner took the value.
 */
#include "pari/ccmdparchangeparameter.h"

#include "cmdi/icmdfactory.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARChangeParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARChangeParameter(); });
}

void CCmdPARChangeParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IInputStreamer& CCmdPARChangeParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    // The attributes must be read first, as this fills the name to look up.
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARChangeParameter::write(SERI::IOutputStreamer& streamer) {
    // The example stands in only when both id and value are missing. It is put into the members
    // for the write alone, and the old name and the null value are restored afterwards.
    if (paramId_ != -1 || !value_.isNull()) return ICmd::write(streamer);
    const std::string name = paramName_;
    paramName_ = paramNameOf(kExampleParamId);
    value_ = new CVariant(kExampleParamValue);
    ICmd::write(streamer);
    paramName_ = name;
    value_ = nullptr;
    return streamer;
}

void CCmdPARChangeParameter::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    // A left-out value is sent as an empty variant instead of a null pointer.
    CVariant* value = value_.isNull() ? new CVariant() : value_.get();
    // The id -1 is ruled out above, as the cast would make it 65535.
    if (send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(paramId_), value)))) {
        succeed();
        return;
    }
    logError("No Receiver for ParamName: " + paramName_, TCSI::TL_ERROR);
    fail();
}

}  // namespace PARI
