#pragma once
// Forwards every report to the registered handler; without one it traces the
// code's text ("USP", level 2 for errors, 3 for warnings). Process-wide.
#include <cstdint>
#include <memory>
#include <string>

#include "usp/ierrormanager.h"

namespace USP {

class CErrorManager : public IErrorManager {
public:
    static void createInstance();
    static CErrorManager* getInstance();
    static void deleteInstance();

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

    // Valid until the next lookup of the same kind.
    const std::string& getErrorText(int32_t code) override;
    IErrorTable* getErrorTable() override { return table_; }
    const std::string& getWarningText(int32_t code) override;
    void setErrorHandler(IErrorHandler* handler) override { handler_ = handler; }
    void setErrorTable(IErrorTable* table) override { table_ = table; }

private:
    void traceError(int32_t code);
    void traceWarning(int32_t code);

    IErrorHandler* handler_ = nullptr;
    IErrorTable* table_ = nullptr;
    std::unique_ptr<std::string> errorText_;
    std::unique_ptr<std::string> warningText_;
};

}  // namespace USP
