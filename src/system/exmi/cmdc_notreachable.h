#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CMDC_NotReachable : public IException {
public:
    CMDC_NotReachable(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
