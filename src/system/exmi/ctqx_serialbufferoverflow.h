#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_SerialBufferOverflow : public IException {
public:
    CTQX_SerialBufferOverflow(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
