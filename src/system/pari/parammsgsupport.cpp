#include "pari/parammsgsupport.h"

#include "bti/itypedwriter.h"
#include "msgi/imessage.h"
#include "msgi/imsgsender.h"
#include "msgi/tmsgchannel.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paritrace.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void describeParameterAttribute(SERI::ISerContext& context, CParameter*& slot) {
    CParameter::CStreamer streamer(&slot);
    SERI::addComplexAttribute(context, "Parameter", &streamer);
}

void traceParameterMessage(TCSI::CTraceSource& source, MSGI::IMessage* message, const CParameter* parameter,
                           bool withLimits) {
    if (!source.isTraceEnabled(TCSI::TL_INFO)) return;
    std::string line = std::to_string(message->getSerialNumber()) + " >>> ";
    if (MSGI::IMsgSender* sender = message->getSender()) line += sender->getName();
    line += ": ";
    if (parameter == nullptr) {
        line += "NULL";
    } else {
        line += parameter->getName();
        line += "=";
        const CVariant* value = parameter->getValue(CParameter::TEMP, true);
        if (value == nullptr) {
            line += "NULL";
        } else {
            value->toString(line);
        }
        if (withLimits) {
            if (const CVariant* def = parameter->getValue(CParameter::DEFAULT, false)) {
                line += " Default=";
                def->toString(line);
            }
            if (const CVariant* minValue = parameter->getMinValue()) {
                line += " Min=";
                minValue->toString(line);
            }
            if (const CVariant* maxValue = parameter->getMaxValue()) {
                line += " Max=";
                maxValue->toString(line);
            }
        }
    }
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(TCSI::TL_INFO, TCSI::TC_DEFAULT);
    if (!writer.isNull()) *writer << line;
}

MSGI::Admission admitParameterMessage(const char* className, const CParameter* parameter) {
    if (parameter == nullptr) {
        trace(TCSI::TL_ERROR, std::string(className) + ": message without \"Parameter\" refused");
        return MSGI::Admission::Refuse;
    }
    return CParamInfo::isTableId(parameter->getId()) ? MSGI::Admission::Deliver : MSGI::Admission::Refuse;
}

}  // namespace PARI
