#pragma once
// Receives the numbered errors and warnings of the stitch pattern model.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace USP {

class IErrorHandler {
public:
    virtual ~IErrorHandler() = default;
    virtual void handleError(int32_t code, const char* info) = 0;
    virtual void handleError(int32_t code, int32_t parameterId, const char* info) = 0;
    virtual void handleError(int32_t code, int32_t parameterId) = 0;
    virtual void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) = 0;
    virtual void handleError(int32_t code) = 0;
    virtual void handleWarning(int32_t code, const char* info) = 0;
    virtual void handleWarning(int32_t code, int32_t parameterId, const char* info) = 0;
    virtual void handleWarning(int32_t code, int32_t parameterId) = 0;
    virtual void handleWarning(int32_t code, const MMU::CRcPtr<PARI::CParameter>& parameter) = 0;
    virtual void handleWarning(int32_t code) = 0;
};

}  // namespace USP
