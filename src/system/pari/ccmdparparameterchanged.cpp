#include "pari/ccmdparparameterchanged.h"

#include "cmdi/icmdfactory.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARParameterChanged::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARParameterChanged(); });
}

void CCmdPARParameterChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
    addVariantAttribute(context, "ParamMinValue", minValue_);
    addVariantAttribute(context, "ParamMaxValue", maxValue_);
}

SERI::IInputStreamer& CCmdPARParameterChanged::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARParameterChanged::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

void CCmdPARParameterChanged::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    CVariant* value = value_.isNull() ? new CVariant() : CVariant::clone(value_.get());
    send(MMU::CRcPtrConst<CParameter>(
        new CParameter(static_cast<uint16_t>(paramId_), value, minValue_.get(), maxValue_.get())));
    succeed();
}

}  // namespace PARI
