/*
 * Passes error and warning reports to a registered handler and falls back to the trace when there
 * is none. The handler gets the arguments unchanged, while the fallback uses the code alone and
 * drops info, parameter id and parameter. Its text comes from the error table if one is set, else
 * from a fixed phrase. The single instance is created on first use and lives until deleteInstance.
 */
#include "usp/cerrormanager.h"

#include "usp/ierrortable.h"
#include "usp/usptrace.h"

namespace USP {

namespace {
CErrorManager* errorManagerInstance = nullptr;
constexpr const char* kNoHandler = "   itsErrorHandler is NULL !!!!!!";
}  // namespace

void CErrorManager::createInstance() {
    if (errorManagerInstance == nullptr) errorManagerInstance = new CErrorManager();
}

// Creates on demand, so a call after deleteInstance yields a fresh manager with neither handler
// nor table.
CErrorManager* CErrorManager::getInstance() {
    createInstance();
    return errorManagerInstance;
}

void CErrorManager::deleteInstance() {
    delete errorManagerInstance;
    errorManagerInstance = nullptr;
}

void CErrorManager::traceError(int32_t code) {
    // The level is tested first, so no text is looked up while it is off.
    if (trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, getErrorText(code) + kNoHandler);
}

void CErrorManager::traceWarning(int32_t code) {
    if (trace.isEnabled(TCSI::TL_WARNING)) trace(TCSI::TL_WARNING, getWarningText(code) + kNoHandler);
}

void CErrorManager::handleError(int32_t code, const char* info) {
    // The return ends the method after forwarding, so a handled report is not traced here as well.
    if (handler_ != nullptr) return handler_->handleError(code, info);
    traceError(code);
}

void CErrorManager::handleError(int32_t code, int32_t parameterId, const char* info) {
    if (handler_ != nullptr) return handler_->handleError(code, parameterId, info);
    traceError(code);
}

void CErrorManager::handleError(int32_t code, int32_t parameterId) {
    if (handler_ != nullptr) return handler_->handleError(code, parameterId);
    traceError(code);
}

void CErrorManager::handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (handler_ != nullptr) return handler_->handleError(code, parameter);
    traceError(code);
}

void CErrorManager::handleError(int32_t code) {
    if (handler_ != nullptr) return handler_->handleError(code);
    traceError(code);
}

void CErrorManager::handleWarning(int32_t code, const char* info) {
    if (handler_ != nullptr) return handler_->handleWarning(code, info);
    traceWarning(code);
}

void CErrorManager::handleWarning(int32_t code, int32_t parameterId, const char* info) {
    if (handler_ != nullptr) return handler_->handleWarning(code, parameterId, info);
    traceWarning(code);
}

void CErrorManager::handleWarning(int32_t code, int32_t parameterId) {
    if (handler_ != nullptr) return handler_->handleWarning(code, parameterId);
    traceWarning(code);
}

void CErrorManager::handleWarning(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (handler_ != nullptr) return handler_->handleWarning(code, parameter);
    traceWarning(code);
}

void CErrorManager::handleWarning(int32_t code) {
    if (handler_ != nullptr) return handler_->handleWarning(code);
    traceWarning(code);
}

const std::string& CErrorManager::getErrorText(int32_t code) {
    // The buffer is a member because the returned reference must outlive the call; warnings have
    // their own, so neither kind overwrites the other.
    if (!errorText_) errorText_ = std::make_unique<std::string>();
    *errorText_ = table_ != nullptr ? table_->getErrorText(code) : std::string("unknown error");
    return *errorText_;
}

const std::string& CErrorManager::getWarningText(int32_t code) {
    if (!warningText_) warningText_ = std::make_unique<std::string>();
    *warningText_ = table_ != nullptr ? table_->getWarningText(code) : std::string("unknown warning");
    return *warningText_;
}

}  // namespace USP
