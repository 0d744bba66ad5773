#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_DataError : public IException {
public:
    CTQX_DataError(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
