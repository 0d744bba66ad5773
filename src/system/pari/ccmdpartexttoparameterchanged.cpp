#include "pari/ccmdpartexttoparameterchanged.h"

#include <cstdio>
#include <vector>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

namespace {

// Words separated by blanks; an empty text is one empty word.
std::vector<std::string> splitWords(const std::string& text) {
    if (text.empty()) return {std::string()};
    std::vector<std::string> words;
    size_t at = text.find_first_not_of(' ');
    while (at != std::string::npos) {
        const size_t end = text.find(' ', at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(' ', end);
    }
    return words;
}

std::string formatNumber(double x) {
    const int length = std::snprintf(nullptr, 0, "%.4f ", x);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.4f ", x);
    return text;
}

}  // namespace

void CCmdPARTextToParameterChanged::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARTextToParameterChanged(); });
}

void CCmdPARTextToParameterChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Text", text_);
}

std::string CCmdPARTextToParameterChanged::makeText() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr) return text_;
    std::string result;
    for (const std::string& word : splitWords(text_)) {
        double x = 0;
        result += variables->getVariable(word, x) ? formatNumber(x) : word + " ";
    }
    return result;
}

void CCmdPARTextToParameterChanged::execute() {
    const std::string text = makeText();
    const int32_t id = findParamId(paramName_);
    if (id == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    if (paramTypeOf(id) != CVariant::TYPE_STRING) {
        fail();
        return;
    }
    send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), new CVariant(text))));
    succeed();
}

}  // namespace PARI
