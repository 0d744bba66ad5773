#include "usp/cswcusperrorhandler.h"

#include "exmi/ctqx_datanotfound.h"
#include "exmi/iexmmgr.h"
#include "pari/cparaminfo.h"
#include "usp/cerrormanager.h"
#include "usp/cuspmanager.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr int32_t kNoParameter = -1;

}  // namespace

CSwcUSPErrorHandler::CSwcUSPErrorHandler() { CUspManager::instance()->getErrorManager()->setErrorHandler(this); }

void CSwcUSPErrorHandler::report(std::string text, int32_t parameterId, const char* info, bool error) {
    if (parameterId != kNoParameter) {
        const char* name = PARI::CParamInfo::getName(static_cast<uint16_t>(parameterId));
        text += "  Param: ";
        text += name != nullptr ? name : "";
    }
    if (info != nullptr) {
        text += "  Info: ";
        text += info;
    }
    if (error) {
        trace(TCSI::TL_ERROR, " USP-Error: " + text);
    } else {
        trace(TCSI::TL_WARNING, " USP-Warning: " + text);
    }
    auto* exception = new EXMI::CTQX_DataNotFound(text.c_str(), error ? 1 : 0, 0);
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(exception);
    } else {
        delete exception;
    }
}

void CSwcUSPErrorHandler::reportError(int32_t code, int32_t parameterId, const char* info) {
    report("USP Error - " + CUspManager::instance()->getErrorManager()->getErrorText(code), parameterId, info, true);
}

void CSwcUSPErrorHandler::reportWarning(int32_t code, int32_t parameterId, const char* info) {
    report("USP Warning - " + CUspManager::instance()->getErrorManager()->getWarningText(code), parameterId, info,
           false);
}

void CSwcUSPErrorHandler::handleError(int32_t code, const char* info) { reportError(code, kNoParameter, info); }
void CSwcUSPErrorHandler::handleError(int32_t code, int32_t parameterId, const char* info) {
    reportError(code, parameterId, info);
}
void CSwcUSPErrorHandler::handleError(int32_t code, int32_t parameterId) { reportError(code, parameterId, nullptr); }
void CSwcUSPErrorHandler::handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    reportError(code, parameter.isNull() ? kNoParameter : parameter->getId(), nullptr);
}
void CSwcUSPErrorHandler::handleError(int32_t code) { reportError(code, kNoParameter, nullptr); }
void CSwcUSPErrorHandler::handleWarning(int32_t code, const char* info) { reportWarning(code, kNoParameter, info); }
void CSwcUSPErrorHandler::handleWarning(int32_t code, int32_t parameterId, const char* info) {
    reportWarning(code, parameterId, info);
}
void CSwcUSPErrorHandler::handleWarning(int32_t code, int32_t parameterId) {
    reportWarning(code, parameterId, nullptr);
}
void CSwcUSPErrorHandler::handleWarning(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    reportWarning(code, parameter.isNull() ? kNoParameter : parameter->getId(), nullptr);
}
void CSwcUSPErrorHandler::handleWarning(int32_t code) { reportWarning(code, kNoParameter, nullptr); }

}  // namespace USP
