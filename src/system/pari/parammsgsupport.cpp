#include "pari/parammsgsupport.h"

#include <cmath>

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

std::string refusalOfParameterValues(const CParameter* parameter) {
    if (parameter == nullptr) return {};
    const struct {
        const char* name;
        const CVariant* value;
    } values[] = {{"Min", parameter->getMinValue()},
                  {"Max", parameter->getMaxValue()},
                  {"Def", parameter->getValue(CParameter::DEFAULT, false)},
                  {"Usr", parameter->getValue(CParameter::USER, false)},
                  {"Tmp", parameter->getValue(CParameter::TEMP, false)}};
    for (const auto& v : values) {
        if (v.value == nullptr) continue;
        bool finite = true;
        if (v.value->isFloat()) {
            finite = std::isfinite(v.value->asFloat());
        } else if (v.value->isDoubleVector()) {
            for (const double d : v.value->getDoubleVector()) finite = finite && std::isfinite(d);
        }
        if (!finite) {
            std::string text;
            v.value->toString(text);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            return std::string("Parameter ") + parameter->getName() + " " + v.name + " " + text +
                   " is not a finite number";
        }
    }
    return {};
}

MSGI::Admission admitParameterMessage(const char* className, const CParameter* parameter) {
    if (parameter == nullptr) {
        trace(TCSI::TL_ERROR, std::string(className) + ": message without \"Parameter\" refused");
        return MSGI::Admission::Refuse;
    }
    return CParamInfo::isTableId(parameter->getId()) ? MSGI::Admission::Deliver : MSGI::Admission::Refuse;
}

}  // namespace PARI
