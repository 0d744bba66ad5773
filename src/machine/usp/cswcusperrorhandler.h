#pragma once
// Turns every numbered error and warning of the pattern model into a trace
// record and an exception for the exception manager. Registers itself with
// the error manager when made.
#include <string>

#include "usp/ierrorhandler.h"

namespace USP {

class CSwcUSPErrorHandler : public IErrorHandler {
public:
    CSwcUSPErrorHandler();

    void handleError(int32_t code, const char* info) override;
    void handleError(int32_t code, int32_t parameterId, const char* info) override;
    void handleError(int32_t code, int32_t parameterId) override;
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) override;
    void handleError(int32_t code) override;
    void handleWarning(int32_t code, const char* info) override;
    void handleWarning(int32_t code, int32_t parameterId, const char* info) override;
    void handleWarning(int32_t code, int32_t parameterId) override;
    void handleWarning(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) override;
    void handleWarning(int32_t code) override;

private:
    static void reportError(int32_t code, int32_t parameterId, const char* info);
    static void reportWarning(int32_t code, int32_t parameterId, const char* info);
    static void report(std::string text, int32_t parameterId, const char* info, bool error);
};

}  // namespace USP
