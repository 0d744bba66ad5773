#include "cmdi/ccmdlogvariables.h"

#include <algorithm>
#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdinumeric.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdLogVariables::CLogContext::appendValue(double value) {
    char number[400];
    const int32_t whole = toInt32(value);
    if (static_cast<double>(whole) == value)
        std::snprintf(number, sizeof number, "%d", whole);
    else
        std::snprintf(number, sizeof number, "%.2f", value);
    line_ += number;
    line_ += kSeparator;
}

void CCmdLogVariables::CLogContext::appendName(const std::string& name) {
    line_ += name;
    line_ += kSeparator;
    line_ += ' ';
}

void CCmdLogVariables::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdLogVariables(); });
}

void CCmdLogVariables::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "Variables", variables_);
    SERI::addOptionalAttribute(context, "NewLine", newLine_, true);
}

void CCmdLogVariables::execute() {
    CCmdSession* session = getSession();
    CCmdSession::CVariableContext* variables = session->getVariableContext(false);
    auto* log = session->getContext<CLogContext>();
    if (log == nullptr) {
        log = new CLogContext();
        session->addContext(log);
    }
    if (variables == nullptr) {
        logError("error context", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (TCSI::CTraceSource::isLogToFileEnabled()) {
        for (size_t begin = variables_.find_first_not_of(' '); begin != std::string::npos;
             begin = variables_.find_first_not_of(' ', begin)) {
            const size_t end = std::min(variables_.find(' ', begin), variables_.size());
            const std::string name = variables_.substr(begin, end - begin);
            begin = end;
            double value = 0.0;
            if (variables->getVariable(name, value))
                log->appendValue(value);
            else
                log->appendName(name);
        }
        if (newLine_) {
            // The row takes a copy of the file name: this command may go before the row is written.
            TCSI::CTraceWriterPtr row = TCSI::CTraceSource::getLogToFileWriter(fileName_.c_str());
            if (BTI::ITypedWriter* out = row.get()) *out << log->getLine().c_str();
            log->clear();
        }
    }
    succeed();
}

}  // namespace CMDI
