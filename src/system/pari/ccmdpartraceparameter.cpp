#include "pari/ccmdpartraceparameter.h"

#include <cmath>
#include <cstdio>

#include "cmdi/icmdfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARTraceParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARTraceParameter(); });
}

void CCmdPARTraceParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Level", level_);
    SERI::addAttribute(context, "Text1", text1_);
    SERI::addAttribute(context, "ParamName1", paramName1_);
    SERI::addAttribute(context, "Factor1", factor1_);
    SERI::addAttribute(context, "Text2", text2_);
    SERI::addAttribute(context, "ParamName2", paramName2_);
    SERI::addAttribute(context, "Factor2", factor2_);
}

std::string CCmdPARTraceParameter::formatParameter(const std::string& name, float factor) {
    if (name == "UNDEF") return std::string();
    const int32_t id = findParamId(name);
    if (id == -1) {
        logError("Invalid Parameter: " + name, TCSI::TL_ERROR);
        return std::string();
    }
    const MMU::CRcPtrConst<CParameter> parameter = CMsgPARParameterChanged::getCurrentParameter(id);
    const CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(CParameter::TEMP, true);
    if (value == nullptr) return std::string();
    switch (value->getType()) {
        case CVariant::TYPE_BOOL:
            return value->asBool() ? "true" : "false";
        case CVariant::TYPE_LONG:
            // The factor is cut to a whole number first: 0.5 gives 0, 2.9 doubles.
            return std::to_string(saturateToLong(static_cast<double>(value->asLong()) * std::trunc(factor)));
        case CVariant::TYPE_FLOAT: {
            const double scaled = static_cast<double>(value->asFloat() * factor);
            const int length = std::snprintf(nullptr, 0, "%.2f", scaled);
            std::string text(static_cast<size_t>(length), '\0');
            std::snprintf(text.data(), text.size() + 1, "%.2f", scaled);
            return text;
        }
        default: {
            std::string text;
            value->toString(text);
            return text;
        }
    }
}

std::string CCmdPARTraceParameter::makeLine() {
    const std::string first = formatParameter(paramName1_, factor1_);
    const std::string second = formatParameter(paramName2_, factor2_);
    std::string line;
    if (!first.empty()) line = text1_ + " " + first;
    if (!second.empty()) {
        line += " " + text2_ + " " + second;
    } else if (!text2_.empty()) {
        line += " " + text2_;
    }
    return line;
}

void CCmdPARTraceParameter::execute() {
    int32_t level = TCSI::TL_INFO;
    if (level_ == "Warning") level = TCSI::TL_WARNING;
    if (level_ == "Error") level = TCSI::TL_ERROR;
    const std::string line = makeLine();
    logError(line, level);
    output_.send(getSession()->getSessionId(), line);
    succeed();
}

}  // namespace PARI
