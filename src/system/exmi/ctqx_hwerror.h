#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_HwError : public IException {
public:
    CTQX_HwError(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
