#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_Info : public IException {
public:
    CTQX_Info(const char* text, int32_t severity);
    // Carries any type number; still handled as information.
    CTQX_Info(int32_t type, int32_t severity, const char* text);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
